/*
 * Registers script verbs that drive a running SDK. Three of them go through Call with a method
 * name, the same table that answers the game, while the two mode verbs set the mode on the object
 * directly. Each handler is wrapped by Verb, which finds the SDK again at every use and turns its
 * absence into a script error.
 */
#include "desktop_sdk/SdkScriptVerbs.h"

#include "desktop_sdk/DesktopSdk.h"
#include "platform/driver/TestDriver.h"

namespace desktop_sdk {

using platform::Result;
using platform::ScriptCommand;
using platform::TestScript;

namespace {

using Action = std::function<Result<void>(DesktopSdk&, const ScriptCommand&)>;

// Wraps an action so that it runs only while the SDK exists. The closure keeps a weak pointer, so
// a registered verb does not prolong the SDK's life; the lock taken inside holds it just until the
// action returns.
TestScript::Verb Verb(int args, std::string usage, std::weak_ptr<DesktopSdk> weak, Action action,
                      bool lastTakesRest = false) {
  return {args, std::move(usage),
          [weak = std::move(weak), action = std::move(action)](const ScriptCommand& c) -> Result<void> {
            std::shared_ptr<DesktopSdk> sdk = weak.lock();
            if (!sdk) return platform::Error{"the desktop SDK is not running"};
            return action(*sdk, c);
          },
          lastTakesRest};
}

}  // namespace

void SdkScriptVerbs::Register(const std::shared_ptr<DesktopSdk>& sdk) {
  std::weak_ptr<DesktopSdk> weak = sdk;
  // The count of 1 declared here is what the handler's c.args[0] rests on; keep the two in step
  // when changing a verb.
  TestScript::RegisterVerb("sdk-ad", Verb(1, "sdk-ad SITE", weak, [](DesktopSdk& s, const ScriptCommand& c) {
                             s.Call("displayAd", {c.args[0]});
                             return Result<void>{};
                           }));
  TestScript::RegisterVerb("sdk-login", Verb(0, "sdk-login", weak, [](DesktopSdk& s, const ScriptCommand&) {
                             s.Call("login", {"wechat"});
                             return Result<void>{};
                           }));
  TestScript::RegisterVerb(
      "sdk-ad-mode", Verb(1, "sdk-ad-mode manual|instant|fail", weak, [](DesktopSdk& s, const ScriptCommand& c) {
        // Words are compared with to_string, so the spelling accepted here and in the settings is
        // the same. An unknown word returns an error and leaves the mode as it was.
        for (AdMode m : {AdMode::Manual, AdMode::Instant, AdMode::Fail})
          if (c.args[0] == to_string(m)) {
            s.Ads().SetMode(m);
            return Result<void>{};
          }
        return Result<void>{platform::Error{"sdk-ad-mode takes manual, instant or fail, not '" + c.args[0] + "'"}};
      }));
  TestScript::RegisterVerb(
      "sdk-login-mode", Verb(1, "sdk-login-mode manual|allow|deny", weak, [](DesktopSdk& s, const ScriptCommand& c) {
        for (LoginMode m : {LoginMode::Manual, LoginMode::Allow, LoginMode::Deny})
          if (c.args[0] == to_string(m)) {
            s.SetLoginMode(m);
            return Result<void>{};
          }
        return Result<void>{platform::Error{"sdk-login-mode takes manual, allow or deny, not '" + c.args[0] + "'"}};
      }));
  // The one verb that passes true for lastTakesRest, as its argument is free text and not a single
  // word.
  TestScript::RegisterVerb("sdk-notice", Verb(
                                             1, "sdk-notice TEXT", weak,
                                             [](DesktopSdk& s, const ScriptCommand& c) {
                                               s.Call("showToastDialog", {c.args[0]});
                                               return Result<void>{};
                                             },
                                             true));
}

}  // namespace desktop_sdk
