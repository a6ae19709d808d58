/*
 * Drives the running game from code or from a text script. Steps that act on a node find it by
 * path and then call a hook installed through SetHooks; waiting steps run engine frames until
 * their condition holds. For scripts, Parse turns lines into commands checked against the verb
 * table, and Run looks each verb up again and calls it, stopping at the first failure. Hooks, busy
 * check and verb table are process-wide, so set them up before the steps or scripts that need
 * them.
 */
#include "platform/driver/TestDriver.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <sstream>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/base/Log.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/net/HttpClient.h"

namespace platform {

// [SECTION] Steps

TestDriver::Hooks& TestDriver::GetHooks() {
  // Built on first use, so SetHooks also works during another file's static initialisation. Hooks
  // not installed stay empty, which is why the steps test a hook before calling it.
  static Hooks hooks;
  return hooks;
}

// Replaces the whole set: to change one hook, copy the current set, edit the copy and pass it
// back.
void TestDriver::SetHooks(Hooks hooks) { GetHooks() = std::move(hooks); }

void TestDriver::Frames(int n) { Engine::Instance().RunFrames(n); }

void TestDriver::Wait(float seconds) {
  // The small allowance lets a sum of frame times that rounds to just under the target count as
  // reached, instead of costing one more frame.
  const double until = Time::GameTime() + seconds - 1e-6;
  // Bounded, so a time scale of 0 cannot hang a scripted run.
  const int maxFrames = static_cast<int>(seconds * Engine::Instance().TargetFrameRate() * 100) + 1;
  // Counts game time, not wall-clock time. At 60 frames per second a wait of 2 seconds gives up
  // after 2 * 60 * 100 + 1 = 12001 frames. A quit request ends it early without an error.
  for (int i = 0; i < maxFrames && Time::GameTime() < until && !Engine::Instance().QuitRequested(); ++i)
    Engine::Instance().RunFrames(1);
}

Result<void> TestDriver::WaitUntil(const std::function<bool()>& done, float realSeconds, const std::string& what) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(realSeconds));
  // The condition is tested before the quit flag and the deadline, so one that came true in the
  // last frame still succeeds. With realSeconds 0 it is tested once and no frame runs.
  while (!done()) {
    if (Engine::Instance().QuitRequested()) return Error{Cat("the game quit while waiting until ", what)};
    if (Clock::now() >= deadline) return Error{Cat("timed out after ", realSeconds, " s waiting until ", what)};
    Engine::Instance().RunFrames(1);
    // A frame takes a millisecond headless; a reply on loopback a few.
    if (HttpClient::PendingRequests() > 0) HttpClient::WaitForActivity(5);
  }
  return {};
}

namespace {
std::function<bool()>& BusyCheck() {
  // Empty until SetBusyCheck is called; passing an empty function removes the check again.
  static std::function<bool()> busy;
  return busy;
}
}  // namespace

void TestDriver::SetBusyCheck(std::function<bool()> busy) { BusyCheck() = std::move(busy); }

bool TestDriver::IsIdle() {
  if (HttpClient::PendingRequests() > 0) return false;
  // Without a busy check, having no pending request is enough to be idle.
  return !BusyCheck() || !BusyCheck()();
}

GameObject* TestDriver::Find(const std::string& path) {
  if (path.rfind("*/", 0) == 0) {
    std::string name = path.substr(2);
    for (Scene* scene : SceneManager::AllScenes())
      for (GameObject* root : scene->RootObjects()) {
        if (!root->ActiveSelf()) continue;
        if (root->Name() == name) return root;
        if (GameObject* g = root->FindDeep(name, false)) return g;
      }
    return nullptr;
  }
  if (GameObject* g = GameObject::FindGlobal(path)) return g;
  // A path may start at any shown node (a form under the canvas layers), not only at a scene root.
  size_t slash = path.find('/');
  // "form/ok" splits into "form" and "ok". Without a slash, substr(0, npos) takes the whole path
  // as the name to look for.
  std::string first = path.substr(0, slash);
  for (Scene* scene : SceneManager::AllScenes())
    for (GameObject* root : scene->RootObjects()) {
      std::vector<GameObject*> stack{root};
      while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        // Skipping a hidden node here also skips everything below it, since its children are never
        // pushed.
        if (!g->ActiveInHierarchy()) continue;
        if (g->Name() == first) {
          // A start node that matches does not settle the search: when the rest of the path is
          // absent or hidden under it, the walk goes on to the next node with the same name.
          GameObject* hit = slash == std::string::npos ? g : g->Find(path.substr(slash + 1));
          if (hit && hit->ActiveInHierarchy()) return hit;
        }
        // Pushed last to first so the first child is popped first; nodes are visited parent before
        // child, in child order, which decides the winner among equal names.
        for (size_t i = g->ChildCount(); i-- > 0;) stack.push_back(g->Child(i));
      }
    }
  return nullptr;
}

