/*
 * Builds widgets from JSON templates and checks that each property in the text arrives in the
 * component that reads it. Components are registered in SetUp, a template goes through Build, and
 * the test then finds nodes by path and compares component state with the values in the text. The
 * log is part of the result: a good template must write nothing, while a bad one must name the
 * property at fault and fall back.
 */
#include "SUIFW/WidgetComponents.h"

#include <gtest/gtest.h>

#include <string>

#include "SUIFW/CanvasMask.h"
#include "SUIFW/Helps/ImgUV.h"
#include "SUIFW/LevelItem.h"
#include "SUIFW/NameMask.h"
#include "SUIFW/ParticleMask.h"
#include "SUIFW/ScrollViweCenterOnChild.h"
#include "SUIFW/SlideList.h"
#include "SUIFW/UI_Button.h"
#include "SUIFW/UI_ImageChangeColor.h"
#include "SUIFW/UI_NumberImage.h"
#include "SUIFW/UI_TextChangeColor.h"
#include "platform/base/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Templates.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFixture.h"

using namespace platform;

namespace iqtest {
namespace {

class WidgetComponentsTest : public UiFixture {
protected:
  void SetUp() override {
    UiFixture::SetUp();
    // A template names its components by type string, so the types are registered before a test
    // builds one.
    WidgetComponents::Register();
  }
  // Gives null when the text does not parse, after reporting the parse error, so callers assert on
  // the result. The check here is an EXPECT because an ASSERT cannot be used in a function that
  // returns a value.
  static GameObject* Build(const std::string& text) {
    auto node = Templates::Parse(text, "Test");
    EXPECT_TRUE(node) << node.error();
    return node ? Templates::Instantiate(**node, "Test", nullptr) : nullptr;
  }
};

// The search goes on behind the inserted text, so a `with` that contains `what` is not replaced
// again. `what` must not be empty: an empty string matches at every position and the loop would
// not end.
std::string Replace(std::string text, const std::string& what, const std::string& with) {
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}

// Every property name the widgets read, once; a misspelt one would be a warning.
constexpr const char* kTemplate = R"({
  "name": "Form", "components": [ { "type": "Canvas" } ],
  "children": [
    { "name": "BtnOk", "rect": { "size": [200, 80] },
      "components": [
        { "type": "Image" },
        { "type": "Animation", "clips": [ { "name": "ok_idle", "length": 1, "wrap": "loop", "curves": [] } ] },
        { "type": "UI_Button", "interactable": false, "target": ".", "transition": "tint",
          "normalColor": "#ffffff", "highlightedColor": "#eeeeee", "pressedColor": "#cccccc",
          "selectedColor": "#ffffff", "disabledColor": "#80808080", "colorMultiplier": 1, "fadeDuration": 0,
          "playIdle": false } ],
      "children": [
        { "name": "Label", "components": [
          { "type": "Text", "text": "OK" },
          { "type": "UI_TextChangeColor", "enableTextColor": "#ffffff", "enableOutlineColor": "#ff0000",
            "enableShadowColor": "#00000080", "disableTextColor": "#888888", "disableOutlineColor": "#444444",
            "disableShadowColor": "#00000040" } ] },
        { "name": "Icon", "components": [
          { "type": "Image" },
          { "type": "UI_ImageChangeColor", "enableSprite": "@SPRITE@", "disableSprite": "@SPRITE@" },
          { "type": "CanvasMask" } ] } ] },
    { "name": "Pool", "components": [
        { "type": "UI_NumberImage", "root": "Digits", "pointSprite": "@SPRITE@", "monetarySprite": "@SPRITE@",
          "sprites": ["@SPRITE@", "@SPRITE@", "@SPRITE@", "@SPRITE@", "@SPRITE@",
                      "@SPRITE@", "@SPRITE@", "@SPRITE@", "@SPRITE@", "@SPRITE@"] } ],
      "children": [ { "name": "Spare" }, { "name": "Digits" } ] },
    { "name": "Frame", "rect": { "size": [300, 200] } },
    { "name": "Fx", "components": [
        { "type": "ParticleMask", "rect": "../Frame", "isStart": true, "isEnable": false, "isDelay": true,
          "delayTime": 0.3, "isAbsolutePosition": true } ] },
    { "name": "Band", "components": [ { "type": "ImgUV", "playSpeed": 0.3 } ],
      "children": [ { "name": "Strip", "children": [ { "name": "Mask", "components": [ { "type": "NameMask" } ] } ] } ] },
    { "name": "Levels", "rect": { "size": [400, 500] },
      "components": [ { "type": "ScrollRect", "content": "Viewport/Content", "horizontal": false } ],
      "children": [ { "name": "Viewport", "rect": { "anchor": "stretch" }, "children": [
        { "name": "Content", "components": [
            { "type": "SlideList", "item": "Row", "dir": "vertical", "count": 3, "itemInterval": 10 } ],
          "children": [ { "name": "Row", "rect": { "size": [400, 100] }, "components": [ { "type": "LevelItem" } ],
            "children": [ { "name": "LevelCount", "components": [ { "type": "Text" } ] } ] } ] } ] } ] },
    { "name": "Pager", "components": [ { "type": "ScrollRect" }, { "type": "ScrollViweCenterOnChild", "centerDur": 0.3 } ] }
  ]
})";

