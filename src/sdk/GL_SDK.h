#pragma once
// The one door between the game and the native SDK. Calls go to the SDK's Java object by method
// name through the engine's Java bridge; the SDK's answers come back as messages to the object
// "GL_SDK" (this component's object), one string each, and ReceiveMessage routes them by name.
//
// Without the SDK (a desktop run without the desktop SDK registered) every call has a fallback
// (a fixed value, "" or nothing) so the game still runs; a test build (AppSetting::IsTestHost)
// also makes the common information and session ids up locally. No call into the SDK may end the
// game: a failure inside one is logged and the fallback returned.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/PersistentSingleton.h"
#include "protocol/records/Net_RequesetCommon.h"
#include "platform/JavaObject.h"
#include "platform/JavaValue.h"
#include "sdk/EADType.h"
#include "sdk/SDK_Packet.h"

class GL_SDK : public PersistentSingleton<GL_SDK> {
public:
  // Receives the WeChat authorisation code, or nullopt when the login failed.
  using LoginCallback = std::function<void(const std::optional<std::string>& code)>;

  // Build settings: the SDK's Java entry class, and the store page used without the SDK.
  static inline std::string EntryClassName = "com.idiomquiz.sdk.NativeSDK";
  static inline std::string StoreUrl = "market://details?id=com.idiomquiz.app";
  // What a test build answers for every session id.
  static constexpr const char* kTestSessId = "test-sess-id";

  GL_SDK();

  // [SECTION] Set-up

  // Finds the SDK ("getInstance" on the entry class) and hands it the activity ("setContext").
  // Without it the game continues on the fallbacks.
  void Init();
  // True when Init found the SDK.
  bool HasSdk() const { return _javaObject != nullptr; }

  // [SECTION] Requests

  // The Authorization header of the next request; "" without the SDK.
  std::string GetAuthorization();
  // The wrapped body of the next request; "" without the SDK.
  std::string GetHttpBody(const std::string& json);
  // The unwrapped JSON of a reply; "" without the SDK.
  std::string GetResponseBody(const std::string& json);
  // Tells the SDK the method and path of the next request, which its Authorization header signs
  // ("setRequestTarget"; our addition to the SDK's calls). Nothing without the SDK.
  void SetRequestTarget(const std::string& method, const std::string& path);
  // Parks `packet` until the SDK issues a session id for its event code, then sends it. A second
  // request for an event code that is already waiting is dropped. A test build answers at once.
  void GetSessId(SDK_Packet packet);
  // Requests waiting for a session id.
  size_t ParkedRequests() const { return _packetDic.size(); }
  // `body` with `sessId` written into its empty "sessId" member (as a JSON string); `body`
  // unchanged, and a log line, when it has no such member.
  static std::string InsertSessId(const std::string& body, const std::string& sessId);
  // The common request information as JSON (Net_RequesetCommon); a locally made record in a test
  // build and "" otherwise when there is no SDK.
  std::string GetCommonInfo();
  // Copies the non-empty deSecret, cityId, provinceId, planId, shuSecret and abTest of an
  // onIpCallback payload into `target`; false (nothing copied) for an empty or malformed payload.
  static bool MergeIpCallback(Net_RequesetCommon& target, const std::string& payload);

  // [SECTION] Device and account

  // The app's version name; "1.0.1" without the SDK.
  std::string GetAppVersion();
  // The device id; without the SDK the engine's device identifier plus ten random printable
  // characters.
  std::string GetDeviceGAID();
  std::string GetProductName();
  std::string GetCompany();
  // "android 4.3.0" without the SDK.
  std::string GetSystemVersion();
  // Hands the user secret from the guest login to the SDK.
  void SetUserSecret(const std::string& secret);
  // Starts a login ("wechat"); `action` runs once with the result and replaces any pending one.
  void Login(const std::string& loginType, LoginCallback action);
  // Tells the SDK the player logged out (before the save is wiped).
  void GameClear();

  // [SECTION] Ads

  // Whether an ad of `adType` can show; true without the SDK.
  bool IsAvailableAD(EADType adType);
  // Shows the ad of a site; the SDK reports by the ad callbacks.
  void DisplayAd(const std::string& adSite);
  void CloseNativeAd();
  void CloseBannerAd();
  // Enters an ad scene (a GL_ConstData scene id).
  void EntryAdScene(int id);
  // The SDK's pre-roll toast and floating reward message.
  void PopUp();
  // The kind of an ad site by the five site lists; None when it is in none of them.
  EADType GetADType(const std::string& key) const;

  // [SECTION] Services

  void HideSplash();
  void RequestAdPermissions(bool set);
  // Records an analytics event: "logEvent" receives `eventName` first, then `eventType`.
  void LogEvent(const std::string& eventType, const std::string& eventName);
  // Vibrates for `time` ms at `power`.
  void Vibrate(std::int64_t time, int power);
  // The store page of the app; StoreUrl without the SDK.
  std::string GetEvaluate();
  // Passes the withdraw-tips page's limit.
  void CoolDown(int time);
  // False without the SDK.
  bool CheckCalendarPermission();
  void RequestCalendarPermission(const std::string& title, const std::string& content);
  // Opens the player chat group of `key`; logs a failure without the SDK.
  void JoinQGroup(const std::string& key);
  // Shares the invitation (its link and code).
  void GameShareOlmet();
  // Shares the head image, name, invitation code and link.
  void GameShare();
  void InstallApk(const std::string& apkPath);
  void SendNotification(int id, const std::string& title, const std::string& message, int delayMs, int intervalMs,
                        int sound, const std::string& soundName, int vibrate, int lights);
  void CanceNotification(int id);

  // [SECTION] Callbacks from the SDK (by message name)

  // Routes a message from the SDK to the callback of that name; false for an unknown name.
  bool ReceiveMessage(const std::string& method, const std::string& text) override;

  void onAdAvailable(const std::string& param);
  void onAdClicked(const std::string& param);
  void onAdClosed(const std::string& param);
  void onAdImpressed(const std::string& param);
  void onAdPlayCompleted(const std::string& param);
  void onAdShowFailed(const std::string& param);
  void onIpCallback(const std::string& param);
  void onWeChatLoginSuccess(const std::string& param);
  void onWeChatLoginFail(const std::string& param);
  void onSessIdCallback(const std::string& param);
  void onPlayAdPage(const std::string& param);

private:
  // Calls a method of the SDK object, guarded: none without the SDK or when the call failed.
  platform::JavaValue Call(const char* method, const std::vector<platform::JavaArg>& args = {});
  std::string CallString(const char* method, const std::vector<platform::JavaArg>& args, std::string fallback);

  std::vector<std::string> _rewardADList;
  std::vector<std::string> _interstitialList;
  std::vector<std::string> _nativeList;
  std::vector<std::string> _bannerList;
  std::vector<std::string> _splashList;
  std::shared_ptr<platform::JavaObject> _javaObject;
  // The activity cannot cross the bridge as a value; the phone's bridge supplies it to
  // "setContext" and "runShake" itself, so this stays null on every backend we have.
  std::shared_ptr<platform::JavaObject> _javaObject_Host;
  LoginCallback _loginCallback;
  std::map<std::string, SDK_Packet> _packetDic;
};
