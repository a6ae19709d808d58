/*
 * Asks the SDK until it returns a non-empty version, then keeps that.
 */
#include "core/GL_SystemInfo.h"

#include "sdk/GL_SDK.h"

const std::string& GL_SystemInfo::AppVersion() {
  if (_appVersion.empty()) _appVersion = GL_SDK::instance().GetAppVersion();
  return _appVersion;
}
