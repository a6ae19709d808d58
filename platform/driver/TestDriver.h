#pragma once
// Drives the running game the way a player would, for tests and scripted runs: step frames, tap a
// node, type into an input field, read what is shown, take screenshots. Scripts (docs/scripts.md)
// are parsed into commands and run through the same calls.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Result.h"

namespace platform {

class GameObject;

class TestDriver {
public:
  // How the driver reaches the UI; the UI system installs these (tests may replace them).
  struct Hooks {
    std::function<bool(GameObject&)> tap;                              // press and release at the node
    std::function<bool(GameObject&, const std::string&)> type;         // focus an input field and type
    std::function<bool(GameObject&, float, float)> drag;               // press, move by (dx, dy), release
    std::function<std::optional<std::string>(GameObject&)> readText;   // the text a node shows
    std::function<bool(const std::string&)> screenshot;                // write a PNG of the screen
  };
  static void SetHooks(Hooks hooks);
  static Hooks& GetHooks();

  // [SECTION] Steps (each returns an error text on failure)

  // Runs n frames of the fixed step.
  static void Frames(int n);
  // Runs frames until `seconds` of game time have passed.
  static void Wait(float seconds);
  // Runs frames until `done` holds, for at most `realSeconds` of wall-clock time (headless frames
  // run far faster than a network answers, so game time is no measure here); between frames it
  // lets running HTTP exchanges catch up. Fails with "timed out after N s waiting until WHAT".
  static Result<void> WaitUntil(const std::function<bool()>& done, float realSeconds, const std::string& what);
  // True when no HTTP exchange is running and the busy check (when set) reports nothing waiting.
  static bool IsIdle();
  // What the game still has waiting beside HTTP exchanges (requests parked for a session id);
  // null: nothing.
  static void SetBusyCheck(std::function<bool()> busy);
  // The node at a slash path under any shown root ("Main/Start"), or "*/NAME" for the first
  // active node of that name anywhere; null when absent.
  static GameObject* Find(const std::string& path);
  static Result<void> Tap(const std::string& path);
  static Result<void> Type(const std::string& path, const std::string& text);
  // Presses at the node's centre, moves the finger by (dx, dy) canvas units (y up) over a few
  // frames and releases it there, as a swipe over a list does.
  static Result<void> Drag(const std::string& path, float dx, float dy);
  static Result<void> ExpectText(const std::string& path, const std::string& text);
  static Result<void> ExpectActive(const std::string& path);
  static Result<void> Screenshot(const std::string& file);
};

// One line of a script.
struct ScriptCommand {
  int line = 0;
  std::string verb;
  std::vector<std::string> args;
};

class TestScript {
public:
  // A command: its verb, how many arguments it takes, and what it does. Words may be quoted.
  struct Verb {
    int args = 0;
    std::string usage;
    std::function<Result<void>(const ScriptCommand&)> run;
    bool lastTakesRest = false;  // the last argument is the rest of the line (a text with spaces)
    // Checks the arguments when the script loads (numbers that are not numbers), so a typo fails
    // before anything runs; empty: any words do.
    std::function<Result<void>(const ScriptCommand&)> check = {};
  };
  // Adds or replaces a verb (the form manager adds "show" and "close").
  static void RegisterVerb(const std::string& name, Verb verb);
  static bool HasVerb(const std::string& name);

  // Parses a script; an unknown verb, a wrong argument count or an argument its verb's check
  // refuses fails with the line number.
  static Result<std::vector<ScriptCommand>> Parse(const std::string& text, const std::string& name);
  static Result<std::vector<ScriptCommand>> Load(const std::string& file);
  // Runs the commands in order; the first failure stops the run with "NAME:LINE: what was found".
  static Result<void> Run(const std::vector<ScriptCommand>& commands, const std::string& name);

private:
  static std::map<std::string, Verb>& Verbs();
};

}  // namespace platform
