/*
 * Drives an input field with taps, typed text, IME composition and keys, then checks its text, its
 * focus and what it displays. The fixture builds a field with a placeholder and a text component,
 * and records the value-changed and end-edit notifications in two lists. Tests focus the field by
 * a tap or by ActivateInputField before they send text. Each injected event gets a frame of its
 * own, so its effect can be read right after the step. A fake font gives the glyphs known widths,
 * which lets one test predict where pixels fall.
 */
#include "platform/ui/InputField.h"

#include <gmock/gmock.h>

#include "platform/text/TextEngine.h"
#include "platform/text/FakeFont.h"
#include "platform/ui/PointerProbe.h"
#include "platform/ui/Text.h"

using namespace platform;
using ::testing::ElementsAre;

namespace iqtest {
namespace {

class InputFieldTest : public PointerFixture {
protected:
  void SetUp() override {
    PointerFixture::SetUp();
    // The engine has to be in place before the Text components below are created and laid out with
    // it.
    Text::UseEngine(&engine);
    GameObject* g = Box("Phone", canvas, {400, 60});
    field = g->AddComponent<InputField>();
    GameObject* placeholderNode = MakeNode("Placeholder", g, {380, 50});
    placeholder = placeholderNode->AddComponent<Text>();
    placeholder->SetText("请输入");
    field->SetPlaceholder(placeholder);
    GameObject* textNode = MakeNode("Text", g, {380, 50});
    text = textNode->AddComponent<Text>();
    text->SetFontSize(20);
    field->SetTextComponent(text);
    field->OnValueChanged() += [this](const std::string& v) { changes.push_back(v); };
    field->OnEndEdit() += [this](const std::string& v) { ends.push_back(v); };
    // Lays the field out, so that a tap can hit it in the first step of a test.
    Frames(1);
  }
  void TearDown() override {
    // The engine is a member of this fixture and dies with it, so Text must let go of the pointer
    // first.
    Text::UseEngine(nullptr);
    PointerFixture::TearDown();
  }
  void Type(const std::string& s) { Step(InputEvent::Text(s)); }
  // Sends text that is still being composed. It replaces the current composition and leaves the
  // committed text alone, unlike Type.
  void Compose(const std::string& s) {
    InputEvent e;
    e.type = InputEventType::TextEditing;
    e.text = s;
    Step(e);
  }
  void Key(InputKey k) { Step(InputEvent::Key(k)); }

