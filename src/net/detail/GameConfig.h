#pragma once
// STAND-IN for config/ (build settings, constants, the logging wrapper) until it is merged.
// The network and SDK code include this header only. Once config/AppSetting.h exists the real
// headers are used and the definitions below drop out; they copy the real names and shapes
// (static fields of AppSetting, GL_ConstData, DDebug), so nothing else changes. When config/ is
// merged, include the three real headers where this one is included and delete this file.

#if __has_include("config/AppSetting.h")

#include "config/AppSetting.h"
#include "config/DDebug.h"
#include "config/GL_ConstData.h"

#else

#include <string>

#include "platform/Log.h"

enum class EServerType : int { Test = 0, Noraml = 1, Local = 2 };
enum class UrlMode : int { Cooperation = 0, SelfSupport = 1 };
enum class EBuildApp : int { None = 0, Pelvane = 1, Quorret = 2, Faldine = 3, Hemvoll = 4, Trevask = 5, Oplinde = 6 };

struct AppSetting {
  static inline EServerType ServerType = EServerType::Noraml;
  static inline bool isLog = false;
  static inline bool IsTestHost = false;
  static inline std::string AbTest = "a";
  static inline EBuildApp BuildApp = EBuildApp::Pelvane;
  static inline bool IsOpenSessId = false;
  static inline ::UrlMode _UrlMode = ::UrlMode::SelfSupport;
  static bool IsLog() { return isLog; }
  static ::UrlMode UrlMode() { return _UrlMode; }
};

struct GL_ConstData {
  static inline std::string PackageName = "com.idiomquiz.app";
  static inline std::string WeChatAppId = "wx00000000000000";
  static constexpr const char* ServerTexturePath = "ServerTexture/";
  static constexpr const char* HTTP = "http://";
};

struct DDebug {
  template <class... Args>
  static void Log(const Args&... args) {
    if (AppSetting::isLog) platform::Log::Info(platform::Cat(args...));
  }
  template <class... Args>
  static void LogWarning(const Args&... args) {
    if (AppSetting::isLog) platform::Log::Warning(platform::Cat(args...));
  }
  template <class... Args>
  static void LogError(const Args&... args) {
    if (AppSetting::isLog) platform::Log::Error(platform::Cat(args...));
  }
};

#endif
