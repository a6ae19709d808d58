#pragma once
// Drives a countdown (or count-up) text over frames. A local timer subtracts the scaled frame
// time, so it stands still while the app is in the background; a global timer measures against
// the wall clock, so background time counts. The routine runs on the owner component (and dies
// with it) or, without an owner, on MethodExeTool's component.
//
//   _timer = std::make_unique<Timer>(this, true);
//   _timer->StartCountdown(0, 30, 0, [this] { OnCoolDownOver(); }, TextSink{...});
//
// A Timer must not be copied or moved: its routine refers to it. Destroying it stops the routine.

#include <functional>
#include <string>

#include "core/TextSink.h"
#include "core/WallClock.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Routine.h"

class Timer {
public:
  explicit Timer(platform::Component* owner);
  Timer(platform::Component* owner, bool isGlobal);
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  // Counts down from hour x 3600 + minute x 60 + second seconds; `overCallBack` runs at the end.
  void StartCountdown(int second, int minute, int hour, std::function<void()> overCallBack, TextSink uiText = {});
  // Counts down the whole seconds from now to `targetDateTime`.
  void StartCountdown(WallClock::TimePoint targetDateTime, std::function<void()> overCallBack, TextSink uiText = {});
  // Counts up over hour x 3600 + minute x 60 + second seconds; `overCallBack` runs at the end.
  void StartTime(int second, int minute, int hour, std::function<void()> overCallBack, TextSink uiText = {});
  // Stops a running timer without calling OnCountdownEnd.
  void Stop();
  // Chooses the text format: 3 always shows hours, 2 always shows minutes (see FormatTime).
  void SetShowNumber(int num) { _showNumber = num; }

  // True from the first display refresh until the end or Stop (or until the owner is destroyed).
  bool IsCountdowning() const { return _isCountdowning && _routine.IsRunning(); }

  // The text for a time: "HH:MM:SS" when hours > 0 or showNumber is 3; else "00:SS" when
  // minutes <= 0 and showNumber is not 2; else "MM:SS". Parts below 10 get a leading 0.
  static std::string FormatTime(int hours, int minutes, int seconds, int showNumber);

  // Hooks; OnCountdownEnd is replaced by each start's overCallBack.
  std::function<void()> OnCountdownStart;
  std::function<void()> OnCountdownEnd;
  std::function<void(int hours, int minutes, int seconds)> OnCountdowning;

private:
  void Start(int totalSecond, bool isCountdown, std::function<void()> overCallBack, TextSink uiText);
  void Refresh();
  void Finish();
  platform::Routine LocalRoutine();
  platform::Routine GlobalRoutine();

  int _showSecond = 0;
  int _showMinute = 0;
  int _showHour = 0;
  platform::Weak<platform::Component> _owner;
  bool _hasOwner = false;
  TextSink _uiText;
  bool _isCountdown = true;
  bool _isGlobal = false;
  bool _isCountdowning = false;
  WallClock::TimePoint _startDateTime{};
  platform::RoutineHandle _routine;
  int _totalSecond = 0;
  float _timer = 0;
  int _showNumber = 0;
};