  TextEngine engine{std::make_unique<FakeFont>()};
  InputField* field = nullptr;
  Text* text = nullptr;
  Text* placeholder = nullptr;
  std::vector<std::string> changes;
  std::vector<std::string> ends;
};

TEST_F(InputFieldTest, ATapFocusesTheFieldAndAsksForTextInputAtIt) {
  EXPECT_FALSE(field->IsFocused());
  Tap({});
  EXPECT_TRUE(field->IsFocused());
  EXPECT_TRUE(InputEvents::TextInputRequested());
  EXPECT_EQ(InputEvents::TextInputArea(), field->Rect().WorldRect());
  Tap({0, 400});  // elsewhere: the edit ends
  EXPECT_FALSE(field->IsFocused());
  EXPECT_FALSE(InputEvents::TextInputRequested());
  // Nothing was typed, yet leaving the field still reports the end of the edit, once.
  EXPECT_THAT(ends, ElementsAre(""));
}

TEST_F(InputFieldTest, TypedTextIsCheckedAgainstTheContentTypeAndTheLimit) {
  struct Case {
    InputContentType type;
    int limit;
    std::vector<std::string> typed;
    std::string expected;
  };
  // Input that breaks a rule is trimmed character by character, not refused whole: with a limit of
  // 5, "abc" then "defg" keeps "de" of the second part. For integers, "12a3" gives 123, then "x-4"
  // adds just the 4, because a minus is accepted at the start alone. A limit of 0 means no limit.
  const Case cases[] = {
      {InputContentType::Standard, 5, {"abc", "defg"}, "abcde"},
      {InputContentType::Standard, 3, {"成语答题"}, "成语答"},  // the limit counts characters, not bytes
      {InputContentType::IntegerNumber, 0, {"12a3", "x-4"}, "1234"},
      {InputContentType::IntegerNumber, 0, {"-12", "-"}, "-12"},
      {InputContentType::IntegerNumber, 4, {"98765"}, "9876"},
  };
  for (const Case& c : cases) {
    field->SetText("");
    field->SetContentType(c.type);
    field->SetCharacterLimit(c.limit);
    field->ActivateInputField();
    for (const std::string& s : c.typed) Type(s);
    EXPECT_EQ(field->GetText(), c.expected) << c.expected;
    EXPECT_EQ(text->GetText(), c.expected);
    // The cases share one field, so the edit is ended here and the next case starts a new one.
    field->DeactivateInputField();
  }
}

TEST_F(InputFieldTest, ContentTypeAlsoFiltersTextSetByCode) {
  field->SetContentType(InputContentType::IntegerNumber);
  field->SetText("a1b2");
  EXPECT_EQ(field->GetText(), "12");
}

TEST_F(InputFieldTest, ImeCompositionShowsInPlaceUntilItIsCommitted) {
  field->ActivateInputField();
  Type("a");
  Compose("ni");
  EXPECT_EQ(field->GetText(), "a");
  EXPECT_EQ(field->Composition(), "ni");
  EXPECT_EQ(text->GetText(), "ani");
  Key(InputKey::Backspace);  // the IME's, not the field's
  EXPECT_EQ(field->GetText(), "a");
  Compose("");
  Type("你");
  EXPECT_EQ(field->GetText(), "a你");
  EXPECT_EQ(field->Composition(), "");
  EXPECT_EQ(text->GetText(), "a你");
  // Composing changes what is displayed but raises no value change; the two entries come from the
  // two commits.
  EXPECT_THAT(changes, ElementsAre("a", "a你"));
}

// The font of boxes puts "a" at 0..10 and the composition "ni" at 10..30 from the text's left
// (canvas x 170); the line is 20 tall from the text's top (canvas y 665), the underline 2 under it.
TEST_F(InputFieldTest, TheCompositionIsUnderlinedAndTheCaretFollowsIt) {
  field->ActivateInputField();
  Type("a");
  Compose("ni");
  // Pixel centres, so no sample falls on an edge.
  auto grey = [](Vec2 p) { return ToRgba(Screen::ReadCanvasPixel({p.x + 0.5f, p.y + 0.5f})).r; };
  // The line spans y 645..665, so the underline fills 643..645 and the sample at 644.5 falls
  // inside it. In x, "a" covers 170..180 and "ni" 180..200, which puts the caret at 200.
  EXPECT_NEAR(grey({190, 644}), 51, 3) << "underline (the caret colour)";
  EXPECT_NEAR(grey({190, 640}), 255, 3) << "below the underline";
  EXPECT_NEAR(grey({200, 655}), 51, 3) << "caret after the composition";
  EXPECT_NEAR(grey({175, 644}), 255, 3) << "no underline under the typed text";
}

TEST_F(InputFieldTest, ThePlaceholderShowsOnlyWhileNothingIsTypedOrComposed) {
  EXPECT_TRUE(placeholder->Enabled());
  field->ActivateInputField();
  Compose("ni");
  // The committed text has not changed at this point, so the composition by itself must hide the
  // placeholder.
  EXPECT_FALSE(placeholder->Enabled());
  Compose("");
  EXPECT_TRUE(placeholder->Enabled());
  Type("x");
  EXPECT_FALSE(placeholder->Enabled());
}

TEST_F(InputFieldTest, TheFirstEditReplacesTheTextThenBackspaceDeletesOneCharacter) {
  field->SetText("old");
  field->ActivateInputField();
  // The first input after activation replaces "old" as a whole. Later input goes in at the caret:
  // after Left the caret stands before the remaining character, so "a" lands in front of it.
  Type("新的");
  EXPECT_EQ(field->GetText(), "新的");
  Key(InputKey::Backspace);
  EXPECT_EQ(field->GetText(), "新");
  Key(InputKey::Left);
  Type("a");
  EXPECT_EQ(field->GetText(), "a新");
}

TEST_F(InputFieldTest, BackWhileFocusedEndsTheEditInsteadOfGoingBack) {
  int backs = 0;
  EventSystem::OnBack() += [&backs] { ++backs; };
  Tap({});
  Type("12");
  Key(InputKey::Back);
  EXPECT_FALSE(field->IsFocused());
  // The focused field consumes this Back. Once focus is gone, the next one reaches OnBack.
  EXPECT_EQ(backs, 0);
  EXPECT_THAT(ends, ElementsAre("12"));
  Key(InputKey::Back);
  EXPECT_EQ(backs, 1);
}

TEST_F(InputFieldTest, EnterEndsTheEditOnce) {
  field->ActivateInputField();
  Type("ok");
  Key(InputKey::Enter);
  // The extra frames give a second end-of-edit notification the chance to show up, for instance
  // from the loss of focus.
  Frames(2);
  EXPECT_FALSE(field->IsFocused());
  EXPECT_THAT(ends, ElementsAre("ok"));
}

}  // namespace
}  // namespace iqtest
