#pragma once
// The frame loop. One frame, in this fixed order:
//   1. platform events (window, keys, finished asset loads, Java-bridge messages, then the Events
//      hooks such as HTTP replies and finished sounds)
//   2. pointer dispatch to the UI
//   3. Start, then Update, of enabled components in creation order
//   4. routines that are due
//   5. animations, tweens, layout
//   6. render
//   7. end of frame: destroyed objects go, scene loads activate
// Headless runs step a fixed dt as fast as possible, so runs are deterministic.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Object.h"

namespace platform {

class Component;
class GameObject;

enum class FramePhase { Events, Pointer, Animation, Tweens, Layout, Render, EndOfFrame };

// Supplies window events and presents frames; the engine runs without one (headless).
class FrameBackend {
public:
  virtual ~FrameBackend() = default;
  // Reads pending window and input events into the engine (quit, pause, pointer...).
  virtual void PollEvents() = 0;
  // Shows the rendered frame.
  virtual void Present() {}
  virtual bool IsHeadless() const = 0;
};

class Engine {
public:
  static Engine& Instance();

  // [SECTION] Running

  // Runs one frame of `unscaledDt` real seconds.
  void Tick(float unscaledDt);
  // Runs `frames` frames of a fixed dt (1 / target frame rate when dt <= 0), or until quit.
  void RunFrames(int frames, float dt = 0);
  // Runs in real time at the target frame rate until quit; returns the exit code.
  int RunRealtime();
  // Asks the loop to stop after the current frame; components get OnApplicationQuit.
  void RequestQuit(int exitCode = 0);
  bool QuitRequested() const { return _quit; }
  int ExitCode() const { return _exitCode; }
  bool InFrame() const { return _inFrame; }

  void SetBackend(std::unique_ptr<FrameBackend> backend);
  FrameBackend* Backend() const { return _backend.get(); }

  int TargetFrameRate() const { return _targetFrameRate; }
  void SetTargetFrameRate(int fps) { _targetFrameRate = fps > 0 ? fps : 40; }
  bool MultiTouchEnabled() const { return _multiTouch; }
  void SetMultiTouchEnabled(bool on) { _multiTouch = on; }

  // The app went to the background (true) or came back (false): every component is told once.
  void NotifyPause(bool paused);
  bool IsPaused() const { return _paused; }

  // [SECTION] Phase hooks

  using HookId = int;
  // Runs `fn` every frame in `phase`, after the hooks added before it. ResetForTests drops it.
  HookId AddHook(FramePhase phase, std::string name, std::function<void()> fn);
  void RemoveHook(HookId id);

  // [SECTION] Engine systems

  // A system built on the engine (the screen, UI layout and drawing, pointer input, HTTP, audio)
  // installs its hooks on first use and registers here how to uninstall itself: forget its state
  // and mark itself not installed, so that the next use installs it afresh.
  void RegisterSystem(std::string name, std::function<void()> uninstall);
  // The registered systems, oldest first (for tests and diagnostics).
  std::vector<std::string> SystemNames() const;

  // [SECTION] Objects

  // Number of live components (for tests and diagnostics).
  size_t ComponentCount() const;
  // The end of a run: destroys every object and routine (OnDisable, OnDestroy), uninstalls every
  // system newest first (the screen closes, audio and HTTP stop), drops every hook and the
  // backend. main calls it after the game's managers have ended.
  static void Shutdown();
  // Shutdown, then time, switches and input as at start: the next test meets an engine that has
  // seen nothing.
  static void ResetForTests();

  // Used by GameObject: creation-order registry and end-of-frame destruction.
  void RegisterComponent(Component* c);
  void UnregisterComponent(Component* c);
  void QueueDestroy(GameObject* obj);
  void QueueDestroy(Component* c);
  // Runs the queued destructions now (end of frame, or outside a frame).
  void FlushDestroyQueue();
  // Destroys `obj` and its subtree now: OnDisable, OnDestroy, then delete.
  void DestroyImmediate(GameObject* obj);

private:
  Engine() = default;
  void RunHooks(FramePhase phase);
  void UpdateComponents(float dt);
  void DestroyComponentNow(Component* c);
  void CompactComponents();
  void ForEachComponent(const std::function<void(Component*)>& fn);

  struct Hook {
    HookId id;
    FramePhase phase;
    std::string name;
    std::function<void()> fn;
  };
  struct System {
    std::string name;
    std::function<void()> uninstall;
  };
  std::vector<Hook> _hooks;
  std::vector<System> _systems;
  HookId _nextHook = 1;
  std::vector<Component*> _components;  // creation order; null slots are compacted at frame end
  size_t _liveComponents = 0;
  std::vector<Weak<GameObject>> _destroyObjects;
  std::vector<Weak<Component>> _destroyComponents;
  std::unique_ptr<FrameBackend> _backend;
  int _targetFrameRate = 40;
  bool _multiTouch = true;
  bool _paused = false;
  bool _quit = false;
  int _exitCode = 0;
  bool _inFrame = false;
  bool _quitNotified = false;
};

// The app-level switches game code uses, over the engine.
struct Application {
  static void Quit(int exitCode = 0) { Engine::Instance().RequestQuit(exitCode); }
  static int TargetFrameRate() { return Engine::Instance().TargetFrameRate(); }
  static void SetTargetFrameRate(int fps) { Engine::Instance().SetTargetFrameRate(fps); }
  static bool MultiTouchEnabled() { return Engine::Instance().MultiTouchEnabled(); }
  static void SetMultiTouchEnabled(bool on) { Engine::Instance().SetMultiTouchEnabled(on); }
  static bool IsPaused() { return Engine::Instance().IsPaused(); }
};

}  // namespace platform
