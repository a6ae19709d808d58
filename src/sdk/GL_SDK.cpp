/*
 * Carries the game's calls to the SDK's Java object and hands the SDK's messages to their
 * handlers. Init fills _javaObject; until it succeeds, calls take their path for a missing SDK.
 * Most calls finish at once through Call or CallString, but two kinds wait for a message. A login
 * keeps one pending callback, and a request parked by GetSessId under its event code is sent on by
 * onSessIdCallback. Ad reports are parsed here and passed to GL_AD_Interface, while other events
 * reach the game through SdkHooks.
 */
#include "sdk/GL_SDK.h"

#include <algorithm>
#include <exception>
#include <unordered_map>
#include <utility>

#include "net/GL_ServerCommunication.h"
#include "net/NetHooks.h"
#include "config/AppSetting.h"
#include "config/DDebug.h"
#include "config/GL_ConstData.h"
#include "platform/JavaBridge.h"
#include "platform/base/Json.h"
#include "platform/base/Paths.h"
#include "platform/Random.h"
#include "sdk/GL_AD_Interface.h"
#include "sdk/GL_Analytics_Logic.h"
#include "sdk/SSessId.h"
#include "sdk/SdkHooks.h"
#include "sdk/detail/EngineInfo.h"

namespace {

// The fixed eight-letter device risk id of a test build.
constexpr const char* kTestShuSecret = "testshum";

// Reads an ad callback's payload; nullopt (and a log line) when it is not an SJson object.
std::optional<SJson> ReadAdPayload(const char* callback, const std::string& param) {
  SJson json;
  if (platform::Result<void> r = platform::Json::Read(param, json); !r) {
    DDebug::LogError("~~~sdk: ", callback, " payload is not an ad record: ", r.error());
    return std::nullopt;
  }
  return json;
}

// Hands a parsed ad report to the ad facade; an unreadable one ends at the log line.
void ForwardAd(void (GL_AD_Interface::*report)(const SJson&), const char* callback, const std::string& param) {
  // The member pointer selects the report to run, so the six ad callbacks share one path for
  // parsing and logging.
  if (std::optional<SJson> json = ReadAdPayload(callback, param)) (GL_AD_Interface::instance().*report)(*json);
}

}  // namespace

GL_SDK::GL_SDK() = default;

// [SECTION] Set-up

void GL_SDK::Init() {
  DDebug::Log("~~~Andraid SDK Initializing");
  try {
    std::shared_ptr<platform::JavaClass> entry = platform::JavaBridge::FindClass(EntryClassName);
    if (entry) {
      entry->CallStatic("getInstance", {});
      // The bridge has no object-valued results: a singleton SDK is one object that is both its
      // class and its instance (see platform/MethodTable.h).
      _javaObject = std::dynamic_pointer_cast<platform::JavaObject>(entry);
    }
    // Null means either that the class was not found or that the class object is not also a
    // JavaObject. Both leave the game on the fallbacks.
    if (!_javaObject) {
      DDebug::Log("~~~SDK Initialize Failure: _javaObject = null");
      return;
    }
    _javaObject->Call("setContext", {});
  } catch (const std::exception& e) {
    // setContext can throw after the object was stored. Clearing it keeps HasSdk from reporting an
    // SDK that never accepted its context.
    _javaObject.reset();
    DDebug::LogError("~~~SDK Initialize Failure", e.what());
  } catch (...) {
    _javaObject.reset();
    DDebug::LogError("~~~SDK Initialize Failure", "unknown error");
  }
}

// Exceptions stop here. A missing SDK and a failed call both give the caller an empty value, and
// only the failed call leaves a log line.
platform::JavaValue GL_SDK::Call(const char* method, const std::vector<platform::JavaArg>& args) {
  if (!_javaObject) return {};
  try {
    return _javaObject->Call(method, args);
  } catch (const std::exception& e) {
    DDebug::LogError("~~~sdk: ", method, " failed: ", e.what());
  } catch (...) {
    DDebug::LogError("~~~sdk: ", method, " failed");
  }
  return {};
}

// The caller builds the fallback before the SDK is asked, so GetProductName, for example, reads
// EngineInfo::ProductName() even when the SDK then answers.
std::string GL_SDK::CallString(const char* method, const std::vector<platform::JavaArg>& args, std::string fallback) {
  if (!_javaObject) return fallback;
  return platform::JavaResultAs<std::string>(Call(method, args), std::move(fallback), method);
}

