/*
 * Stands in for the phone's Java SDK: a table of named methods that the game calls through the
 * Java bridge. Calls either return a value directly or answer later through Send, which posts a
 * named callback to the game. Request wrapping, ads, analytics and device identity are delegated
 * to member objects, while login, notices and timed work are handled here. Timed work depends on
 * the host object, whose frame tick drives Tick, so code that schedules something must first make
 * sure that Host() exists.
 */
#include "desktop_sdk/DesktopSdk.h"

#include <sys/utsname.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <utility>

#include "desktop_sdk/NoticeBoard.h"
#include "desktop_sdk/SdkHost.h"
#include "desktop_sdk/SdkRecords.h"
#include "desktop_sdk/SdkScriptVerbs.h"
#include "desktop_sdk/WeChatAuthOverlay.h"
#include "protocol/records/Net_RequesetCommon.h"
#include "protocol/wrap/Crypto.h"
#include "platform/base/Digest.h"
#include "platform/JavaBridge.h"
#include "platform/base/Json.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "platform/Random.h"

namespace desktop_sdk {

using platform::JavaArg;
using platform::JavaValue;
using Args = std::vector<JavaArg>;

namespace {

std::int64_t SystemMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::string DataFolder(std::string folder) { return folder.empty() ? platform::Paths::PersistentDataPath() : folder; }

// Argument `index` of a Java call as T. A missing or mistyped argument would fail the JNI call on a
// phone, so it is logged here rather than quietly converted.
template <class T>
T Arg(const Args& args, size_t index, const char* method) {
  const JavaValue& v = JavaValue::At(args, index);
  if (v.Type() != platform::JavaTypeOf<T>()) {
    platform::Log::Warning(platform::Cat("desktop SDK: ", method, " argument ", index + 1, " should be ",
                                         to_string(platform::JavaTypeOf<T>()), ", got ", v.ToDebugString()));
    // The caller carries on with an empty string, 0 or false, so a bad argument is logged but does
    // not stop the call.
    return T{};
  }
  // The branches must be resolved at compile time, since each returns a different type. A T other
  // than string, bool or int is read as a 64-bit integer.
  if constexpr (std::is_same_v<T, std::string>)
    return v.AsString();
  else if constexpr (std::is_same_v<T, bool>)
    return v.AsBool();
  else if constexpr (std::is_same_v<T, int>)
    return v.AsInt();
  else
    return v.AsInt64();
}

std::string Hex(size_t bytes) {
  std::vector<std::uint8_t> raw(bytes);
  // When RandomBytes fails, the general generator fills the buffer instead, so the caller still
  // gets an id of the usual length.
  if (!protocol::Crypto::RandomBytes(raw.data(), raw.size()))
    for (auto& b : raw) b = static_cast<std::uint8_t>(platform::Random::NextUInt());
  return platform::Digest::Hex(raw.data(), raw.size());
}

}  // namespace

// [SECTION] Set-up

DesktopSdk::DesktopSdk(std::string className, SdkSettings settings, std::string dataFolder, Clock clock)
    : MethodTable(std::move(className)),
      _settings(std::move(settings)),
      _clock(clock ? std::move(clock) : Clock(&SystemMs)),
      _folder(platform::Paths::Join(DataFolder(dataFolder), "DesktopSdk")),
      _device(DeviceIdentity::LoadOrCreate(_folder, _clock())),
      _analytics(platform::Paths::Join(_folder, "analytics.jsonl")),
      _ads(
          _settings, [this](const char* callback, const AdReport& ad) { Send(callback, platform::Json::Write(ad)); },
          [this] { return Host().GetGameObject(); }),
      _loginMode(_settings.Login()) {
  // Members are initialised in declaration order, whatever the order of the list above. _settings
  // has to be declared before _ads, _clock and _folder before _device, and _folder before
  // _analytics, because each of the later ones reads the earlier ones while it is built.
  _wrap.SetDeviceId(_device.DeviceId());
  SetClock(_clock);
  // The key file belongs in the data folder itself, not in its DesktopSdk subfolder, so the folder
  // is worked out again. The parameter may be moved from only here, as the initialiser of _folder
  // still needed it.
  LoadKeys(DataFolder(std::move(dataFolder)));
  RegisterMethods();
}

DesktopSdk::~DesktopSdk() = default;

std::shared_ptr<DesktopSdk> DesktopSdk::Install(const std::string& className, SdkSettings settings,
                                                std::string dataFolder) {
  // One instance serves both the Java bridge and the script verbs, so calls from either side act
  // on the same state.
  auto sdk = std::make_shared<DesktopSdk>(className, std::move(settings), std::move(dataFolder));
  platform::JavaBridge::RegisterClass(className, sdk);
  SdkScriptVerbs::Register(sdk);
  return sdk;
}

void DesktopSdk::SetClock(Clock clock) {
  _clock = std::move(clock);
  // The wrapper counts in seconds and this clock in milliseconds: 1717200000123 becomes
  // 1717200000. The lambda reads _clock at each call, so it follows the clock set last.
  _wrap.SetClock([this] { return _clock() / 1000; });
}

// Loads the keys from one of two places. A file named in the settings is only read, and an error
// there leaves the SDK without keys; the default file in the data folder may be created when
// needed. Success fills both _keys, which login codes are made from, and _wrap, which handles
// requests; failure leaves both unset and keeps the reason in _keyError.
void DesktopSdk::LoadKeys(const std::string& dataFolder) {
  const bool ownFile = _settings.keyFile.empty();
  _keyFile = ownFile ? platform::Paths::Join(dataFolder, "sdk_keys.json") : _settings.keyFile;
  if (!ownFile) {
    platform::Result<protocol::WrapKeys> keys = protocol::WrapKeys::LoadFile(_keyFile);
    if (!keys) {
      _keyError = keys.error();
      platform::Log::Error(platform::Cat("desktop SDK: ", keys.error(), "; requests go out unwrapped and fail"));
      return;
    }
    // Copied before the next line moves the value away; both holders need the keys.
    _keys = keys.value();
    _wrap.SetKeys(std::move(keys.value()));
    return;
  }
  // What the data folder keeps that was made with this key: the game's save and the built-in
  // server's database. A damaged key file must not be replaced under them.
  std::vector<std::string> madeWithIt;
  // The -wal files count too, since SQLite keeps committed changes there until they are merged
  // into the main database.
  for (const char* name : {"prefs.sqlite3", "prefs.sqlite3-wal", "server/game.db", "server/game.db-wal"})
    madeWithIt.push_back(platform::Paths::Join(dataFolder, name));
  auto loaded = protocol::WrapKeys::LoadOrCreateFile(_keyFile, "desktop", std::move(madeWithIt));
  if (!loaded) {
    _keyError = loaded.error();
    platform::Log::Error(platform::Cat("desktop SDK: ", loaded.error()));
    return;
  }
  if (loaded->outcome != platform::KeyFile::Outcome::Loaded)
    platform::Log::Info(
        platform::Cat("desktop SDK: made a new key file ", _keyFile, "; the server must read the same file"));
  _keys = loaded->keys;
  _wrap.SetKeys(std::move(loaded->keys));
}

// Returns the live host, or makes a new one if there is none or the old one is being destroyed.
// Some callers ignore the result and call this only to get ticks running. The tick callback tests
// `alive` because the host can outlive this object.
SdkHost& DesktopSdk::Host() {
  if (SdkHost* host = _host.Get(); host && !host->IsDestroyRequested()) return *host;
  std::weak_ptr<char> alive = _alive;
  SdkHost* host = SdkHost::Create([this, alive](float seconds) {
    if (!alive.expired()) Tick(seconds);
  });
  _host = platform::Weak<SdkHost>(host);
  return *host;
}

void DesktopSdk::Send(const char* callback, const std::string& text) {
  platform::JavaBridge::SendMessage(kCallbackObject, callback, text);
}

NoticeBoard* DesktopSdk::Notices() const {
  NoticeBoard* board = _notices.Get();
  return board && !board->IsDestroyRequested() ? board : nullptr;
}

WeChatAuthOverlay* DesktopSdk::LoginSheet() const {
  WeChatAuthOverlay* sheet = _loginSheet.Get();
  return sheet && !sheet->IsDestroyRequested() ? sheet : nullptr;
}

void DesktopSdk::Notice(std::string text) {
  // The board is made on the first notice and again after it was destroyed. The second lookup
  // drops the text if no board could be made.
  if (!Notices())
    _notices = platform::Weak<NoticeBoard>(NoticeBoard::Create(Host().GetGameObject(), _settings.noticeSeconds));
  if (NoticeBoard* board = Notices()) board->Post(std::move(text));
}

// [SECTION] Java methods

void DesktopSdk::RegisterMethods() {
  // Set-up. The bridge has no object-valued results: this table is both the class and its one
  // instance, so getInstance only has to exist.
  StaticMethod("getInstance", [](const Args&) {});
  Method("setContext", [this](const Args&) {
    // Called for its effect: it creates the host, and with it the ticks, before the game asks for
    // anything timed.
    Host();
    platform::Log::Info(platform::Cat("desktop SDK: started on device ", _device.DeviceId(), ", ads ",
                                      to_string(_ads.Mode()), ", login ", to_string(_loginMode),
                                      HasKeys() ? "" : ", NO KEYS"));
  });

  // Requests: the IQW1 wrapping (docs/protocol.md).
  Method("setRequestTarget", [this](const Args& a) {
    _wrap.SetRequestTarget(Arg<std::string>(a, 0, "setRequestTarget"), Arg<std::string>(a, 1, "setRequestTarget"));
  });
  Method("getHttpBody", [this](const Args& a) { return _wrap.GetHttpBody(Arg<std::string>(a, 0, "getHttpBody")); });
  Method("getAuthorization", [this](const Args&) { return _wrap.GetAuthorization(); });
  Method("getResponseBody",
         [this](const Args& a) { return _wrap.GetResponseBody(Arg<std::string>(a, 0, "getResponseBody")); });
  Method("getSessId", [this](const Args& a) {
    // The event code goes back in the reply so that the game can match it to its request. The
    // second argument is read only to have Arg log a wrong type, as are the other values cast to
    // void below.
    std::string eventCode = Arg<std::string>(a, 0, "getSessId");
    (void)Arg<std::string>(a, 1, "getSessId");
    Send("onSessIdCallback", platform::Json::Write(SessIdReply{std::move(eventCode), NewSessId()}));
  });
  Method("getCommonInfo", [this](const Args&) {
    // The first call starts the wait for onIpCallback, and calls made during the wait do not
    // restart it. With _time at 2.0 and a delay of 1.5 seconds, the callback is due at 3.5. Until
    // then the answer lacks the late fields; afterwards it has them and no new wait begins.
    if (!_lateFieldsKnown && !_ipDue) {
      Host();
      _ipDue = _time + _settings.ipCallbackSeconds;
    }
    return CommonInfoJson(_lateFieldsKnown);
  });

  // Device and account.
  Method("appVersion", [this](const Args&) { return _settings.versionName; });
  Method("getDeviceGAID", [this](const Args&) { return _device.DeviceId(); });
  Method("getProductName", [this](const Args&) { return _settings.productName; });
  Method("Company", [this](const Args&) { return _settings.company; });
  Method("getSystemVersion", [this](const Args&) { return SystemVersion(); });
  Method("setUserSecret", [this](const Args& a) {
    // Kept in two places, here for the common info and in _wrap for requests, so logging out has
    // to reset both.
    _userSecret = Arg<std::string>(a, 0, "setUserSecret");
    _wrap.SetUserSecret(_userSecret);
  });
  Method("login", [this](const Args& a) { StartLogin(Arg<std::string>(a, 0, "login")); });
  Method("GameClear", [this](const Args&) {
    // The player logged out: the next requests speak for a guest again.
    protocol::Crypto::Cleanse(_userSecret.data(), _userSecret.size());
    _userSecret.clear();
    _wrap.SetUserSecret({});
    platform::Log::Info("desktop SDK: logged out");
  });

  // Ads.
  Method("adAvailable", [this](const Args& a) { return _ads.IsAvailable(Arg<int>(a, 0, "adAvailable")); });
  Method("displayAd", [this](const Args& a) { _ads.Display(Arg<std::string>(a, 0, "displayAd")); });
  Method("closeNativeAd", [this](const Args&) { _ads.CloseNative(); });
  Method("closeBannerAd", [this](const Args&) { _ads.CloseBanner(); });
  Method("enterScene", [](const Args& a) {
    platform::Log::Info(platform::Cat("desktop SDK: ad scene ", Arg<int>(a, 0, "enterScene")));
  });
  Method("showToastDialog", [this](const Args& a) { Notice(Arg<std::string>(a, 0, "showToastDialog")); });
  Method("showFloatingRewardMsg", [this](const Args& a) {
    // Nothing appears yet: the text waits in the ad player for the next display request.
    _ads.SetRewardHint(Arg<std::string>(a, 0, "showFloatingRewardMsg"));
    (void)Arg<bool>(a, 1, "showFloatingRewardMsg");
  });
  Method("onHideSplash", [](const Args&) { platform::Log::Info("desktop SDK: splash hidden"); });
  Method("requestAdPermissions", [](const Args& a) {
    // A desktop has no ad-tracking permissions to ask for; the request is granted as it stands.
    platform::Log::Info(platform::Cat("desktop SDK: ad permissions ",
                                      Arg<bool>(a, 0, "requestAdPermissions") ? "requested" : "not requested"));
  });

  // Services.
  Method("logEvent", [this](const Args& a) {
    // The call passes the name first and the id second, while Append takes the id first. Its
    // result can be ignored because the log reports its own failures.
    std::string name = Arg<std::string>(a, 0, "logEvent");
    std::string id = Arg<std::string>(a, 1, "logEvent");
    _analytics.Append(NowMs(), id, name, _device.DeviceId());
  });
  StaticMethod("runShake", [this](const Args& a) {
    // The phone's call passes the activity first; the desktop bridge has none to pass.
    const size_t first = !a.empty() && a[0].Type() == platform::JavaType::Int64 ? 0 : 1;
    std::int64_t ms = Arg<std::int64_t>(a, first, "runShake");
    int power = Arg<int>(a, first + 1, "runShake");
    Notice(platform::Cat("手机振动 ", ms, " 毫秒（强度 ", power, "）"));
  });
  Method("sdk_APPEvaluate", [this](const Args&) {
    // Without a configured store page, this falls back to Android's market link for the package.
    return _settings.storeUrl.empty() ? "market://details?id=" + _settings.packageName : _settings.storeUrl;
  });
  Method("closeWithDrawDialog", [](const Args& a) {
    platform::Log::Info(platform::Cat("desktop SDK: withdraw tips limit ", Arg<int>(a, 0, "closeWithDrawDialog")));
  });
  Method("checkCalendarPermission", [this](const Args&) { return _device.CalendarPermission(); });
  Method("requestCalendarPermission", [this](const Args& a) {
    std::string title = Arg<std::string>(a, 0, "requestCalendarPermission");
    (void)Arg<std::string>(a, 1, "requestCalendarPermission");
    // The desktop grants it at once; like the phone's, the grant is kept.
    _device.SetCalendarPermission(true);
    Notice("已添加日历提醒：" + title);
  });
  Method("joinQQGroup", [this](const Args& a) {
    (void)Arg<std::string>(a, 0, "joinQQGroup");
    Notice("正在打开玩家QQ群");
    return true;
  });
  Method("weChatShareBG", [this](const Args& a) {
    (void)Arg<std::string>(a, 0, "weChatShareBG");
    Notice("已分享到微信：邀请码 " + Arg<std::string>(a, 1, "weChatShareBG"));
  });
  Method("weChatShare", [this](const Args& a) {
    (void)Arg<std::string>(a, 0, "weChatShare");
    std::string name = Arg<std::string>(a, 1, "weChatShare");
    std::string code = Arg<std::string>(a, 2, "weChatShare");
    (void)Arg<std::string>(a, 3, "weChatShare");
    Notice("已分享到微信：" + name + " 的邀请码 " + code);
  });
  Method("installApk", [](const Args& a) {
    platform::Log::Warning(platform::Cat("desktop SDK: a desktop cannot install apps; not installed: ",
                                         Arg<std::string>(a, 0, "installApk")));
  });
  Method("setNotification", [this](const Args& a) {
    Scheduled s;
    s.id = Arg<int>(a, 0, "setNotification");
    s.text = Arg<std::string>(a, 1, "setNotification") + "：" + Arg<std::string>(a, 2, "setNotification");
    int delayMs = Arg<int>(a, 3, "setNotification");
    int intervalMs = Arg<int>(a, 4, "setNotification");
    // A desktop notice has no sound, vibration or light, but the phone's signature still holds.
    (void)Arg<int>(a, 5, "setNotification");
    (void)Arg<std::string>(a, 6, "setNotification");
    (void)Arg<int>(a, 7, "setNotification");
    (void)Arg<int>(a, 8, "setNotification");
    // Milliseconds become seconds on the _time scale: at _time 10, a delay of 1500 is due at 11.5.
    // A delay of zero or less is due on the next tick, and an interval of zero or less means the
    // notice shows once.
    s.due = _time + (delayMs > 0 ? delayMs / 1000.0 : 0);
    s.interval = intervalMs > 0 ? intervalMs / 1000.0 : 0;
    // A second notification with the same id replaces the first, so an id has at most one entry
    // and cancelling it removes everything under it.
    std::erase_if(_scheduled, [&s](const Scheduled& o) { return o.id == s.id; });
    // Entries are looked at only in Tick, so without a host this one would never come due.
    Host();
    _scheduled.push_back(std::move(s));
  });
  Method("cancelNotification", [this](const Args& a) {
    int id = Arg<int>(a, 0, "cancelNotification");
    std::erase_if(_scheduled, [id](const Scheduled& s) { return s.id == id; });
  });
}

// [SECTION] Answers

std::string DesktopSdk::CommonInfoJson(bool withLateFields) const {
  // Built afresh on each call, so it reflects the current user secret, which is empty for a guest.
  // If the settings name no group, abTest comes from the lowest bit of the first byte of the
  // device id's hash: 0x3f gives "b" and 0x40 gives "a".
  Net_RequesetCommon info;
  info.deSecret = _device.DeviceId();
  info.userSecret = _userSecret;
  info.channel = _settings.channel;
  info.pkgName = _settings.packageName;
  info.vn = _settings.versionName;
  info.vc = _settings.versionCode;
  info.installTime = _device.InstallTime();
  // The experiment group is fixed per device unless the settings name one.
  info.abTest =
      !_settings.abTest.empty() ? _settings.abTest : (platform::Digest::Sha256(_device.DeviceId())[0] & 1 ? "b" : "a");
  // These fields stay at the record's defaults until Tick has sent onIpCallback. The risk id is
  // always 32 characters, the two-letter prefix and 30 hex digits.
  if (withLateFields) {
    info.cityId = _settings.cityId;
    info.provinceId = _settings.provinceId;
    info.planId = _settings.planId;
    // The device risk id: stable per device, and telling nothing about the device id.
    info.shuSecret = "sm" + platform::Digest::Sha256Hex("IQW1 risk id\n" + _device.DeviceId()).substr(0, 30);
  }
  return platform::Json::Write(info);
}

// Reports its outcome through onWeChatLoginSuccess or onWeChatLoginFail, never through a return
// value. In manual mode the answer waits for the sheet; in the other modes it is sent before this
// returns, and only Allow succeeds.
void DesktopSdk::StartLogin(const std::string& loginType) {
  if (loginType != "wechat") {
    platform::Log::Warning(platform::Cat("desktop SDK: login type '", loginType, "' is not supported; only wechat"));
    Send("onWeChatLoginFail", R"({"errCode":-5,"errStr":"unsupported login type"})");
    return;
  }
  if (_loginMode != LoginMode::Manual) return AnswerLogin(_loginMode == LoginMode::Allow);
  // A repeated request while the sheet is open gets no callback of its own; the one answer to the
  // open sheet serves both.
  if (LoginSheet()) {
    platform::Log::Info("desktop SDK: the WeChat sheet is already asking");
    return;
  }
  std::weak_ptr<char> alive = _alive;
  // The sheet can outlive this object, so its callback tests `alive` before using `this`.
  WeChatAuthOverlay* sheet = WeChatAuthOverlay::Show(Host().GetGameObject(), _settings.productName, _settings.nickname,
                                                     [this, alive](bool allowed) {
                                                       if (!alive.expired()) AnswerLogin(allowed);
                                                     });
  if (!sheet) {
    Send("onWeChatLoginFail", R"({"errCode":-1,"errStr":"authorisation sheet missing"})");
    return;
  }
  _loginSheet = platform::Weak<WeChatAuthOverlay>(sheet);
}

void DesktopSdk::AnswerLogin(bool allowed) {
  // Forgotten before any callback goes out, so a login started in response can open a new sheet
  // instead of being told that one is already asking.
  _loginSheet.Reset();
  if (!allowed) {
    // WeChat's own code for a player who said no.
    Send("onWeChatLoginFail", R"({"errCode":-4,"errStr":"用户拒绝授权"})");
    return;
  }
  // Stays empty when there are no keys or when MakeWeChatCode yields nothing. The single check
  // below covers both cases, and the log tells them apart.
  std::string code;
  if (_keys) {
    // The open id is computed from the keys and the device id alone; the nickname and picture are
    // merely carried along in the profile.
    protocol::WeChatProfile profile{protocol::WeChatOpenId(*_keys, _device.DeviceId()), _settings.nickname, _settings.headImage};
    code = protocol::MakeWeChatCode(*_keys, _device.DeviceId(), profile, NowMs() / 1000);
  }
  if (code.empty()) {
    platform::Log::Error(_keys ? "desktop SDK: no WeChat code could be made from the profile in the settings"
                               : "desktop SDK: no WeChat code without keys");
    Send("onWeChatLoginFail", R"({"errCode":-1,"errStr":"no code"})");
    return;
  }
  Send("onWeChatLoginSuccess", code);
}

std::string DesktopSdk::SystemVersion() const {
  // Gives, for example, "desktop Linux" followed by the kernel release, or plain "desktop" if
  // uname fails.
  struct utsname u {};
  if (::uname(&u) != 0) return "desktop";
  return platform::Cat("desktop ", u.sysname, " ", u.release);
}

// Twelve fresh random bytes for each call; the id is not stored, so two requests get different
// ones.
std::string DesktopSdk::NewSessId() const { return "desk-sess-" + Hex(12); }

// [SECTION] Frame tick

void DesktopSdk::Tick(float realSeconds) {
  // Due times are measured on this running total of tick time, not on _clock, so a change of the
  // system time does not move them.
  _time += realSeconds;
  if (_ipDue && _time >= *_ipDue) {
    // The wait is cleared and the late fields are marked as known before the callback goes out, so
    // a getCommonInfo call made in response already gets the full record and starts no second
    // wait.
    _ipDue.reset();
    _lateFieldsKnown = true;
    Send("onIpCallback", CommonInfoJson(true));
  }
  // The index moves on only when an entry stays. After an erase the next entry slides into the
  // same position, and stepping forward would skip it.
  for (size_t i = 0; i < _scheduled.size();) {
    Scheduled& s = _scheduled[i];
    if (_time < s.due) {
      ++i;
      continue;
    }
    // `s` refers into _scheduled and is used again below, so nothing called here may add or remove
    // entries.
    Notice(s.text);
    if (s.interval > 0) {
      // Counted from the old due time rather than from now, so repeats do not drift. An entry
      // fires at most once per tick: due at 10 with interval 5 and _time at 27, it fires now and
      // on the next three ticks, then waits for 30.
      s.due += s.interval;
      ++i;
    } else {
      _scheduled.erase(_scheduled.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

}  // namespace desktop_sdk
