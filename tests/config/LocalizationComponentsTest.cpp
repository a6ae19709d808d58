/*
 * Checks that the localization widgets can be built from templates, with every property given and
 * with none. Build turns JSON into a node tree, the test reads the component fields, and after one
 * frame it looks at what the Text and Image beside them show. The language comes from Boot, which
 * the first test calls before it builds anything.
 */
#include "config/LocalizationComponents.h"

#include <gtest/gtest.h>

#include <string>

#include "LocalizationFixture.h"
#include "config/LocalizationSprite.h"
#include "config/Widget_LocalizationTextByID.h"
#include "platform/base/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Templates.h"
#include "platform/ui/Text.h"

using platform::GameObject;
using platform::Log;

namespace configtest {
namespace {

class LocalizationComponentsTest : public LocalizationFixture {
protected:
  void SetUp() override {
    LocalizationFixture::SetUp();
    // Comes before any Build, because templates refer to the widgets by type name.
    LocalizationComponents::Register();
  }
  // Gives null for a text that does not parse, so callers assert on the result before using it.
  static GameObject* Build(const std::string& text) {
    auto node = platform::Templates::Parse(text, "Test");
    if (!node) return nullptr;
    return platform::Templates::Instantiate(**node, "Test", nullptr);
  }
};

TEST_F(LocalizationComponentsTest, TemplatesSetEveryPropertyWithoutWarnings) {
  Boot();
  // The path is pasted into the JSON as it is, so it must not contain a quote or a backslash.
  const std::string sprite = iqtest::TestData("halves.png");
  // Starts after Boot, so lines logged while booting are not counted against the template.
  Log::Capture capture;
  GameObject* root = Build(R"({"name": "Form", "children": [
    {"name": "Label", "components": [{"type": "Text", "text": "x"},
      {"type": "Widget_LocalizationTextByID", "id": " Common_Confirm ", "isBold": true, "isMeshText": false,
       "isMeshTextUI": false, "cnFont": "Font/cn", "enFont": "Font/en"}]},
    {"name": "Title", "rect": {"size": [50, 50]}, "components": [{"type": "Image"},
      {"type": "LocalizationSprite", "cnSprite": ")" + sprite +
                           R"(", "enSprite": "UI/none", "setNativeSize": false}]}]})");
  ASSERT_TRUE(root);
  // The message is built only when the check fails, so front() is never called on an empty list.
  EXPECT_TRUE(capture.Lines().empty()) << capture.Lines().front().text;

  auto* w = root->Find("Label")->GetComponent<Widget_LocalizationTextByID>();
  ASSERT_NE(w, nullptr);
  // The id is stored with its spaces. They are ignored when the text is looked up, as the label
  // still shows the Chinese text below.
  EXPECT_EQ(w->Id(), " Common_Confirm ");
  EXPECT_TRUE(w->IsBold());
  EXPECT_FALSE(w->IsMeshText() || w->IsMeshTextUI());
  EXPECT_EQ(w->cnFontPath, "Font/cn");
  EXPECT_EQ(w->enFontPath, "Font/en");
  auto* s = root->Find("Title")->GetComponent<LocalizationSprite>();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->cnSprite, sprite);
  EXPECT_EQ(s->enSprite, "UI/none");
  EXPECT_FALSE(s->setNativeSize);

  // The checks on the visible text and sprite wait for a frame, in which the widgets can start.
  Frames(1);
  EXPECT_EQ(root->Find("Label")->GetComponent<platform::Text>()->GetText(), "确定");
  // The language is Chinese, so the image takes cnSprite and not "UI/none".
  EXPECT_EQ(root->Find("Title")->GetComponent<platform::Image>()->SpriteSource(), sprite);
}

TEST_F(LocalizationComponentsTest, LeftOutPropertiesTakeTheirDefaults) {
  GameObject* root = Build(R"({"name": "Bare", "components": [{"type": "Text"},
    {"type": "Widget_LocalizationTextByID"}, {"type": "LocalizationSprite"}]})");
  ASSERT_TRUE(root);
  auto* w = root->GetComponent<Widget_LocalizationTextByID>();
  EXPECT_EQ(w->Id(), "");
  EXPECT_FALSE(w->IsBold() || w->IsMeshText() || w->IsMeshTextUI());
  auto* s = root->GetComponent<LocalizationSprite>();
  EXPECT_TRUE(s->cnSprite.empty() && s->enSprite.empty());
  // This flag is on by default, unlike the three above. The full template therefore sets it to
  // false, where a property that was not read would show.
  EXPECT_TRUE(s->setNativeSize);
}

}  // namespace
}  // namespace configtest