// [SECTION] Requests

std::string GL_SDK::GetAuthorization() { return CallString("getAuthorization", {}, {}); }

std::string GL_SDK::GetHttpBody(const std::string& json) { return CallString("getHttpBody", {json}, {}); }

std::string GL_SDK::GetResponseBody(const std::string& json) { return CallString("getResponseBody", {json}, {}); }

// Call this before GetAuthorization for the same request, because the header returned there signs
// the target given here.
void GL_SDK::SetRequestTarget(const std::string& method, const std::string& path) {
  Call("setRequestTarget", {method, path});
}

void GL_SDK::GetSessId(SDK_Packet packet) {
  const TableNetworkRequestData& row = packet.requestData;
  // Only rows flagged IsCheckSM belong here. A packet for any other row is neither parked nor
  // sent, and its failed callback is not called, so the caller has to choose the route first.
  if (!row.IsCheckSM) return;
  // The answer carries just an event code and an id, so two packets waiting under one code could
  // not be told apart. The first keeps its place and the newcomer is reported as dropped.
  if (_packetDic.count(row.SMeventCode)) {
    DDebug::LogWarning("~~~sdk: ", to_string(packet.type), " dropped: a request with event code ", row.SMeventCode,
                       " already waits for its session id");
    GL_ServerCommunication::ReportDropped(std::move(packet.failed), "another request waits for its session id");
    return;
  }
  // row refers into packet, which is about to be moved into the map, so both strings are copied
  // out first. The copies also outlast the map entry, which the test answer below erases before
  // getSessId is called.
  const std::string eventCode = row.SMeventCode;
  const std::string optMsg = row.SMoptMsg;
  _packetDic.emplace(eventCode, std::move(packet));
  // Parking comes before either way of answering, since onSessIdCallback looks the packet up in
  // the map. In a test build this call sends the packet and removes it at once, so a later SDK
  // answer for it finds nothing and is ignored.
  if (AppSetting::IsTestHost) onSessIdCallback(platform::Json::Write(SSessId{eventCode, kTestSessId}));
  if (_javaObject) Call("getSessId", {eventCode, optMsg});
}

std::string GL_SDK::InsertSessId(const std::string& body, const std::string& sessId) {
  // The member as our writer spells it. Inside a string value every quote is escaped, so this
  // cannot match text that merely mentions sessId.
  static constexpr std::string_view kMember = "\"sessId\":\"";
  // Takes the first match and relies on the writer's exact spelling: a space after the colon would
  // make the search fail.
  size_t at = body.find(kMember);
  if (at == std::string::npos) {
    DDebug::LogError("~~~sdk: the request body has no sessId member; sent without a session id");
    return body;
  }
  platform::JsonWriter w;
  w.String(sessId);
  std::string quoted = w.Take();
  std::string out = body;
  // In {"sessId":""} the member starts at 1 and is 10 characters long, so the id goes in at 11,
  // between the two quotes. The writer supplies the id escaped and in quotes, and its outer pair
  // is cut off because the body already has one. The member must be empty, or the id would be put
  // in front of the old value.
  out.insert(at + kMember.size(), quoted.substr(1, quoted.size() - 2));
  return out;
}

std::string GL_SDK::GetCommonInfo() {
  DDebug::Log("~~~GetCommonInfo1");
  std::string fallback;
  // A test build makes this record even when the SDK is present, because it also stands in when
  // getCommonInfo fails. The device id and version inside it still come from the SDK if there is
  // one.
  if (AppSetting::IsTestHost) {
    Net_RequesetCommon info;
    info.deSecret = GetDeviceGAID();
    info.userSecret = NetHooks::userSecret ? NetHooks::userSecret() : std::string();
    info.pkgName = GL_ConstData::PackageName;
    info.vn = GetAppVersion();
    info.vc = 35;
    info.shuSecret = kTestShuSecret;
    info.cityId = "111";
    info.provinceId = "222";
    info.planId = "";
    info.abTest = AppSetting::AbTest;
    fallback = platform::Json::Write(info);
  }
  if (!_javaObject) {
    DDebug::Log("~~~GetCommonInfo : _javaObject == null");
    return fallback;
  }
  // Calls the object directly, not through CallString, so that a failure in the redaction or
  // logging also ends in the fallback. The fallback is not moved into JavaResultAs because the
  // path after the catch blocks still returns it.
  try {
    std::string result =
        platform::JavaResultAs<std::string>(_javaObject->Call("getCommonInfo", {}), fallback, "getCommonInfo");
    // The record carries the user secret, which no log line shows.
    DDebug::Log("~~~GetCommonInfo2 : ", GL_ServerCommunication::RedactSecrets(result));
    return result;
  } catch (const std::exception& e) {
    DDebug::LogError("~~~GetCommonInfo error : ", e.what());
  } catch (...) {
    DDebug::LogError("~~~GetCommonInfo error : unknown");
  }
  return fallback;
}

