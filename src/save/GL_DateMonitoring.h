#pragma once
// Notices when the local calendar day changes while the main screen runs, renews the date record
// in the save record and starts the newbie sign-in's new day. A clock set back is not a new day;
// starting the game on a later day is not one either (the tracked date starts as today at boot).

#include <functional>
#include <optional>

#include "core/Singleton.h"
#include "save/SDateArchiveInfo.h"

class GL_DateMonitoring : public Singleton<GL_DateMonitoring> {
public:
  // Starts tracking the save record's date (boot): a date earlier than today is renewed and
  // makes a new day, else it counts one more start; without one, today is tracked as a new day.
  // Marks the save record dirty.
  void Init();
  // Every frame in GameMain: on a day change renews the date, runs the new day and marks dirty.
  void DoUpdate();
  // True when the tracked date is an earlier local date than today (false before Init).
  bool CheckData() const;
  // When a new day is pending, clears it and starts the newbie sign-in's new day.
  void CheckNewDay();

  // The tracked date (empty before Init).
  const std::optional<SDateArchiveInfo>& DateArchiveInfo() const { return _dateArchiveInfo; }
  // True while a new day is pending.
  bool IsNewDay() const { return _isNewDay; }

  // What a new day runs: the newbie sign-in registers its NewDay here when it starts.
  void SetNewDayHook(std::function<void()> newDay) { _newDay = std::move(newDay); }

private:
  std::optional<SDateArchiveInfo> _dateArchiveInfo;
  bool _isNewDay = false;
  std::function<void()> _newDay;
};