namespace {
// Turns a failed lookup into an error naming the path. In the steps below, **g first unwraps the
// Result and then the pointer.
Result<GameObject*> Need(const std::string& path) {
  GameObject* g = TestDriver::Find(path);
  if (!g) return Error{Cat("no shown node at '", path, "'")};
  return g;
}
}  // namespace

// The node is looked up before the hook is tested, so a wrong path is reported as such even when
// no input system is installed. The other node steps keep the same order.
Result<void> TestDriver::Tap(const std::string& path) {
  auto g = Need(path);
  if (!g) return Error{g.error()};
  if (!GetHooks().tap) return Error{"tapping needs the UI input system"};
  if (!GetHooks().tap(**g)) return Error{Cat("'", path, "' could not be tapped (covered or not a target)")};
  return {};
}

Result<void> TestDriver::Type(const std::string& path, const std::string& text) {
  auto g = Need(path);
  if (!g) return Error{g.error()};
  if (!GetHooks().type) return Error{"typing needs the UI input system"};
  if (!GetHooks().type(**g, text)) return Error{Cat("'", path, "' is not an input field")};
  return {};
}

Result<void> TestDriver::Drag(const std::string& path, float dx, float dy) {
  auto g = Need(path);
  if (!g) return Error{g.error()};
  if (!GetHooks().drag) return Error{"dragging needs the UI input system"};
  if (!GetHooks().drag(**g, dx, dy)) return Error{Cat("'", path, "' could not be dragged (covered or not shown)")};
  return {};
}

Result<void> TestDriver::ExpectText(const std::string& path, const std::string& text) {
  auto g = Need(path);
  if (!g) return Error{g.error()};
  if (!GetHooks().readText) return Error{"reading texts needs the UI text system"};
  auto shown = GetHooks().readText(**g);
  if (!shown) return Error{Cat("'", path, "' shows no text")};
  // The comparison is exact: case, spaces and line breaks count.
  if (*shown != text) return Error{Cat("'", path, "' shows '", *shown, "', expected '", text, "'")};
  return {};
}

// Has no test of its own: Find decides what counts as shown, and a failed lookup is the failure.
Result<void> TestDriver::ExpectActive(const std::string& path) {
  auto g = Need(path);
  if (!g) return Error{g.error()};
  return {};
}

Result<void> TestDriver::Screenshot(const std::string& file) {
  if (!GetHooks().screenshot) return Error{"screenshots need the headless screen"};
  if (!GetHooks().screenshot(file)) return Error{Cat("could not write the screenshot '", file, "'")};
  Log::Info(Cat("screenshot ", file));
  return {};
}

// [SECTION] Scripts

