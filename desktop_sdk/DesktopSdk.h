#pragma once
// The native SDK on the desktop: one object registered behind the Java-bridge seam under the
// SDK's entry-class name, answering every Java method the game calls as the phone's SDK does,
// and sending its callbacks to the game object "GL_SDK" as bridge messages (so each arrives on a
// later frame, as a Java callback would).
//
//   auto sdk = desktop_sdk::DesktopSdk::Install(GL_SDK::EntryClassName, SdkSettings::LoadAsset());
//
// What it keeps lives in the data folder: the device identity and the analytics file under
// "DesktopSdk/", and the key file shared with the server ("sdk_keys.json", made on the first run
// when the settings name none). docs/desktop_sdk.md describes every method and setting.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "desktop_sdk/AdPlayer.h"
#include "desktop_sdk/AnalyticsLog.h"
#include "desktop_sdk/DeviceIdentity.h"
#include "desktop_sdk/SdkSettings.h"
#include "protocol/WeChatCode.h"
#include "protocol/wrap/WrapClient.h"
#include "protocol/wrap/WrapKeys.h"
#include "platform/MethodTable.h"
#include "platform/Object.h"

namespace desktop_sdk {

class NoticeBoard;
class SdkHost;
class WeChatAuthOverlay;

class DesktopSdk : public platform::MethodTable {
public:
  // The game object every callback is addressed to.
  static constexpr const char* kCallbackObject = "GL_SDK";
  // Milliseconds since 1970 (UTC).
  using Clock = std::function<std::int64_t()>;

  // An SDK keeping its files in `dataFolder` (empty: the game's persistent data folder). Loads or
  // makes the device identity and the keys now.
  DesktopSdk(std::string className, SdkSettings settings, std::string dataFolder = {}, Clock clock = {});
  ~DesktopSdk() override;

  // Makes an SDK, registers it behind the bridge under `className` and adds its script verbs.
  static std::shared_ptr<DesktopSdk> Install(const std::string& className, SdkSettings settings,
                                             std::string dataFolder = {});

  // [SECTION] Inspection (tests and scripts)

  const SdkSettings& Settings() const { return _settings; }
  const DeviceIdentity& Device() const { return _device; }
  AdPlayer& Ads() { return _ads; }
  // The notices; null before the first one.
  NoticeBoard* Notices() const;
  // The WeChat sheet on screen; null when none.
  WeChatAuthOverlay* LoginSheet() const;
  bool HasKeys() const { return _keys.has_value(); }
  // Why the keys could not be loaded or made (the key file and what to do); empty when they were.
  const std::string& KeyError() const { return _keyError; }
  const std::string& KeyFile() const { return _keyFile; }
  const std::string& AnalyticsFile() const { return _analytics.Path(); }
  LoginMode Login() const { return _loginMode; }
  void SetLoginMode(LoginMode mode) { _loginMode = mode; }
  // Replaces the clock (tests); the wrapping and the WeChat codes use it too.
  void SetClock(Clock clock);

  // Advances the SDK's timers by `realSeconds` (the host calls it every frame).
  void Tick(float realSeconds);

private:
  struct Scheduled {
    int id = 0;
    std::string text;
    double due = 0;       // SDK seconds
    double interval = 0;  // 0: once
  };

  void RegisterMethods();
  void LoadKeys(const std::string& dataFolder);
  SdkHost& Host();
  void Send(const char* callback, const std::string& text);
  void Notice(std::string text);
  std::int64_t NowMs() const { return _clock(); }

  // [SECTION] Answers
  std::string CommonInfoJson(bool withLateFields) const;
  void StartLogin(const std::string& loginType);
  void AnswerLogin(bool allowed);
  std::string SystemVersion() const;
  std::string NewSessId() const;

  SdkSettings _settings;
  Clock _clock;
  std::string _folder;
  DeviceIdentity _device;
  AnalyticsLog _analytics;
  std::string _keyFile;
  std::optional<protocol::WrapKeys> _keys;
  std::string _keyError;
  protocol::WrapClient _wrap;
  AdPlayer _ads;
  LoginMode _loginMode;
  std::string _userSecret;
  platform::Weak<SdkHost> _host;
  platform::Weak<NoticeBoard> _notices;
  platform::Weak<WeChatAuthOverlay> _loginSheet;
  double _time = 0;               // SDK seconds, advanced by Tick
  std::optional<double> _ipDue;   // when onIpCallback goes out
  bool _lateFieldsKnown = false;  // onIpCallback went out
  std::vector<Scheduled> _scheduled;
  std::shared_ptr<char> _alive = std::make_shared<char>();
};

}  // namespace desktop_sdk
