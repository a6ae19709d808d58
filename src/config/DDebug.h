#pragma once
// The game's own logging: writes to the engine log only while AppSetting::isLog is on, and
// builds the text only then. Lines the player's support must always see (build errors, a bad
// save) go to platform::Log directly.
//
//   DDebug::Log("~~~Game Initialize success");
//   DDebug::LogWarning("~~~level ", level, " has no picture");

#include "config/AppSetting.h"
#include "platform/base/Log.h"

struct DDebug {
  // Info line from the concatenated values, when logging is on.
  template <class... Args>
  static void Log(const Args&... args) {
    if (AppSetting::isLog) platform::Log::Info(platform::Cat(args...));
  }
  // Warning line, when logging is on.
  template <class... Args>
  static void LogWarning(const Args&... args) {
    if (AppSetting::isLog) platform::Log::Warning(platform::Cat(args...));
  }
  // Error line, when logging is on.
  template <class... Args>
  static void LogError(const Args&... args) {
    if (AppSetting::isLog) platform::Log::Error(platform::Cat(args...));
  }
};
