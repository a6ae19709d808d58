// What a window costs beside the headless canvas. The control gallery (assets/UI/Gallery.json) at
// 720x1280 on the headless canvas, in a window with the renderer SDL picks, and in a window with
// SDL's software renderer; each mode in a process of its own, since peak memory is per process:
//   - idle / animating frame: one engine frame stepped as fast as it goes, at rest (nothing is
//     drawn) and while the celebration runs (every frame drawn), wall and CPU time (CPU counts
//     every thread of the process, the GPU driver's included);
//   - at rest / animating at 40 fps: the real-time loop for five seconds, CPU time over wall time;
//   - peak RSS, threads, and the part of the RSS that Mesa's GL libraries hold.
// Then the game program itself (--gallery over the booted game, its built-in server running):
// headless (peak RSS only), and in a window with either renderer, its CPU sampled from /proc over
// five seconds once it has come to rest.
//
//   scripts/with-xvfb build/bench/bench_window_cost [path/to/idiom-quiz]
//   build/bench/bench_window_cost --mode window-software    one mode, one line
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/Engine.h"
#include "platform/EngineServices.h"
#include "platform/GameObject.h"
#include "platform/anim/Animation.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/base/Log.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/Screen.h"
#include "platform/ui/Templates.h"
#include "platform/ui/Theme.h"

extern char** environ;

using namespace platform;

namespace {

using Clock = std::chrono::steady_clock;

// [SECTION] Reading the process

double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// A "Name:   value kB" line of /proc/PID/status, in kB (or the plain count for Threads).
long StatusField(const std::string& pid, const char* name) {
  std::ifstream in("/proc/" + pid + "/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(name, 0) == 0) return std::atol(line.c_str() + std::strlen(name));
  return -1;
}

// kB of resident memory in mappings of Mesa's GL libraries (libGL*, the DRI driver, LLVM).
long GlResidentKb(const std::string& pid) {
  std::ifstream in("/proc/" + pid + "/smaps");
  std::string line;
  bool gl = false;
  long kb = 0;
  while (std::getline(in, line)) {
    if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) && line.find('-') < 16) {
      gl = line.find("libGL") != std::string::npos || line.find("_dri.so") != std::string::npos ||
           line.find("libLLVM") != std::string::npos || line.find("libgallium") != std::string::npos ||
           line.find("libglapi") != std::string::npos;
    } else if (gl && line.rfind("Rss:", 0) == 0) {
      kb += std::atol(line.c_str() + 4);
    }
  }
  return kb;
}

// utime + stime of a process, in seconds.
double ProcessCpuSeconds(const std::string& pid) {
  std::ifstream in("/proc/" + pid + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  size_t close = text.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream rest(text.substr(close + 2));
  std::string field;
  double ticks = 0;
  for (int i = 3; i <= 15 && rest >> field; ++i)
    if (i == 14 || i == 15) ticks += std::atof(field.c_str());
  return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// [SECTION] One mode in this process

struct Gallery {
  ParticleSystem* sparks = nullptr;
  Animation* pulse = nullptr;
  // Keeps the celebration running: the burst and the pulse start again as they end.
  void Animate() const {
    if (!sparks->IsPlaying()) sparks->Play();
    if (!pulse->IsPlaying()) pulse->Play("Pulse");
  }
};

struct Timing {
  double wallMs, cpuMs;
};

template <class F>
Timing Frames(int n, F beforeEach) {
  const double cpu0 = CpuSeconds();
  const auto t0 = Clock::now();
  for (int i = 0; i < n; ++i) {
    beforeEach();
    Engine::Instance().Tick(0.025f);
  }
  const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
  return {wall * 1000 / n, (CpuSeconds() - cpu0) * 1000 / n};
}

// `frames` frames paced at 40 per second as Engine::RunRealtime paces them (which ends only
// with a quit, so it cannot run twice in one process); CPU time over wall time, in percent.
template <class F>
double Realtime(int frames, F beforeEach) {
  const auto budget = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 40));
  const double cpu0 = CpuSeconds();
  const auto t0 = Clock::now();
  auto last = t0;
  for (int i = 0; i < frames; ++i) {
    const auto start = Clock::now();
    const float dt = std::chrono::duration<float>(start - last).count();
    last = start;
    beforeEach();
    Engine::Instance().Tick(std::min(dt, 0.25f));
    std::this_thread::sleep_until(start + budget);
  }
  const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
  return (CpuSeconds() - cpu0) / wall * 100;
}