namespace {

// Gives lambdas without a declared return type, such as the one for "log", something to deduce
// Result<void> from; a bare {} would not compile there.
Result<void> Ok() { return {}; }

// A number of seconds, a frame count or a distance, as the verbs below take them.
Result<float> Seconds(const std::string& word) {
  char* end = nullptr;
  float s = std::strtof(word.c_str(), &end);
  // Refuses an empty word, trailing characters ("2s") and negatives. Written as !(s >= 0) because
  // NaN fails every comparison and so is refused too.
  if (end == word.c_str() || *end || !(s >= 0)) return Error{Cat("'", word, "' is not a number of seconds")};
  return s;
}
Result<int> FrameCount(const std::string& word) {
  char* end = nullptr;
  long n = std::strtol(word.c_str(), &end, 10);
  if (end == word.c_str() || *end || n < 0 || n > std::numeric_limits<int>::max())
    return Error{Cat("'", word, "' is not a frame count")};
  return static_cast<int>(n);
}
Result<float> Distance(const std::string& word) {
  char* end = nullptr;
  float d = std::strtof(word.c_str(), &end);
  // Negative values pass, since a drag can go either way; infinity and NaN do not.
  if (end == word.c_str() || *end || !std::isfinite(d)) return Error{Cat("'", word, "' is not a distance")};
  return d;
}
// A load-time check that runs `parse` over the arguments at `args`.
template <class Parse>
std::function<Result<void>(const ScriptCommand&)> Checks(std::initializer_list<size_t> args, Parse parse) {
  // Copied because the returned function outlives the initializer list. The indexes must be below
  // the verb's argument count, as Parse fills that many arguments before it runs the check.
  std::vector<size_t> which(args);
  return [which, parse](const ScriptCommand& c) -> Result<void> {
    for (size_t i : which)
      if (auto r = parse(c.args[i]); !r) return Error{r.error()};
    return Ok();
  };
}

// Each entry gives the argument count, the usage text, the action, whether the last argument takes
// the rest of the line, and an optional load-time check.
std::map<std::string, TestScript::Verb> BuiltinVerbs() {
  std::map<std::string, TestScript::Verb> v;
  v["wait"] = {1, "wait SECONDS",
               [](const ScriptCommand& c) -> Result<void> {
                 auto s = Seconds(c.args[0]);
                 if (!s) return Error{s.error()};
                 TestDriver::Wait(*s);
                 return Ok();
               },
               false, Checks({0}, Seconds)};
  v["frames"] = {1, "frames N",
                 [](const ScriptCommand& c) -> Result<void> {
                   auto n = FrameCount(c.args[0]);
                   if (!n) return Error{n.error()};
                   TestDriver::Frames(*n);
                   return Ok();
                 },
                 false, Checks({0}, FrameCount)};
  // Waits in real time: each fails the script when SECONDS of wall-clock time pass first.
  v["wait-shown"] = {2, "wait-shown SECONDS PATH",
                     [](const ScriptCommand& c) -> Result<void> {
                       // Seconds is unwrapped below without a test because Parse has already run
                       // the load-time check on that argument.
                       const std::string path = c.args[1];
                       return TestDriver::WaitUntil([&] { return TestDriver::Find(path) != nullptr; },
                                                    *Seconds(c.args[0]), Cat("'", path, "' is shown"));
                     },
                     false, Checks({0}, Seconds)};
  // A path that matches nothing counts as hidden, so this passes at once for a node that was never
  // there.
  v["wait-hidden"] = {2, "wait-hidden SECONDS PATH",
                      [](const ScriptCommand& c) -> Result<void> {
                        const std::string path = c.args[1];
                        return TestDriver::WaitUntil([&] { return TestDriver::Find(path) == nullptr; },
                                                     *Seconds(c.args[0]), Cat("'", path, "' is hidden"));
                      },
                      false, Checks({0}, Seconds)};
  v["wait-text"] = {3, "wait-text SECONDS PATH TEXT",
                    [](const ScriptCommand& c) -> Result<void> {
                      const std::string path = c.args[1], text = c.args[2];
                      // Any ExpectText failure means "not yet", including a missing node, so the
                      // node may appear during the wait.
                      return TestDriver::WaitUntil([&] { return TestDriver::ExpectText(path, text).ok(); },
                                                   *Seconds(c.args[0]), Cat("'", path, "' shows '", text, "'"));
                    },
                    true, Checks({0}, Seconds)};
  // Waits for the busy check as well as for requests, as IsIdle covers both.
  v["wait-idle"] = {1, "wait-idle SECONDS",
                    [](const ScriptCommand& c) -> Result<void> {
                      return TestDriver::WaitUntil(TestDriver::IsIdle, *Seconds(c.args[0]), "no request is in flight");
                    },
                    false, Checks({0}, Seconds)};
  v["tap"] = {1, "tap PATH", [](const ScriptCommand& c) { return TestDriver::Tap(c.args[0]); }};
  v["type"] = {2, "type PATH TEXT", [](const ScriptCommand& c) { return TestDriver::Type(c.args[0], c.args[1]); },
               true};
  v["drag"] = {3, "drag PATH DX DY",
               [](const ScriptCommand& c) -> Result<void> {
                 auto dx = Distance(c.args[1]), dy = Distance(c.args[2]);
                 if (!dx) return Error{dx.error()};
                 if (!dy) return Error{dy.error()};
                 return TestDriver::Drag(c.args[0], *dx, *dy);
               },
               false, Checks({1, 2}, Distance)};
  v["expect-text"] = {2, "expect-text PATH TEXT",
                      [](const ScriptCommand& c) { return TestDriver::ExpectText(c.args[0], c.args[1]); }, true};
  v["expect-active"] = {1, "expect-active PATH", [](const ScriptCommand& c) { return TestDriver::ExpectActive(c.args[0]); }};
  v["screenshot"] = {1, "screenshot FILE", [](const ScriptCommand& c) { return TestDriver::Screenshot(c.args[0]); }};
  v["log"] = {1, "log TEXT", [](const ScriptCommand& c) {
                Log::Info(Cat("script: ", c.args[0]));
                return Ok();
              },
              true};
  return v;
}

// Splits off the next word; a word may be quoted to hold spaces.
std::string NextWord(std::string_view& rest) {
  while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
  std::string word;
  if (!rest.empty() && rest.front() == '"') {
    // There are no escapes: the next quote closes the word. From "my node" x this returns my node
    // and leaves the blank and x. An opening quote with no partner falls through and stays part of
    // an ordinary word.
    size_t close = rest.find('"', 1);
    if (close != std::string_view::npos) {
      word = std::string(rest.substr(1, close - 1));
      rest.remove_prefix(close + 1);
      return word;
    }
  }
  size_t end = rest.find_first_of(" \t");
  word = std::string(rest.substr(0, end));
  rest.remove_prefix(end == std::string_view::npos ? rest.size() : end);
  return word;
}

}  // namespace

