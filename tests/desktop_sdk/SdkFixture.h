#pragma once
// A desktop SDK in a scratch data folder over a fresh engine with a headless screen, and what the
// game object "GL_SDK" received from it, message by message. Time on the SDK's clock is fixed
// until a test moves it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "desktop_sdk/DesktopSdk.h"
#include "platform/EngineServices.h"
#include "platform/GameObject.h"
#include "platform/JavaBridge.h"
#include "platform/base/Json.h"
#include "platform/base/Log.h"
#include "platform/driver/TestDriver.h"
#include "platform/render/Screen.h"
#include "platform/text/FakeFont.h"
#include "platform/text/TextEngine.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIDriver.h"
#include "support/EngineFixture.h"
#include "support/ScratchDir.h"

namespace sdktest {

struct Message {
  std::string method;
  std::string text;
};

// Stands where the game's GL_SDK would: takes every message sent to "GL_SDK".
class Inbox : public platform::Component {
public:
  explicit Inbox(std::vector<Message>* out) : _out(out) {}
  bool ReceiveMessage(const std::string& method, const std::string& text) override {
    _out->push_back({method, text});
    return true;
  }

private:
  std::vector<Message>* _out;
};

class SdkFixture : public iqtest::EngineFixture {
protected:
  static constexpr std::int64_t kNowMs = 1717200000123;
  static constexpr const char* kClass = "com.idiomquiz.sdk.NativeSDK";

  void SetUp() override {
    platform::JavaBridge::ClearForTests();
    EngineFixture::SetUp();
    platform::EventSystem::Reset();
    platform::TestDriver::SetHooks({});
    platform::UIDriver::Install();
    platform::InstallAssetResolvers();
    platform::Text::UseEngine(&textEngine);
    platform::ScreenOptions screen;
    screen.mode = platform::ScreenMode::Headless;
    screen.renderOnDemand = true;  // taps need the layout, not pixels
    ASSERT_TRUE(platform::Screen::Open(screen));
    platform::GameObject::Create("GL_SDK")->AddComponent<Inbox>(&inbox);
  }
  void TearDown() override {
    sdk.reset();
    EngineFixture::TearDown();
    platform::Screen::Close();
    platform::Text::UseEngine(nullptr);
    platform::EventSystem::Reset();
    platform::TestDriver::SetHooks({});
    platform::JavaBridge::ClearForTests();
  }

  // An SDK over `settings` in the scratch folder (or `folder`), registered behind the bridge.
  desktop_sdk::DesktopSdk& Start(desktop_sdk::SdkSettings settings = Instant(), const std::string& folder = {}) {
    sdk.reset();
    sdk = std::make_shared<desktop_sdk::DesktopSdk>(kClass, std::move(settings), folder.empty() ? dir.Path() : folder,
                                                    [this] { return nowMs; });
    platform::JavaBridge::RegisterClass(kClass, sdk);
    sdk->Call("setContext", {});
    return *sdk;
  }
  // Settings for unattended tests: ads and logins answer at once, fixed eCPM.
  static desktop_sdk::SdkSettings Instant() {
    desktop_sdk::SdkSettings s;
    s.adMode = "instant";
    s.loginMode = "allow";
    s.adEcpmMin = s.adEcpmMax = 3001;
    return s;
  }
  static desktop_sdk::SdkSettings Manual() {
    desktop_sdk::SdkSettings s = Instant();
    s.adMode = "manual";
    s.loginMode = "manual";
    return s;
  }

  platform::JavaValue Call(const std::string& method, const std::vector<platform::JavaArg>& args = {}) {
    return sdk->Call(method, args);
  }
  // The messages delivered so far, emptied.
  std::vector<Message> Take() {
    std::vector<Message> out = std::move(inbox);
    inbox.clear();
    return out;
  }
  // The names of the messages delivered so far, emptied.
  std::vector<std::string> TakeNames() {
    std::vector<std::string> names;
    for (const Message& m : Take()) names.push_back(m.method);
    return names;
  }
  // Frames covering `seconds` of real time at 1/40 s each.
  void Seconds(float seconds) { Frames(static_cast<int>(seconds * 40 + 0.5f)); }

  template <class T>
  static T Read(const std::string& json) {
    T value;
    EXPECT_TRUE(platform::Json::Read(json, value)) << json;
    return value;
  }

  ScratchDir dir;
  std::int64_t nowMs = kNowMs;
  std::vector<Message> inbox;
  std::shared_ptr<desktop_sdk::DesktopSdk> sdk;
  platform::TextEngine textEngine{std::make_unique<iqtest::FakeFont>()};
  platform::Log::Capture log;  // the SDK's info lines stay out of the test output
};

}  // namespace sdktest