bool GL_SDK::MergeIpCallback(Net_RequesetCommon& target, const std::string& payload) {
  if (payload.empty()) return false;
  // Parsing into a separate record leaves target untouched when the payload turns out to be
  // malformed.
  Net_RequesetCommon late;
  if (platform::Result<void> r = platform::Json::Read(payload, late); !r) {
    DDebug::LogError("~~~onIpCallback: not a common-information record: ", r.error());
    return false;
  }
  // An empty field means no news and keeps the known value: a payload with cityId "12" and an
  // empty planId changes only the city. Members outside this list, such as userSecret and vn, are
  // not taken over even when the payload has them.
  for (auto field : {&Net_RequesetCommon::deSecret, &Net_RequesetCommon::cityId, &Net_RequesetCommon::provinceId,
                     &Net_RequesetCommon::planId, &Net_RequesetCommon::shuSecret, &Net_RequesetCommon::abTest})
    if (!(late.*field).empty()) target.*field = late.*field;
  return true;
}

// [SECTION] Device and account

std::string GL_SDK::GetAppVersion() { return CallString("appVersion", {}, "1.0.1"); }

// The made-up id is not stored. Each call without the SDK draws a new tail, so code that needs one
// stable id must keep the first result.
std::string GL_SDK::GetDeviceGAID() {
  if (_javaObject) return CallString("getDeviceGAID", {}, {});
  std::string id = EngineInfo::DeviceUniqueIdentifier();
  // 0x21 is '!' and 0x7f lies just past '~', so the range covers the printable ASCII characters
  // without the space. Quotes and backslashes are among them, so the id needs escaping when it is
  // placed in JSON.
  for (int i = 0; i < 10; ++i) id += static_cast<char>(platform::Random::Range(0x21, 0x7f));
  return id;
}

std::string GL_SDK::GetProductName() { return CallString("getProductName", {}, EngineInfo::ProductName()); }

std::string GL_SDK::GetCompany() { return CallString("Company", {}, EngineInfo::CompanyName()); }

std::string GL_SDK::GetSystemVersion() { return CallString("getSystemVersion", {}, "android 4.3.0"); }

void GL_SDK::SetUserSecret(const std::string& secret) { Call("setUserSecret", {secret}); }

void GL_SDK::Login(const std::string& loginType, LoginCallback action) {
  GL_Analytics_Logic::instance().SendLogEvent(EAnalyticsType::WeChatClick);
  // Stored before the SDK is called, so an answer delivered during the call finds it. A callback
  // still pending from an earlier login is discarded without being run.
  _loginCallback = std::move(action);
  Call("login", {loginType});
}

void GL_SDK::GameClear() { Call("GameClear"); }

// [SECTION] Ads

bool GL_SDK::IsAvailableAD(EADType adType) {
  // A missing SDK counts as available, but an SDK whose call fails counts as not available.
  if (!_javaObject) return true;
  return platform::JavaResultAs<bool>(Call("adAvailable", {static_cast<int>(adType)}), false, "adAvailable");
}

void GL_SDK::DisplayAd(const std::string& adSite) { Call("displayAd", {adSite}); }

void GL_SDK::CloseNativeAd() { Call("closeNativeAd"); }

void GL_SDK::CloseBannerAd() { Call("closeBannerAd"); }

void GL_SDK::EntryAdScene(int id) { Call("enterScene", {id}); }

void GL_SDK::PopUp() {
  Call("showToastDialog", {"观看完整视频可获得高额奖励"});
  Call("showFloatingRewardMsg", {"观看完成视频可获取奖励", AppSetting::BuildApp == EBuildApp::Quorret});
}

EADType GL_SDK::GetADType(const std::string& key) const {
  auto in = [&key](const std::vector<std::string>& list) {
    return std::find(list.begin(), list.end(), key) != list.end();
  };
  if (in(_rewardADList)) return EADType::Reward;
  if (in(_interstitialList)) return EADType::Interstitial;
  if (in(_nativeList)) return EADType::Native;
  if (in(_bannerList)) return EADType::Banner;
  if (in(_splashList)) return EADType::Splash;
  return EADType::None;
}