TEST_F(WidgetComponentsTest, EveryPropertyReachesItsWidget) {
  // Capturing starts before the build, since warnings about properties are written while the
  // template is read and instantiated.
  Log::Capture capture;
  // Every sprite property points at the same image file. The test therefore shows that sprites
  // were loaded, not which one went to which property.
  GameObject* form = Build(Replace(kTemplate, "@SPRITE@", TestData("halves.png")));
  ASSERT_TRUE(form);
  // Each captured line becomes a failure of its own, so one run names all the properties that were
  // not accepted.
  for (const LogLine& line : capture.Lines()) ADD_FAILURE() << line.text;

  auto* button = form->Find("BtnOk")->GetComponent<SUIFW::UI_Button>();
  ASSERT_TRUE(button);
  EXPECT_FALSE(button->Interactable());
  EXPECT_FALSE(button->PlayIdle());
  // The last two hex digits are the alpha: "#80808080" is grey 0x808080 with alpha 0x80 = 128, so
  // 128 / 255, about 0.5.
  EXPECT_EQ(button->Colors().disabled, Color::FromRgb(0x808080, 128 / 255.f));
  // The template gives the button no state names; "ok_idle" is the name of the clip on the
  // Animation beside it.
  EXPECT_EQ(button->StateName("idle"), "ok_idle");

  auto* look = form->Find("BtnOk/Label")->GetComponent<SUIFW::UI_TextChangeColor>();
  ASSERT_TRUE(look->EnableInfo() && look->DisableInfo());
  EXPECT_EQ(look->EnableInfo()->outlineColor, Color::FromRgb(0xff0000));
  // "#00000040" is black with alpha 0x40 = 64, so 64 / 255, about 0.25.
  EXPECT_EQ(look->DisableInfo()->shadowColor, Color::FromRgb(0, 64 / 255.f));
  // The disabled button already gave its label the disabled look.
  EXPECT_EQ(form->Find("BtnOk/Label")->GetComponent<Text>()->GetColor(), Color::FromRgb(0x888888));

  GameObject* icon = form->Find("BtnOk/Icon");
  EXPECT_TRUE(icon->GetComponent<SUIFW::UI_ImageChangeColor>()->EnableSprite());
  EXPECT_TRUE(icon->GetComponent<SUIFW::UI_ImageChangeColor>()->DisableSprite());
  // No property sets the material, so it must have been made by the time the template is
  // instantiated.
  EXPECT_TRUE(icon->GetComponent<CanvasMask>()->mat);

  auto* number = form->Find("Pool")->GetComponent<UI_NumberImage>();
  number->Init(true);
  EXPECT_EQ(number->Root(), form->Find("Pool/Digits"));  // named, not the first child
  number->SetNumber(1.5f);
  // 1.5 with the unit gives four images: 1, the point, 5 and the monetary sign.
  EXPECT_EQ(number->Images().size(), 4u);
  for (Image* img : number->Images()) EXPECT_TRUE(img->GetSprite());

  auto* mask = form->Find("Fx")->GetComponent<ParticleMask>();
  // "../Frame" is resolved from the node that carries the component: up from Fx to Form, then down
  // to Frame.
  EXPECT_EQ(mask->RectTrans(), form->Find("Frame"));
  EXPECT_TRUE(mask->isStart);
  EXPECT_FALSE(mask->isEnable);
  EXPECT_TRUE(mask->isDelay);
  EXPECT_FLOAT_EQ(mask->delayTime, 0.3f);
  EXPECT_TRUE(mask->_isAbsolutePosition);

  EXPECT_FLOAT_EQ(form->Find("Band")->GetComponent<SUIFW::Helps::ImgUV>()->PlaySpeed(), 0.3f);
  // NameMask takes no properties here, so finding the component shows that its type is registered.
  EXPECT_TRUE(form->Find("Band/Strip/Mask")->GetComponent<NameMask>());

  auto* list = form->Find("Levels/Viewport/Content")->GetComponent<SlideList>();
  EXPECT_EQ(list->mCount, 3u);
  EXPECT_FLOAT_EQ(list->mItemInterval, 10);
  EXPECT_EQ(list->Rows().size(), 3u);  // built when it woke, from the template's row
  // The list is vertical, so the step is the row's height plus the gap: 100 + 10 = 110. The row's
  // width of 400 plays no part.
  EXPECT_FLOAT_EQ(list->Interval(), 110);

  EXPECT_FLOAT_EQ(form->Find("Pager")->GetComponent<ScrollViweCenterOnChild>()->centerDur, 0.3f);
}

TEST_F(WidgetComponentsTest, BadValuesAreNamedAndFallBack) {
  Log::Capture capture;
  // Three faults in one template: a sprite list of the wrong length, a direction that is not
  // accepted and a negative count. The form must still be built, so one bad value does not cost
  // the whole screen.
  GameObject* form = Build(R"({ "name": "Form", "components": [
      { "type": "UI_NumberImage", "sprites": [] },
      { "type": "SlideList", "dir": "horizontal", "count": -2 } ] })");
  ASSERT_TRUE(form);
  // The lines are joined before searching, so the checks depend neither on their order nor on
  // which component logged first, and a failure prints the whole log.
  std::string all;
  for (const LogLine& line : capture.Lines()) all += line.text + "\n";
  EXPECT_NE(all.find("'sprites' should list 10 sprites"), std::string::npos) << all;
  EXPECT_NE(all.find("'dir' is 'horizontal'"), std::string::npos) << all;
  EXPECT_NE(all.find("'count' should not be negative"), std::string::npos) << all;
  // A count of -2 falls back to 0, not to 2.
  EXPECT_EQ(form->GetComponent<SlideList>()->mCount, 0u);
}

}  // namespace
}  // namespace iqtest
