/*
 * Checks how a label widget looks up its id in the current language and writes the result to the
 * Text on the same object. Label() builds such an object with a placeholder text and normally runs
 * the frame in which the widget starts; Shown() reads the Text back. The cases then switch
 * language, disable, enable or copy the widget and compare the Text with CurLanguage(), since the
 * widget can follow the language even when it writes no text.
 */
#include "config/Widget_LocalizationTextByID.h"

#include <gtest/gtest.h>

#include <string>

#include "LocalizationFixture.h"
#include "platform/GameObject.h"
#include "platform/base/Log.h"
#include "platform/ui/Text.h"

using platform::GameObject;
using platform::Log;
using platform::LogLevel;
using platform::Text;

namespace configtest {
namespace {

class Widget_LocalizationTextByIDTest : public LocalizationFixture {
protected:
  // A label object: a Text showing "template" and the widget with `id`, started by one frame.
  static Widget_LocalizationTextByID* Label(const std::string& id, bool start = true) {
    GameObject* obj = GameObject::Create("Label_" + id);
    // The placeholder is not a translation of the ids used here, so finding it later means that
    // the widget has not written to the Text.
    obj->AddComponent<Text>()->SetText("template");
    auto* w = obj->AddComponent<Widget_LocalizationTextByID>();
    w->SetId(id);
    // A static helper cannot rely on a fixture object, so it drives the engine directly with one
    // frame of 0.025 s.
    if (start) platform::Engine::Instance().RunFrames(1, 0.025f);
    return w;
  }
  static std::string Shown(const Widget_LocalizationTextByID* w) {
    return w->GetGameObject()->GetComponent<Text>()->GetText();
  }
};

TEST_F(Widget_LocalizationTextByIDTest, StartWritesTheTrimmedIdsTextInTheBootLanguage) {
  Boot();
  struct Case {
    const char* id;
    const char* shown;
  };
  // Covers the three outcomes of a lookup. Surrounding blanks are dropped, including U+3000, which
  // is three bytes in UTF-8 and so is missed by a byte-wise ASCII trim. An unknown id such as
  // Main_Nope shows the word null, while an id of blanks alone shows an empty string and not null.
  const Case cases[] = {
      {"Common_Confirm", "确定"},
      {"  Common_Confirm \t", "确定"},
      {"\u3000Common_Confirm\r\n", "确定"},  // an ideographic space from a Chinese keyboard
      {"Main_Tip", "第一行\n第二行"},
      {"Main_Nope", "null"},
      {"   ", ""},  // nothing left to look up: the label is emptied
  };
  for (const Case& c : cases) {
    Widget_LocalizationTextByID* w = Label(c.id);
    EXPECT_EQ(Shown(w), c.shown) << "'" << c.id << "'";
    EXPECT_EQ(w->CurLanguage(), ELanguage::CN);
    EXPECT_EQ(w->Id(), c.id) << "the template's id itself is kept as written";
  }
}

TEST_F(Widget_LocalizationTextByIDTest, BoldIsAddedOnlyWhenAsked) {
  Boot();
  GameObject* obj = GameObject::Create("Label");
  Text* plain = obj->AddComponent<Text>();
  // The Text is bold before the widget starts, so this label would lose its style if an unset
  // isBold were written as SetBold(false).
  plain->SetBold(true);
  obj->AddComponent<Widget_LocalizationTextByID>()->SetId("Common_Confirm");
  GameObject* obj2 = GameObject::Create("BoldLabel");
  Text* bold = obj2->AddComponent<Text>();
  auto* w = obj2->AddComponent<Widget_LocalizationTextByID>();
  w->SetId("Common_Confirm");
  w->SetIsBold(true);
  Frames(1);
  EXPECT_TRUE(plain->Bold()) << "isBold off leaves the Text's own style";
  EXPECT_TRUE(bold->Bold());
}

TEST_F(Widget_LocalizationTextByIDTest, ALabelDrawnByAnotherRendererIsNeverWritten) {
  Boot();
  for (int flag = 0; flag < 2; ++flag) {
    Widget_LocalizationTextByID* w = Label("Common_Confirm", false);
    (flag == 0 ? w->SetIsMeshText(true) : w->SetIsMeshTextUI(true));
    // Bold is requested as well, so the case proves that neither the text nor the style is touched
    // when one of the two mesh flags is set.
    w->SetIsBold(true);
    Frames(1);
    ChangeLanguage(ELanguage::EN);
    EXPECT_EQ(Shown(w), "template") << flag;
    EXPECT_FALSE(w->GetGameObject()->GetComponent<Text>()->Bold()) << flag;
    // The widget holds no Text even though the object has one, which is why the placeholder
    // survives both the start and the language change.
    EXPECT_EQ(w->TextComponent(), nullptr) << flag;
    EXPECT_EQ(w->CurLanguage(), ELanguage::EN) << "still follows the language";
    // Both rounds share one game, so the language goes back to Chinese; otherwise the second
    // widget would start in English and its switch to EN would change nothing.
    ChangeLanguage(ELanguage::CN);
  }
}

TEST_F(Widget_LocalizationTextByIDTest, AWidgetWithoutTextSaysSoAndStillFollows) {
  Boot();
  AppSetting::isLog = true;
  Log::Capture capture;
  auto* w = GameObject::Create("Bare")->AddComponent<Widget_LocalizationTextByID>();
  w->SetId("Common_Confirm");
  Frames(1);
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "'Bare'"));
  ChangeLanguage(ELanguage::EN);
  EXPECT_EQ(w->CurLanguage(), ELanguage::EN);
}

