#include "core/Timer.h"

#include <chrono>
#include <cmath>

#include "core/MethodExeTool.h"
#include "core/ToolScript.h"
#include "platform/Engine.h"
#include "platform/base/Log.h"
#include "platform/Time.h"

namespace {

std::string TwoDigits(int part) { return part > 9 ? std::to_string(part) : "0" + std::to_string(part); }

int TotalOf(int second, int minute, int hour) { return hour * 3600 + minute * 60 + second; }

// Float frame steps leave a residue (2 s - 80 x 0.025 s is not quite 0); it must not cost a frame.
constexpr float kEpsilon = 1e-5f;

}  // namespace

Timer::Timer(platform::Component* owner) : Timer(owner, false) {}

Timer::Timer(platform::Component* owner, bool isGlobal)
    : _owner(owner), _hasOwner(owner != nullptr), _isGlobal(isGlobal) {}

Timer::~Timer() { platform::RoutineRunner::Stop(_routine); }

std::string Timer::FormatTime(int hours, int minutes, int seconds, int showNumber) {
  if (hours > 0 || showNumber == 3) return TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(seconds);
  if (minutes <= 0 && showNumber != 2) return "00:" + TwoDigits(seconds);
  return TwoDigits(minutes) + ":" + TwoDigits(seconds);
}

void Timer::StartCountdown(int second, int minute, int hour, std::function<void()> overCallBack, TextSink uiText) {
  if (_isGlobal) _startDateTime = WallClock::Now();
  Start(TotalOf(second, minute, hour), true, std::move(overCallBack), std::move(uiText));
}

void Timer::StartCountdown(WallClock::TimePoint targetDateTime, std::function<void()> overCallBack, TextSink uiText) {
  _startDateTime = WallClock::Now();
  auto whole = std::chrono::duration_cast<std::chrono::seconds>(targetDateTime - _startDateTime);
  Start(static_cast<int>(whole.count()), true, std::move(overCallBack), std::move(uiText));
}

void Timer::StartTime(int second, int minute, int hour, std::function<void()> overCallBack, TextSink uiText) {
  if (_isGlobal) _startDateTime = WallClock::Now();
  Start(TotalOf(second, minute, hour), false, std::move(overCallBack), std::move(uiText));
}

void Timer::Start(int totalSecond, bool isCountdown, std::function<void()> overCallBack, TextSink uiText) {
  // A restart replaces the running routine rather than running two.
  platform::RoutineRunner::Stop(_routine);
  _isCountdowning = false;
  _totalSecond = totalSecond;
  _timer = static_cast<float>(totalSecond);
  _isCountdown = isCountdown;
  OnCountdownEnd = std::move(overCallBack);
  _uiText = std::move(uiText);
  if (OnCountdownStart) OnCountdownStart();
  platform::Routine routine = _isGlobal ? GlobalRoutine() : LocalRoutine();
  if (_hasOwner) {
    platform::Component* owner = _owner.Get();
    if (!owner) {
      platform::Log::Warning("*****Timer: its owner is destroyed; the timer does not run");
      return;
    }
    _routine = owner->StartRoutine(std::move(routine));
  } else {
    _routine = MethodExeTool::StartRoutine(std::move(routine));
  }
}

void Timer::Stop() {
  if (!_routine.IsRunning()) return;
  _isCountdowning = false;
  platform::RoutineRunner::Stop(_routine);
}

void Timer::Refresh() {
  // A global timer can come back from the background far past its end; it shows 0 for its last frame.
  double t = _isCountdown ? _timer : _totalSecond - _timer;
  if (t < 0) t = 0;
  _showHour = static_cast<int>(t / 3600);
  _showMinute = static_cast<int>(std::fmod(t, 3600) / 60);
  _showSecond = static_cast<int>(std::fmod(t, 60));
  if (OnCountdowning) OnCountdowning(_showHour, _showMinute, _showSecond);
  _isCountdowning = true;
  if (_uiText) _uiText.Write(FormatTime(_showHour, _showMinute, _showSecond, _showNumber));
}

void Timer::Finish() {
  // The flag goes first and the hook runs from a copy: the hook may restart or delete this timer.
  _isCountdowning = false;
  std::function<void()> end = OnCountdownEnd;
  if (end) end();
}

platform::Routine Timer::LocalRoutine() {
  // The first step runs at the start: it takes the time of the frame in progress, if any.
  float dt = platform::Engine::Instance().InFrame() ? platform::Time::DeltaTime() : 0;
  for (;;) {
    _timer -= dt;
    Refresh();
    co_await platform::NextFrame{};
    if (_timer <= kEpsilon) break;
    dt = platform::Time::DeltaTime();
  }
  Finish();
}

platform::Routine Timer::GlobalRoutine() {
  const WallClock::TimePoint target = _startDateTime + std::chrono::seconds(_totalSecond);
  for (;;) {
    _timer = std::chrono::duration<float>(target - WallClock::Now()).count();
    Refresh();
    co_await platform::NextFrame{};
    if (_timer < 0) break;
  }
  Finish();
}
