/*
 * Parses JSON form descriptions and builds them into live node trees, then checks that the text
 * properties arrived in the components. Data goes from Templates::Parse to Templates::Instantiate,
 * which creates components by their type name, and the tests then look nodes up by path and read
 * the getters. Problems met while building go to the log, so a Log::Capture has to exist before
 * Instantiate is called. The component registry is shared between tests, so a test that changes it
 * has to put the standard types back.
 */
#include <gtest/gtest.h>

#include "platform/base/Log.h"
#include "platform/ui/BuiltinComponents.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Outline.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Templates.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UiFixture.h"
#include "platform/ui/VerticalLayoutGroup.h"

using namespace platform;

namespace iqtest {
namespace {

class BuiltinComponentsTest : public UiFixture {};

// Every property name the engine's types read, once; a misspelt one would be a warning.
constexpr const char* kTemplate = R"({
  "name": "Form",
  "components": [ { "type": "Canvas", "sortingOrder": 500, "overrideSorting": true },
                  { "type": "CanvasGroup", "alpha": 0.5, "blocksRaycasts": true, "interactable": true,
                    "ignoreParentGroups": false } ],
  "children": [
    { "name": "Ok", "rect": { "size": [200, 80] },
      "components": [
        { "type": "Image", "color": "#ffcc00", "radius": 12, "border": 2, "borderColor": "#000000",
          "imageType": "simple", "fillAmount": 1, "preserveAspect": false, "fillCenter": true,
          "raycastTarget": true, "ellipse": false, "gradient": ["#ffffff", "#000000"],
          "gradientDirection": "vertical", "nativeSize": false },
        { "type": "Button", "target": "Label", "interactable": false, "transition": "tint",
          "normalColor": "#ffffff", "highlightedColor": "#eeeeee", "pressedColor": "#cccccc",
          "selectedColor": "#ffffff", "disabledColor": "#80808080", "colorMultiplier": 1, "fadeDuration": 0 } ],
      "children": [
        { "name": "Label", "components": [
          { "type": "Text", "text": "确定", "fontSize": 30, "bold": true, "alignment": "center",
            "horizontalOverflow": "overflow", "verticalOverflow": "overflow", "lineSpacing": 1.2,
            "richText": false, "bestFit": true, "bestFitMinSize": 12, "color": "#333333" },
          { "type": "Outline", "color": "#ffffff", "distance": 2 },
          { "type": "Shadow", "color": "#00000080", "distance": [1, -2] } ] } ] },
    { "name": "Tabs", "components": [ { "type": "ToggleGroup", "allowSwitchOff": true } ],
      "children": [
        { "name": "A", "components": [ { "type": "Toggle", "isOn": true, "group": "..", "graphic": "Check" } ],
          "children": [ { "name": "Check", "components": [ { "type": "Image" } ] } ] } ] },
    { "name": "Code", "components": [
        { "type": "InputField", "text": "12x", "characterLimit": 6, "contentType": "integer",
          "textComponent": "Text", "placeholder": "Hint", "caretColor": "#ff0000", "caretWidth": 3 } ],
      "children": [ { "name": "Hint", "components": [ { "type": "Text", "text": "请输入" } ] },
                    { "name": "Text", "components": [ { "type": "Text" } ] } ] },
    { "name": "List", "components": [
        { "type": "ScrollRect", "content": "Content", "viewport": ".", "horizontal": false, "vertical": true,
          "movementType": "clamped", "elasticity": 0.2, "inertia": false, "decelerationRate": 0.5,
          "scrollSensitivity": 2 },
        { "type": "RectMask2D", "padding": [1, 2, 3, 4] } ],
      "children": [ { "name": "Content", "components": [
        { "type": "VerticalLayoutGroup", "padding": [1, 2, 3, 4], "spacing": 8, "childAlignment": "upper-center",
          "controlChildWidth": true, "controlChildHeight": false, "forceExpandWidth": true,
          "forceExpandHeight": false },
        { "type": "ContentSizeFitter", "horizontalFit": "unconstrained", "verticalFit": "preferred" } ] } ] },
    { "name": "Grid", "components": [
        { "type": "GridLayoutGroup", "padding": 4, "cellSize": [120, 60], "spacing": [6, 6],
          "startCorner": "upper-left", "startAxis": "horizontal", "childAlignment": "middle-center",
          "constraint": "fixed-columns", "constraintCount": 4 },
        { "type": "HorizontalLayoutGroup" } ] },
    { "name": "Picture", "components": [ { "type": "RawImage", "uvRect": [0, 0, 2, 1] } ] }
  ]
})";