TEST_F(Widget_LocalizationTextByIDTest, AChangeRewritesEnabledLabelsAndDisabledOnesCatchUpWhenEnabled) {
  Boot();
  Widget_LocalizationTextByID* shown = Label("Common_Confirm");
  Widget_LocalizationTextByID* offWidget = Label("Common_Confirm");
  Widget_LocalizationTextByID* hiddenObject = Label("Main_Tip");
  // There are two ways to go silent: switching off the component alone, or deactivating the whole
  // object. Both must miss the change below and catch up afterwards.
  offWidget->SetEnabled(false);
  hiddenObject->GetGameObject()->SetActive(false);

  ChangeLanguage(ELanguage::EN);
  EXPECT_EQ(Shown(shown), "OK");
  EXPECT_EQ(shown->CurLanguage(), ELanguage::EN);
  EXPECT_EQ(Shown(offWidget), "确定") << "a disabled label does not hear the change";
  EXPECT_EQ(offWidget->CurLanguage(), ELanguage::CN);
  EXPECT_EQ(Shown(hiddenObject), "第一行\n第二行");

  offWidget->SetEnabled(true);
  hiddenObject->GetGameObject()->SetActive(true);
  // Read with no frame in between, so the text must be rewritten during the enabling call itself.
  EXPECT_EQ(Shown(offWidget), "OK");
  EXPECT_EQ(offWidget->CurLanguage(), ELanguage::EN);
  EXPECT_EQ(Shown(hiddenObject), "line 1\nline 2\n");

  ChangeLanguage(ELanguage::CN);
  // One more change after the catch-up shows that all three widgets hear events again, and did not
  // just refresh once.
  for (auto* w : {shown, offWidget, hiddenObject}) EXPECT_EQ(w->CurLanguage(), ELanguage::CN);
  EXPECT_EQ(Shown(offWidget), "确定") << "subscribed again once enabled";
}

TEST_F(Widget_LocalizationTextByIDTest, ALabelEnabledBeforeItStartsWaitsForItsStart) {
  Boot();
  Widget_LocalizationTextByID* w = Label("Common_Confirm", false);
  w->SetEnabled(false);
  // Switching off and on before the first frame must not count as a catch-up: the enabling path
  // may write only after the widget has started, so the placeholder is still there until
  // Frames(1).
  w->SetEnabled(true);
  EXPECT_EQ(Shown(w), "template");
  Frames(1);
  EXPECT_EQ(Shown(w), "确定");
}

TEST_F(Widget_LocalizationTextByIDTest, ACopyStartsAfreshWithTheSameSettings) {
  Boot();
  Widget_LocalizationTextByID* original = Label("Main_Tip");
  original->SetIsBold(true);
  GameObject* copy = platform::GameObject::Instantiate(*original->GetGameObject());
  auto* w = copy->GetComponent<Widget_LocalizationTextByID>();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Id(), "Main_Tip");
  EXPECT_TRUE(w->IsBold());
  // Overwriting the copied text makes the later check meaningful, because the copy would otherwise
  // begin with the Chinese text that the original had already written.
  copy->GetComponent<Text>()->SetText("copied");
  ChangeLanguage(ELanguage::EN);  // the copy starts in this frame, then hears the change
  EXPECT_EQ(w->TextComponent(), copy->GetComponent<Text>()) << "writes its own Text, not the original's";
  EXPECT_EQ(Shown(w), "line 1\nline 2\n");
  // The original is still subscribed, so one change must reach both widgets, each writing to its
  // own Text.
  EXPECT_EQ(Shown(original), "line 1\nline 2\n");
}

}  // namespace
}  // namespace configtest