int RunMode(const std::string& mode) {
  ScreenOptions o;
  o.mode = mode == "headless" ? ScreenMode::Headless : ScreenMode::Window;
  o.width = 720;
  o.height = 1280;
  o.softwareRenderer = mode == "window-software";
  {
    Log::Capture quiet;
    if (!Screen::Open(o)) {
      std::printf("%-16s cannot open its screen\n", mode.c_str());
      return 1;
    }
  }
  InstallAssetResolvers();
  Theme::Load();
  GameObject* root = Templates::Instantiate("UI/Gallery");
  Gallery g;
  if (root) {
    if (GameObject* s = root->FindDeep("Sparks")) g.sparks = s->GetComponent<ParticleSystem>();
    if (GameObject* b = root->FindDeep("StartButton")) g.pulse = b->GetComponent<Animation>();
  }
  if (!g.sparks || !g.pulse) {
    std::printf("%-16s the gallery did not build\n", mode.c_str());
    return 1;
  }
  Engine::Instance().RunFrames(200, 0.025f);  // 5 s: the opening burst and pulse are over
  const Timing idle = Frames(400, [] {});
  const Timing animating = Frames(200, [&] { g.Animate(); });
  Engine::Instance().RunFrames(200, 0.025f);  // back to rest
  const double restCpu = Realtime(200, [] {});
  const double animCpu = Realtime(200, [&] { g.Animate(); });
  const std::string self = std::to_string(getpid());
  std::printf("%-16s %-9s %8.3f %8.3f %8.2f %8.2f %9.1f%% %9.1f%% %8.1f %7ld %8.1f\n", mode.c_str(),
              Screen::Device()->RendererName().c_str(), idle.wallMs, idle.cpuMs, animating.wallMs, animating.cpuMs,
              restCpu, animCpu, static_cast<double>(StatusField(self, "VmHWM:")) / 1024, StatusField(self, "Threads:"),
              static_cast<double>(GlResidentKb(self)) / 1024);
  Screen::Close();
  return 0;
}

// [SECTION] The game program

// Starts the game with `args` (its output dropped) and returns its pid; 0 when it cannot start.
pid_t Spawn(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  return rc == 0 ? pid : 0;
}

// The game in a window: booted, at rest after eight seconds, its CPU sampled over five more;
// the peak RSS from the kernel's account once it has ended.
void MeasureWindowedGame(const char* what, const std::vector<std::string>& args) {
  const pid_t pid = Spawn(args);
  if (!pid) {
    std::printf("%-24s cannot start %s\n", what, args[0].c_str());
    return;
  }
  const std::string p = std::to_string(pid);
  std::this_thread::sleep_for(std::chrono::seconds(8));
  const double cpu0 = ProcessCpuSeconds(p);
  std::this_thread::sleep_for(std::chrono::seconds(5));
  const double rest = (ProcessCpuSeconds(p) - cpu0) / 5 * 100;
  const long threads = StatusField(p, "Threads:");
  const double gl = static_cast<double>(GlResidentKb(p)) / 1024;
  kill(pid, SIGTERM);
  rusage usage{};
  int status = 0;
  wait4(pid, &status, 0, &usage);
  std::printf("%-24s %9.1f%% %8.1f %7ld %8.1f\n", what, rest, static_cast<double>(usage.ru_maxrss) / 1024, threads, gl);
}

// The game headless, stepping `frames` frames as fast as it goes: only its peak RSS compares.
void MeasureHeadlessGame(const std::vector<std::string>& args) {
  const pid_t pid = Spawn(args);
  if (!pid) return;
  rusage usage{};
  int status = 0;
  wait4(pid, &status, 0, &usage);
  std::printf("%-24s %10s %8.1f %7s %8s\n", "headless", "-", static_cast<double>(usage.ru_maxrss) / 1024, "-", "0.0");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--mode") return RunMode(argv[2]);
  const bool display = std::getenv("DISPLAY") != nullptr;
  std::printf("%-16s %-9s %8s %8s %8s %8s %10s %10s %8s %7s %8s\n", "mode", "renderer", "idle ms", "idle cpu",
              "anim ms", "anim cpu", "rest 40fps", "anim 40fps", "peak MB", "threads", "GL MB");
  for (const char* mode : {"headless", "window", "window-software"}) {
    if (std::string(mode) != "headless" && !display) {
      std::printf("%-16s skipped: no DISPLAY (run under scripts/with-xvfb)\n", mode);
      continue;
    }
    std::fflush(stdout);
    std::vector<char*> child{argv[0], const_cast<char*>("--mode"), const_cast<char*>(mode), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, child.data(), environ) != 0) return 1;
    waitpid(pid, nullptr, 0);
  }
  if (argc < 2) return 0;
  // The whole game: booted, its built-in server running, the gallery over it.
  const std::string game = argv[1];
  char data[] = "/tmp/iq-window-cost-XXXXXX";
  if (!mkdtemp(data)) return 1;
  std::printf("\n%-24s %10s %8s %7s %8s\n", "game program", "rest 40fps", "peak MB", "threads", "GL MB");
  std::fflush(stdout);
  const std::string dir = data;
  MeasureHeadlessGame({game, "--gallery", "--headless", "--frames", "400", "--data-dir", dir + "/h"});
  if (display) {
    MeasureWindowedGame("window", {game, "--gallery", "--window", "--size", "720x1280", "--data-dir", dir + "/w"});
    MeasureWindowedGame("window, software",
                        {game, "--gallery", "--window", "--renderer", "software", "--size", "720x1280", "--data-dir", dir + "/s"});
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  std::fflush(stdout);
  return 0;
}