// Builds the whole form once and demands a silent log, then samples properties whose values are
// converted or resolved to other nodes. A property added to an engine type is covered here only
// once kTemplate sets it.
TEST_F(BuiltinComponentsTest, EveryEngineTypeAndPropertyIsKnownToTemplates) {
  auto parsed = Templates::Parse(kTemplate, "test/Form");
  // Fatal on purpose: the parsed value is dereferenced below, which is only valid when parsing
  // succeeded.
  ASSERT_TRUE(parsed) << parsed.error();
  Log::Capture capture;
  GameObject* form = Templates::Instantiate(**parsed, "test/Form", nullptr);
  ASSERT_TRUE(form);
  // Warnings and errors are added together, so one of either kind fails the test, and a captured
  // line is then printed to show the cause.
  EXPECT_EQ(capture.Count(LogLevel::Warning) + capture.Count(LogLevel::Error), 0u)
      << (capture.Lines().empty() ? "" : capture.Lines().front().text);

  // The button sits on Ok, which has an Image of its own, but its "target" names the child Label.
  // The tint therefore has to land on the Text, which is why the colour is read from the label.
  auto* button = form->Find("Ok")->GetComponent<Button>();
  Text* label = form->Find("Ok/Label")->GetComponent<Text>();
  EXPECT_FALSE(button->Interactable());
  EXPECT_EQ(button->TargetGraphic(), label);
  // The template's #80808080 splits into the colour 0x808080 and the alpha byte 0x80, which is 128
  // / 255 or about 0.5. A colorMultiplier of 1 leaves it unchanged. No frame runs between building
  // and this check, so a non-zero fadeDuration in the template would break it.
  EXPECT_EQ(label->TintColor(), Color::FromRgb(0x808080, 128 / 255.f));  // disabled at once (no fade)
  EXPECT_EQ(label->GetText(), "确定");
  EXPECT_EQ(label->Alignment(), TextAnchor::MiddleCenter);
  EXPECT_TRUE(label->BestFit());
  // Outline and Shadow are separate components on the label's node. EffectiveStyle combines them
  // with the text's own style, so their distances show up here and not in a property of Text.
  EXPECT_FLOAT_EQ(label->EffectiveStyle().outline.distance, 2);
  EXPECT_EQ(label->EffectiveStyle().shadow.offset, Vec2(1, -2));

  auto* toggle = form->Find("Tabs/A")->GetComponent<Toggle>();
  // References are paths that start at the node holding the component: ".." leads from Tabs/A up
  // to Tabs, while "Check" is a child of A.
  EXPECT_EQ(toggle->Group(), form->Find("Tabs")->GetComponent<ToggleGroup>());
  EXPECT_EQ(toggle->GraphicWhenOn(), form->Find("Tabs/A/Check")->GetComponent<Image>());
  EXPECT_TRUE(toggle->IsOn());

  auto* field = form->Find("Code")->GetComponent<InputField>();
  // The template asks for "12x", but the content type is integer, so the letter is dropped and
  // "12" remains. The limit of 6 characters plays no part with so short a text.
  EXPECT_EQ(field->GetText(), "12");
  EXPECT_EQ(field->TextComponent(), form->Find("Code/Text")->GetComponent<Text>());
  // The placeholder's Text is switched off as a component because the field already holds "12";
  // its node is still found by path.
  EXPECT_FALSE(form->Find("Code/Hint")->GetComponent<Text>()->Enabled());

  auto* scroll = form->Find("List")->GetComponent<ScrollRect>();
  EXPECT_EQ(scroll->Content(), form->Find("List/Content"));
  // A path of "." means the node itself, so List is both the scroll rect's node and its viewport.
  EXPECT_EQ(scroll->Viewport(), form->Find("List"));
  EXPECT_EQ(scroll->MovementType(), ScrollMovementType::Clamped);
  auto* column = form->Find("List/Content")->GetComponent<VerticalLayoutGroup>();
  // The list in the template and the fields of RectOffset run in different orders. [1, 2, 3, 4]
  // becomes {1, 3, 4, 2}: the first number stays first and the second moves to the end.
  EXPECT_EQ(column->Padding(), (RectOffset{1, 3, 4, 2}));
  auto* grid = form->Find("Grid")->GetComponent<GridLayoutGroup>();
  EXPECT_EQ(grid->Constraint(), GridConstraint::FixedColumnCount);
  EXPECT_EQ(grid->ConstraintCount(), 4);
  // A single number stands for the same padding on four sides, so 4 becomes {4, 4, 4, 4}.
  EXPECT_EQ(grid->Padding(), (RectOffset{4, 4, 4, 4}));
}

// A bad choice costs only that one property: the node and its Text are still created, and the
// alignment keeps the value a new Text has.
TEST_F(BuiltinComponentsTest, AnUnknownChoiceNamesTheChoicesAndKeepsTheDefault) {
  auto parsed = Templates::Parse(
      R"({"name": "T", "components": [{"type": "Text", "alignment": "middle", "text": "x"}]})", "test/Bad");
  ASSERT_TRUE(parsed);
  // The capture starts after parsing has succeeded, so the error below must come from Instantiate,
  // which is where choices are checked.
  Log::Capture capture;
  GameObject* g = Templates::Instantiate(**parsed, "test/Bad", nullptr);
  // The expected text stops after the first choice, so choices can be added further down the list
  // without touching this test.
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "'alignment' is 'middle'; expected upper-left |"));
  EXPECT_EQ(g->GetComponent<Text>()->Alignment(), TextAnchor::UpperLeft);
}

TEST_F(BuiltinComponentsTest, TheGameMayReplaceAnEngineType) {
  // Shows that the name is already taken, so the Register call below replaces a maker instead of
  // adding one.
  EXPECT_TRUE(ComponentRegistry::Has("Button"));
  int made = 0;
  // The maker holds a reference to the local counter, so it must not stay registered once this
  // test returns. The restore on the last line replaces it, and the checks before that are
  // non-fatal so that a failure still gets there.
  ComponentRegistry::Register("Button", [&made](GameObject& node, const TemplateProps&) -> Component* {
    ++made;
    return node.AddComponent<Button>();
  });
  auto parsed = Templates::Parse(R"({"name": "B", "components": [{"type": "Button"}]})", "test/B");
  Templates::Instantiate(**parsed, "test/B", nullptr);
  EXPECT_EQ(made, 1);
  RegisterBuiltinComponents();  // leave the registry as other tests expect
}

}  // namespace
}  // namespace iqtest