// [SECTION] Services

void GL_SDK::HideSplash() { Call("onHideSplash"); }

void GL_SDK::RequestAdPermissions(bool set) {
  DDebug::Log("~~~sdk: 申请设备权限!");
  Call("requestAdPermissions", {set});
}

void GL_SDK::LogEvent(const std::string& eventType, const std::string& eventName) {
  // The order is swapped on purpose of the Java signature: SendLogEvent("CompleteLevel3") reaches
  // the SDK as "" followed by "CompleteLevel3".
  Call("logEvent", {eventName, eventType});
}

void GL_SDK::Vibrate(std::int64_t time, int power) {
  // runShake is a static method of the entry class, so it bypasses Call and needs its own guard.
  // This check keeps it silent after a failed Init, even if the class itself can be found.
  if (!_javaObject) return;
  try {
    if (std::shared_ptr<platform::JavaClass> entry = platform::JavaBridge::FindClass(EntryClassName))
      entry->CallStatic("runShake", {time, power});
  } catch (...) {
    DDebug::LogError("~~~sdk: runShake failed");
  }
}

std::string GL_SDK::GetEvaluate() { return CallString("sdk_APPEvaluate", {}, StoreUrl); }

void GL_SDK::CoolDown(int time) { Call("closeWithDrawDialog", {time}); }

bool GL_SDK::CheckCalendarPermission() {
  if (!_javaObject) return false;
  return platform::JavaResultAs<bool>(Call("checkCalendarPermission"), false, "checkCalendarPermission");
}

void GL_SDK::RequestCalendarPermission(const std::string& title, const std::string& content) {
  Call("requestCalendarPermission", {title, content});
}

void GL_SDK::JoinQGroup(const std::string& key) {
  DDebug::Log("***** sdk: 跳转QQ群!");
  DDebug::Log("***** key: ", key);
  // Call returns none after an exception too, so a failed call and a missing SDK both end in this
  // log line.
  if (!_javaObject || Call("joinQQGroup", {key}).IsNone()) DDebug::LogError("打开QQ群失败");
}

void GL_SDK::GameShareOlmet() {
  // With no hook set, the share still goes out, with an empty link and code.
  SdkShareProfile p = SdkHooks::shareProfile ? SdkHooks::shareProfile() : SdkShareProfile{};
  Call("weChatShareBG", {p.invitationUrl, p.invitationCode});
}

void GL_SDK::GameShare() {
  SdkShareProfile p = SdkHooks::shareProfile ? SdkHooks::shareProfile() : SdkShareProfile{};
  // No separator is added after ServerTexturePath, so that constant has to bring its own. An empty
  // weChatIcon leaves a path without a file name.
  std::string icon = platform::Paths::PersistentDataPath() + "/" + GL_ConstData::ServerTexturePath + p.weChatIcon;
  // Arguments are matched by position: the code comes before the link here, the reverse of
  // weChatShareBG.
  Call("weChatShare", {icon, p.weChatName, p.invitationCode, p.invitationUrl});
}

void GL_SDK::InstallApk(const std::string& apkPath) {
  DDebug::Log("~~~sdk: 通知安装应用: ", apkPath);
  Call("installApk", {apkPath});
}

void GL_SDK::SendNotification(int id, const std::string& title, const std::string& message, int delayMs,
                              int intervalMs, int sound, const std::string& soundName, int vibrate, int lights) {
  DDebug::Log("SendNotification: ", id, "  title: ", title, "  message:  delayMs: ", delayMs,
              "  intervalMs: ", intervalMs);
  Call("setNotification", {id, title, message, delayMs, intervalMs, sound, soundName, vibrate, lights});
}

void GL_SDK::CanceNotification(int id) { Call("cancelNotification", {id}); }

// [SECTION] Callbacks from the SDK (by message name)

