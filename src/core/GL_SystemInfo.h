#pragma once
// The app version as the native SDK reports it, fetched once and kept.

#include <string>

#include "core/Singleton.h"

class GL_SystemInfo : public Singleton<GL_SystemInfo> {
public:
  // The cached version; on first use (while empty) asks the SDK.
  const std::string& AppVersion();

private:
  std::string _appVersion;
};
