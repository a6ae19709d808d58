#pragma once
// A fake SDK registered through the Java-bridge seam under the SDK's entry-class name: it records
// every method the game calls, in order, and answers with nothing unless a test sets an answer.
// Tests see what the game asks of the SDK here, and speak as the SDK with FromSdk.

#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/JavaBridge.h"
#include "platform/MethodTable.h"
#include "sdk/GL_SDK.h"

namespace sdktest {

struct JavaCall {
  std::string method;
  std::vector<platform::JavaValue> args;
  bool isStatic = false;
  bool operator==(const JavaCall&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const JavaCall& c) {
  out << (c.isStatic ? "static " : "") << c.method << "(";
  for (const platform::JavaValue& a : c.args) out << a.ToDebugString() << ";";
  return out << ")";
}

class RecordingSdk {
public:
  using Answer = std::function<platform::JavaValue(const std::vector<platform::JavaArg>&)>;

  RecordingSdk() : table(std::make_shared<platform::MethodTable>(GL_SDK::EntryClassName)) {
    for (const char* name :
         {"setContext", "getAuthorization", "getHttpBody", "getResponseBody", "setRequestTarget", "getSessId",
          "getCommonInfo", "appVersion", "getDeviceGAID", "getProductName", "Company", "getSystemVersion",
          "setUserSecret", "login", "GameClear", "adAvailable", "displayAd", "closeNativeAd", "closeBannerAd",
          "enterScene", "showToastDialog", "showFloatingRewardMsg", "onHideSplash", "requestAdPermissions",
          "logEvent", "sdk_APPEvaluate", "closeWithDrawDialog", "checkCalendarPermission",
          "requestCalendarPermission", "joinQQGroup", "weChatShareBG", "weChatShare", "installApk",
          "setNotification", "cancelNotification"}) {
      table->Method(name, [this, name = std::string(name)](const std::vector<platform::JavaArg>& args) {
        calls.push_back({name, args, false});
        auto it = answers.find(name);
        return it == answers.end() ? platform::JavaValue() : it->second(args);
      });
    }
    for (const char* name : {"getInstance", "runShake"})
      table->StaticMethod(name, [this, name = std::string(name)](const std::vector<platform::JavaArg>& args) {
        calls.push_back({name, args, true});
      });
  }
  void Register() { platform::JavaBridge::RegisterClass(table->ClassName(), table); }

  // The calls of one method, in order.
  std::vector<JavaCall> CallsOf(const std::string& method) const {
    std::vector<JavaCall> out;
    for (const JavaCall& c : calls)
      if (c.method == method) out.push_back(c);
    return out;
  }
  // The first argument of each call of `method` (the site of "displayAd", ...), as text.
  std::vector<std::string> FirstArgsOf(const std::string& method) const { return ArgsOf(method, 0); }
  // The event ids "logEvent" received (its second argument; the first is the empty name).
  std::vector<std::string> LoggedEvents() const { return ArgsOf("logEvent", 1); }
  // The methods called, in order.
  std::vector<std::string> Methods() const {
    std::vector<std::string> out;
    for (const JavaCall& c : calls) out.push_back(c.method);
    return out;
  }

  std::shared_ptr<platform::MethodTable> table;
  std::vector<JavaCall> calls;
  std::map<std::string, Answer> answers;

private:
  std::vector<std::string> ArgsOf(const std::string& method, size_t index) const {
    std::vector<std::string> out;
    for (const JavaCall& c : calls)
      if (c.method == method) out.push_back(platform::JavaValue::At(c.args, index).AsString());
    return out;
  }
};

// Sends a message from the SDK to the bridge object, as Java would, and runs the frame that
// delivers it.
inline void FromSdk(const std::string& method, const std::string& text) {
  platform::JavaBridge::SendMessage("GL_SDK", method, text);
  platform::Engine::Instance().RunFrames(1, 0.025f);
}

}  // namespace sdktest