bool GL_SDK::ReceiveMessage(const std::string& method, const std::string& text) {
  using Handler = void (GL_SDK::*)(const std::string&);
  // Built once, on the first message. The keys are the exact, case-sensitive message names, so a
  // new callback needs an entry here as well as its method, or ReceiveMessage returns false for
  // it.
  static const std::unordered_map<std::string, Handler> handlers = {
      {"onAdAvailable", &GL_SDK::onAdAvailable},
      {"onAdClicked", &GL_SDK::onAdClicked},
      {"onAdClosed", &GL_SDK::onAdClosed},
      {"onAdImpressed", &GL_SDK::onAdImpressed},
      {"onAdPlayCompleted", &GL_SDK::onAdPlayCompleted},
      {"onAdShowFailed", &GL_SDK::onAdShowFailed},
      {"onIpCallback", &GL_SDK::onIpCallback},
      {"onWeChatLoginSuccess", &GL_SDK::onWeChatLoginSuccess},
      {"onWeChatLoginFail", &GL_SDK::onWeChatLoginFail},
      {"onSessIdCallback", &GL_SDK::onSessIdCallback},
      {"onPlayAdPage", &GL_SDK::onPlayAdPage},
  };
  auto it = handlers.find(method);
  if (it == handlers.end()) return false;
  (this->*(it->second))(text);
  return true;
}

void GL_SDK::onAdAvailable(const std::string& param) {
  ForwardAd(&GL_AD_Interface::CB_AdAvailable, "onAdAvailable", param);
}
void GL_SDK::onAdClicked(const std::string& param) {
  ForwardAd(&GL_AD_Interface::CB_AdClicked, "onAdClicked", param);
}
void GL_SDK::onAdClosed(const std::string& param) {
  ForwardAd(&GL_AD_Interface::CB_AdClosed, "onAdClosed", param);
}
void GL_SDK::onAdImpressed(const std::string& param) {
  ForwardAd(&GL_AD_Interface::CB_AdImpressed, "onAdImpressed", param);
}
void GL_SDK::onAdPlayCompleted(const std::string& param) {
  ForwardAd(&GL_AD_Interface::CB_AdPlayCompleted, "onAdPlayCompleted", param);
}
void GL_SDK::onAdShowFailed(const std::string& param) {
  ForwardAd(&GL_AD_Interface::CB_AdShowFailed, "onAdShowFailed", param);
}

void GL_SDK::onIpCallback(const std::string& param) {
  // Only the logged text is redacted; the hook receives the payload as it came.
  DDebug::Log("~~~onIpCallback: ", GL_ServerCommunication::RedactSecrets(param));
  if (SdkHooks::ipCallback) SdkHooks::ipCallback(param);
}

void GL_SDK::onWeChatLoginSuccess(const std::string& param) {
  GL_Analytics_Logic::instance().SendLogEvent(EAnalyticsType::WeChatLoginResult);
  // The callback is taken out and the member cleared before it runs. It can then start another
  // Login without losing the new callback, and a repeated message does not run it twice. The
  // explicit nullptr is needed because a moved-from std::function is not guaranteed to be empty.
  LoginCallback callback = std::move(_loginCallback);
  _loginCallback = nullptr;
  if (callback) callback(param);
}

void GL_SDK::onWeChatLoginFail(const std::string& /*param*/) {
  DDebug::Log("~~~onWeChatLoginFail");
  LoginCallback callback = std::move(_loginCallback);
  _loginCallback = nullptr;
  // nullopt marks the failure, which keeps it distinct from a success message with empty text.
  if (callback) callback(std::nullopt);
}

void GL_SDK::onSessIdCallback(const std::string& param) {
  GL_Analytics_Logic::instance().SendLogEvent(EAnalyticsType::SessIdCallback);
  DDebug::Log("~~~onSessIdCallback: ", param);
  SSessId answer;
  // An unreadable answer names no event code, so no packet can be matched to it and the map stays
  // as it was.
  if (platform::Result<void> r = platform::Json::Read(param, answer); !r) {
    DDebug::LogError("~~~onSessIdCallback: not a session-id record: ", r.error());
    return;
  }
  auto it = _packetDic.find(answer.eventCode);
  // Reached when the code was already answered or was never parked; a duplicate answer therefore
  // sends nothing twice.
  if (it == _packetDic.end()) return;
  // The packet leaves the map before it is sent, so its event code is free again if RealSend or a
  // callback leads to a new request with the same code.
  SDK_Packet packet = std::move(it->second);
  _packetDic.erase(it);
  GL_ServerCommunication::instance().RealSend(packet.requestData, packet.type,
                                              InsertSessId(packet.postDataJson, answer.sessId),
                                              std::move(packet.action), std::move(packet.urlParams), {}, {},
                                              std::move(packet.failed));
}

void GL_SDK::onPlayAdPage(const std::string& /*param*/) {
  if (SdkHooks::playAdPage) SdkHooks::playAdPage();
}