std::map<std::string, TestScript::Verb>& TestScript::Verbs() {
  // Filled on first use, so RegisterVerb can be called from static initialisers and still find the
  // built-in verbs in place.
  static std::map<std::string, Verb> verbs = BuiltinVerbs();
  return verbs;
}

// An existing name is replaced, built-in verbs included. Parse refuses unknown verbs, so register
// before loading the script.
void TestScript::RegisterVerb(const std::string& name, Verb verb) { Verbs()[name] = std::move(verb); }
bool TestScript::HasVerb(const std::string& name) { return Verbs().count(name) > 0; }

Result<std::vector<ScriptCommand>> TestScript::Parse(const std::string& text, const std::string& name) {
  std::vector<ScriptCommand> out;
  std::istringstream in(text);
  std::string lineText;
  int line = 0;
  while (std::getline(in, lineText)) {
    // Blank and comment lines are counted too, so the numbers in errors match the file.
    ++line;
    // getline leaves the '\r' of a CRLF line ending, which would otherwise end up in the last
    // argument.
    if (!lineText.empty() && lineText.back() == '\r') lineText.pop_back();
    std::string_view rest = lineText;
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
    // A # starts a comment only as the first character after leading blanks; later in a line it is
    // ordinary text.
    if (rest.empty() || rest.front() == '#') continue;
    ScriptCommand cmd;
    cmd.line = line;
    cmd.verb = NextWord(rest);
    auto it = Verbs().find(cmd.verb);
    // One bad line refuses the whole script, before any of its commands has run.
    if (it == Verbs().end()) return Error{Cat(name, ":", line, ": unknown command '", cmd.verb, "'")};
    const Verb& verb = it->second;
    for (int i = 0; i < verb.args; ++i) {
      if (verb.lastTakesRest && i == verb.args - 1) {
        // The last argument is the rest of the line (texts have spaces).
        while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
        std::string last(rest);
        // Strips one surrounding pair of quotes, which is how a text keeps leading blanks. The
        // size test stops a lone quote from counting as both ends.
        if (last.size() >= 2 && last.front() == '"' && last.back() == '"') last = last.substr(1, last.size() - 2);
        rest = {};
        // An empty text is refused even when quoted: "" counts as a missing argument.
        if (last.empty()) return Error{Cat(name, ":", line, ": missing argument; usage: ", verb.usage)};
        cmd.args.push_back(last);
      } else {
        std::string w = NextWord(rest);
        if (w.empty()) return Error{Cat(name, ":", line, ": missing argument; usage: ", verb.usage)};
        cmd.args.push_back(w);
      }
    }
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
    // With "tap a b", b is left over after the one argument tap takes; a name with spaces needs
    // quotes.
    if (!rest.empty()) return Error{Cat(name, ":", line, ": too many arguments; usage: ", verb.usage)};
    // Runs after the argument count is settled, so the check can index args freely.
    if (verb.check)
      if (auto checked = verb.check(cmd); !checked) return Error{Cat(name, ":", line, ": ", checked.error())};
    out.push_back(std::move(cmd));
  }
  return out;
}

Result<std::vector<ScriptCommand>> TestScript::Load(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return Error{Cat("cannot read the script '", file, "'")};
  std::stringstream ss;
  ss << in.rdbuf();
  // The file name becomes the prefix of parse errors, as in file:line. An empty file gives an
  // empty command list, not an error.
  return Parse(ss.str(), file);
}

Result<void> TestScript::Run(const std::vector<ScriptCommand>& commands, const std::string& name) {
  for (const auto& cmd : commands) {
    auto it = Verbs().find(cmd.verb);
    if (it == Verbs().end()) return Error{Cat(name, ":", cmd.line, ": unknown command '", cmd.verb, "'")};
    Result<void> r = it->second.run(cmd);
    if (!r) return Error{Cat(name, ":", cmd.line, ": ", cmd.verb, " failed: ", r.error())};
    // Tested after the command, so a script whose step makes the game quit ends in success and the
    // remaining commands are skipped.
    if (Engine::Instance().QuitRequested()) break;
  }
  return {};
}

}  // namespace platform
