#include "SUIFW/UI_HintMessage.h"

#include "SUIFW/FormsFixture.h"
#include "config/AppSetting.h"
#include "platform/base/Log.h"
#include "platform/Time.h"
#include "platform/ui/Canvas.h"

using formstest::FormsFixture;
using platform::Log;
using SUIFW::UI_HintMessage;
using Texts = std::vector<std::string>;

namespace {

class UI_HintMessageTest : public FormsFixture {
protected:
  void SetUp() override {
    FormsFixture::SetUp();
    // A toast whose canvas starts at order 0, so the order it shows at is the toast's doing.
    WriteAsset("SUIFW/Prefab/Common/HintMessage.json", R"({"name": "HintMessage", "components": [
        {"type": "Canvas", "overrideSorting": true, "sortingOrder": 0},
        {"type": "Animation", "clips": [{"name": "HintMessage", "length": 1, "curves": [
          {"path": "", "property": "alpha", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]}]}]}],
      "children": [{"name": "Label", "components": [{"type": "Text"}]}]})");
    Boot();
    _wasLogging = AppSetting::isLog;
    AppSetting::isLog = true;
  }
  void TearDown() override {
    AppSetting::isLog = _wasLogging;
    platform::Time::SetTimeScale(1);
    FormsFixture::TearDown();
  }
  static UI_HintMessage& Hint() { return UI_HintMessage::_(); }
  static bool OnScreen() { return Hint().GetGameObject()->ActiveSelf(); }
  static Texts Queued() { return {Hint().Queue().begin(), Hint().Queue().end()}; }

  bool _wasLogging = false;
};

TEST_F(UI_HintMessageTest, ToastsShowOneAtATimeInArrivalOrderForOneSecondOfRealTimeEach) {
  platform::Time::SetTimeScale(0.25f);  // a slowed game still times its toasts in real seconds
  Hint().ShowMessage("甲");
  Hint().ShowMessage(nullptr, "乙");
  EXPECT_TRUE(OnScreen());
  EXPECT_EQ(Hint().ShownText(), "甲");
  EXPECT_EQ(Hint().GetGameObject()->Parent(), M().GetGameObject());  // with the form manager
  // Above every pop-up, below the Topside layer.
  EXPECT_EQ(Hint().GetGameObject()->GetComponent<platform::Canvas>()->SortingOrder(), 700);

  Step(38);
  EXPECT_EQ(Hint().ShownText(), "甲");
  Step(3);
  EXPECT_EQ(Hint().ShownText(), "乙");
  EXPECT_EQ(Queued(), (Texts{"乙"}));
  Step(41);
  EXPECT_FALSE(OnScreen());
  EXPECT_TRUE(Queued().empty());
}

TEST_F(UI_HintMessageTest, ATextAlreadyWaitingIsDroppedAndOneAloneOnScreenStartsAgain) {
  Log::Capture capture;
  Hint().ShowMessage("甲");
  Hint().ShowMessage("乙");
  Hint().ShowMessage("乙");
  Hint().ShowMessage("甲");  // the one on screen, with another waiting: dropped too
  EXPECT_EQ(Queued(), (Texts{"甲", "乙"}));
  EXPECT_TRUE(capture.Contains(platform::LogLevel::Warning, "存储队列出现重复添加情况，重复元素：乙，请检查。"));
  Step(41);
  EXPECT_EQ(Hint().ShownText(), "乙");

  // Alone on screen: the same text again shows that toast anew, for a whole second from now.
  Step(30);
  Hint().ShowMessage("乙");
  EXPECT_EQ(Queued(), (Texts{"乙"}));
  Step(30);
  EXPECT_TRUE(OnScreen());
  EXPECT_EQ(Hint().ShownText(), "乙");
  Step(12);
  EXPECT_FALSE(OnScreen());
  EXPECT_TRUE(Queued().empty());
}

}  // namespace
