// Time from process start to the main state: the game program, headless, with its built-in server,
// on a fresh data folder (a first start: the privacy notice agreed and the WeChat login allowed at
// once, as the script verb agree-start plays them) and then again on the same folder (a returning
// player's start, which asks nothing). Each start is a process of its own; the game logs the frame
// and the milliseconds since its boot when it reaches the main state, and the bench adds the time
// from the process's start. Runs each kind a few times and prints the median.
//
//   build/bench/bench_startup [path/to/idiom-quiz] [runs]
//
// The start-up's own waits set a floor in frames: the flow waits up to 2 s of game time (80 frames)
// for the SDK's location report, and the game scene's bar counts to 100 in steps of 2 to 6 (25
// frames on average, 17 at best).
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Start {
  bool ok = false;
  long frames = 0;
  long bootMs = 0;      // boot to the main state, as the game measured it
  double totalMs = 0;    // process start to its exit, which follows the main state at once
};

std::string Read(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Runs one start of the game on `data` with `script`; what it took.
Start RunOnce(const std::string& game, const std::string& data, const std::string& script) {
  std::filesystem::create_directories(data);
  const std::string log = data + "/bench.log";
  std::filesystem::remove(log);
  std::vector<std::string> args = {game, "--headless", "--data-dir", data, "--script", script, "--log-file", log};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
  const auto began = Clock::now();
  pid_t pid = 0;
  Start s;
  if (posix_spawn(&pid, game.c_str(), &files, nullptr, argv.data(), environ) != 0) return s;
  int status = 0;
  waitpid(pid, &status, 0);
  s.totalMs = std::chrono::duration<double, std::milli>(Clock::now() - began).count();
  posix_spawn_file_actions_destroy(&files);
  std::smatch m;
  const std::string text = Read(log);
  static const std::regex line("main state reached: frame ([0-9]+), ([0-9]+) ms after boot");
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !std::regex_search(text, m, line)) return s;
  s.ok = true;
  s.frames = std::stol(m[1]);
  s.bootMs = std::stol(m[2]);
  return s;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const std::string game = argc > 1 ? argv[1] : "build/apps/idiom-quiz";
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  if (access(game.c_str(), X_OK) != 0) {
    std::fprintf(stderr, "bench_startup: no game program at %s (scripts/build first)\n", game.c_str());
    return 2;
  }
  const std::string work = std::filesystem::temp_directory_path() / ("bench-startup-" + std::to_string(getpid()));
  std::filesystem::create_directories(work);
  const std::string first = work + "/first.script", again = work + "/again.script";
  std::ofstream(first) << "agree-start 30\n";
  std::ofstream(again) << "wait-state 30 GameMain\n";

  struct Kind {
    const char* name;
    std::vector<double> frames, bootMs, totalMs;
  } kinds[] = {{"first start", {}, {}, {}}, {"second start", {}, {}, {}}};
  for (int r = 0; r < runs; ++r) {
    const std::string data = work + "/data-" + std::to_string(r);
    for (int k = 0; k < 2; ++k) {
      Start s = RunOnce(game, data, k == 0 ? first : again);
      if (!s.ok) {
        std::fprintf(stderr, "bench_startup: the %s did not reach the main state (see %s/bench.log)\n", kinds[k].name,
                     data.c_str());
        return 1;
      }
      kinds[k].frames.push_back(static_cast<double>(s.frames));
      kinds[k].bootMs.push_back(static_cast<double>(s.bootMs));
      kinds[k].totalMs.push_back(s.totalMs);
    }
  }
  std::printf("%-14s %8s %14s %16s\n", "start", "frames", "boot->main ms", "process ms (all)");
  for (const Kind& k : kinds)
    std::printf("%-14s %8.0f %14.0f %16.0f\n", k.name, Median(k.frames), Median(k.bootMs), Median(k.totalMs));
  std::printf("(median of %d runs each; the process time runs from spawn to exit)\n", runs);
  std::filesystem::remove_all(work);
  return 0;
}
