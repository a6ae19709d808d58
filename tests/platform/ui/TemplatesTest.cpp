/*
 * Checks how JSON templates become trees of game objects, and that faulty content is logged and
 * skipped instead of stopping the build. The fixture points the asset loader at a scratch folder,
 * registers a component that records its own setup and loads a small theme; the template tests
 * then write files with Write and instantiate them by path, without the .json ending. Asset root,
 * template cache, registry and theme are static state shared between tests, so SetUp establishes
 * them before a body runs. A log capture has to exist before the Instantiate call whose messages
 * it counts. The closing test exercises colour parsing by itself, without the fixture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/AssetLoader.h"
#include "platform/base/Json.h"
#include "platform/base/Log.h"
#include "platform/render/SpriteLoader.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/Templates.h"
#include "platform/ui/Theme.h"
#include "support/EngineFixture.h"
#include "support/ScratchDir.h"

using namespace platform;

namespace {

// A component that records what it was configured with and what it saw in Awake.
struct Badge : Component {
  Color color;
  float radius = 0;
  std::string label;
  // Judged by the label alone: a Badge whose template gives no label reads as not configured, even
  // if its colour or radius was set.
  bool configuredBeforeAwake = false;
  size_t childrenSeenInAwake = 0;
  void Awake() override {
    configuredBeforeAwake = !label.empty();
    childrenSeenInAwake = GetGameObject()->ChildCount();
  }
};

class TemplatesTest : public iqtest::EngineFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    root = scratch.Path();
    std::filesystem::create_directories(root / "UI");
    AssetLoader::SetRoot(root.string());
    Templates::ClearCache();
    // The names read here are the properties a template can give a Badge. Another name, such as
    // "colour" in a later test, is expected to bring a warning instead of being ignored silently.
    ComponentRegistry::Register<Badge>("Badge", [](Badge& b, const TemplateProps& p) {
      b.color = p.ColorValue("color");
      b.radius = p.Number("radius");
      b.label = p.String("label");
    });
    // An ASSERT that fails in SetUp keeps the test body from running, so no test goes on with
    // "$primary" or "$card" unresolved.
    ASSERT_TRUE(Theme::LoadFromText(R"({"colors":{"primary":"#ff8000"},"radii":{"card":24},"fontSizes":{"body":28}})",
                                    "test theme"));
  }
  void TearDown() override {
    Theme::Clear();
    AssetLoader::ResetForTests();
    EngineFixture::TearDown();
  }
  // Takes a path relative to the scratch root. The parent folders are made first because ofstream
  // does not create them and would fail without a word. The stream is a temporary, closed at the
  // end of the statement, so the text is on disk before the caller instantiates it.
  void Write(const std::string& rel, const std::string& text) {
    std::filesystem::create_directories((root / rel).parent_path());
    std::ofstream(root / rel) << text;
  }
  ScratchDir scratch;
  std::filesystem::path root;
};

TEST_F(TemplatesTest, BuildsTreeWithThemedPropertiesSetBeforeAwake) {
  Write("UI/Card.json", R"({
    "name": "Card", "rect": {"anchor": "stretch", "offsets": [10, 20, 30, 40]},
    "components": [{"type": "Badge", "color": "$primary", "radius": "$card", "label": "成语"}],
    "children": [
      {"name": "Title", "tag": "TitleTag", "rect": {"anchor": "top", "pos": [0, -10], "size": [200, 50]}},
      {"name": "Hidden", "active": false}
    ]})");
  GameObject* card = Templates::Instantiate("UI/Card");
  ASSERT_NE(card, nullptr);
  auto* badge = card->GetComponent<Badge>();
  ASSERT_NE(badge, nullptr);
  EXPECT_TRUE(badge->configuredBeforeAwake);
  // Both children count, including "Hidden", which is inactive.
  EXPECT_EQ(badge->childrenSeenInAwake, 2u) << "Awake sees the whole tree";
  // "$primary" stands for #ff8000: red 0xff gives 1, green 0x80 is 128 of 255, blue is 0, and
  // alpha is 1 when the text has no fourth pair.
  EXPECT_EQ(badge->color, (Color{1, 128 / 255.f, 0, 1}));
  EXPECT_EQ(badge->radius, 24);
  EXPECT_TRUE(card->ActiveSelf());
  EXPECT_FALSE(card->Find("Hidden")->ActiveSelf());
  EXPECT_EQ(card->Find("Title")->Tag(), "TitleTag");
  const RectTransform& r = card->Rect();
  EXPECT_EQ(r.AnchorMin(), (Vec2{0, 0}));
  EXPECT_EQ(r.AnchorMax(), (Vec2{1, 1}));
  // The offsets [10, 20, 30, 40] are insets from left, bottom, right and top. The size shrinks by
  // both sides, 10 + 30 = 40 and 20 + 40 = 60, and the centred pivot shifts by half the
  // difference: (10 - 30) / 2 = -10 and (20 - 40) / 2 = -10.
  EXPECT_EQ(r.SizeDelta(), (Vec2{-40, -60}));
  EXPECT_EQ(r.AnchoredPosition(), (Vec2{-10, -10}));
  const RectTransform& t = card->Find("Title")->Rect();
  // The template names no pivot: the "top" anchor brings it along, so the position -10 puts the
  // upper edge 10 below the parent's top.
  EXPECT_EQ(t.Pivot(), (Vec2{0.5f, 1}));
  EXPECT_EQ(t.AnchoredPosition(), (Vec2{0, -10}));
}

TEST_F(TemplatesTest, BadContentIsLoggedWithTemplateAndNodeAndSkipped) {
  Write("UI/Bad.json", R"({"name": "Root", "children": [{"name": "Item", "components": [
      {"type": "NoSuchThing"},
      {"type": "Badge", "color": "orange", "radius": "$missing", "label": "x", "colour": "#fff"}]}]})");
  Log::Capture cap;
  GameObject* obj = Templates::Instantiate("UI/Bad");
  ASSERT_NE(obj, nullptr);
  EXPECT_TRUE(cap.Contains(LogLevel::Error, "template 'UI/Bad' node 'Root/Item': unknown component type 'NoSuchThing'"));
  EXPECT_TRUE(cap.Contains(LogLevel::Error, "'color' is not a colour"));
  EXPECT_TRUE(cap.Contains(LogLevel::Error, "'$missing', which the theme does not have"));
  // A property nobody reads is a warning, while a value that cannot be used is an error.
  EXPECT_TRUE(cap.Contains(LogLevel::Warning, "Badge has no property 'colour'"));
  auto* badge = obj->Find("Item")->GetComponent<Badge>();
  ASSERT_NE(badge, nullptr) << "the component is still made, with fallbacks";
  EXPECT_EQ(badge->color, Color::White());
}

// Each broken piece of content alone: one error naming the template and the node, and the rest of
// the node (a component after it) and of the tree (a sibling after it) is still built.
TEST_F(TemplatesTest, EachBadPieceIsOneErrorNamingTemplateAndNodeAndTheRestIsBuilt) {
  // Put before "#nosuch", this names the scratch folder itself as the atlas. The folder exists, so
  // the case fails on the sprite inside it and not on the atlas.
  const std::string folder = (root / "UI").string();
  struct Case {
    const char* name;
    std::string component;
    std::string error;
  } cases[] = {
      {"unknown type", R"({"type": "NoSuchThing"})", "unknown component type 'NoSuchThing'"},
      {"bad colour", R"({"type": "Badge", "color": "orange"})", "'color' is not a colour"},
      {"unknown theme name", R"({"type": "Badge", "radius": "$missing"})",
       "'radius' names '$missing', which the theme does not have"},
      {"missing sprite", R"({"type": "Image", "sprite": "UI/nosuch.svg"})", "sprite 'UI/nosuch.svg' is missing"},
      {"sprite not in its folder", R"({"type": "Image", "sprite": ")" + folder + R"(#nosuch"})",
       "sprite 'nosuch' is not in atlas"},
      {"missing particle sprite", R"({"type": "ParticleSystem", "sprite": "UI/nospark.svg", "playOnAwake": false})",
       "sprite 'UI/nospark.svg' is missing"},
      {"missing texture", R"({"type": "RawImage", "texture": "UI/nopicture.png"})",
       "sprite 'UI/nopicture.png' is missing"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Sprite lookups made by an earlier case must not affect the error count of this one.
    SpriteLoader::ClearCache();
    // Gives UI/Bad1, UI/Bad2 and so on. With a path of its own, no case can be answered from the
    // template cached for the one before.
    const std::string name = Cat("UI/Bad", ++n);
    Write(name + ".json", R"({"name": "Root", "children": [{"name": "Item", "components": [)" + c.component +
                              R"(, {"type": "Badge", "label": "after"}]}, {"name": "Sibling"}]})");
    Log::Capture cap;
    GameObject* obj = Templates::Instantiate(name);
    ASSERT_NE(obj, nullptr);
    // Asserted, not just expected, because the message below reads the first captured line and
    // needs it to exist.
    ASSERT_EQ(cap.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "template '" + name + "' node 'Root/Item': " + c.error))
        << cap.Lines()[0].text;
    auto badges = obj->Find("Item")->GetComponents<Badge>();
    ASSERT_FALSE(badges.empty());
    // In the cases where the broken component is itself a Badge, the node carries two of them; the
    // one written after it is the last.
    EXPECT_EQ(badges.back()->label, "after");
    EXPECT_NE(obj->Find("Sibling"), nullptr);
    // What is drawn later does not report the same missing sprite again.
    Engine::Instance().RunFrames(1);
    EXPECT_EQ(cap.Count(LogLevel::Error), 1u);
    // The frame run after this lets the destruction finish, so the object is gone before the next
    // case builds its own.
    GameObject::Destroy(obj);
    Engine::Instance().RunFrames(1);
  }
}

TEST_F(TemplatesTest, TwoNodesMissingTheSameSpriteAreEachNamed) {
  SpriteLoader::ClearCache();
  Write("UI/Icons.json", R"({"name": "Root", "children": [
      {"name": "A", "components": [{"type": "Image", "sprite": "UI/gone.svg"}]},
      {"name": "B", "components": [{"type": "Image", "sprite": "UI/gone.svg"}]}]})");
  Log::Capture cap;
  ASSERT_NE(Templates::Instantiate("UI/Icons"), nullptr);
  // A sprite already known to be missing still has to be reported for the second node, or the
  // author of the template would learn of one place and not the other.
  EXPECT_EQ(cap.Count(LogLevel::Error), 2u);
  EXPECT_TRUE(cap.Contains(LogLevel::Error, "node 'Root/A': sprite 'UI/gone.svg' is missing"));
  EXPECT_TRUE(cap.Contains(LogLevel::Error, "node 'Root/B': sprite 'UI/gone.svg' is missing"));
}

TEST_F(TemplatesTest, MissingOrMalformedTemplateGivesNullAndOneError) {
  Write("UI/Broken.json", R"({"name": "Root", "children": [)");
  // The first path has no file at all; the second has one whose JSON breaks off inside the
  // children array.
  for (const char* path : {"UI/Nowhere", "UI/Broken"}) {
    Log::Capture cap;
    EXPECT_EQ(Templates::Instantiate(path), nullptr) << path;
    EXPECT_EQ(cap.Count(LogLevel::Error), 1u) << path;
    EXPECT_TRUE(cap.Contains(path));
  }
}

TEST_F(TemplatesTest, NestedTemplatesAreInstantiatedInPlaceAndLoopsStop) {
  Write("UI/Button.json", R"({"name": "Button", "components": [{"type": "Badge", "label": "ok"}],
                              "children": [{"name": "Label"}]})");
  Write("UI/Dialog.json", R"({"name": "Dialog", "children": [
      {"template": "UI/Button", "name": "Confirm", "rect": {"pos": [0, -100]}},
      {"template": "UI/Button", "active": false}]})");
  GameObject* dialog = Templates::Instantiate("UI/Dialog");
  ASSERT_NE(dialog, nullptr);
  GameObject* confirm = dialog->Find("Confirm");
  ASSERT_NE(confirm, nullptr);
  EXPECT_NE(confirm->Find("Label"), nullptr);
  EXPECT_EQ(confirm->Rect().AnchoredPosition(), (Vec2{0, -100}));
  EXPECT_TRUE(confirm->GetComponent<Badge>()->configuredBeforeAwake);
  // The second use gives no name, so it keeps "Button" from its own template. The first was
  // renamed to "Confirm" and cannot be what is found here.
  ASSERT_NE(dialog->Find("Button"), nullptr);
  EXPECT_FALSE(dialog->Find("Button")->ActiveSelf());

  Write("UI/Loop.json", R"({"name": "Loop", "children": [{"template": "UI/Loop"}]})");
  Log::Capture cap;
  // A template that contains itself is cut off at a depth limit with an error, and the levels
  // built up to there are kept, so the result is not null.
  EXPECT_NE(Templates::Instantiate("UI/Loop"), nullptr);
  EXPECT_TRUE(cap.Contains(LogLevel::Error, "nest too deep"));
}

TEST(ThemeTest, ColourForms) {
  // There is no fixture here, so the test clears the shared theme itself, before and after.
  Theme::Clear();
  ASSERT_TRUE(Theme::LoadFromText(R"({"colors":{"ink":"#10203040"}})", "t"));
  struct Case {
    const char* json;
    // An empty value means the form is refused: an unknown theme name, five digits, letters that
    // are not hexadecimal, or JSON that is neither a string nor an array. In "#10203040" the pairs
    // are 16, 32, 48 and 64, the last being alpha.
    std::optional<Color> want;
  } cases[] = {
      {R"("#ff0000")", Color{1, 0, 0, 1}},
      {R"("#00ff0080")", Color{0, 1, 0, 128 / 255.f}},
      {R"("$ink")", Color{16 / 255.f, 32 / 255.f, 48 / 255.f, 64 / 255.f}},
      {R"([0.5, 0.25, 1])", Color{0.5f, 0.25f, 1, 1}},
      {R"("$nope")", std::nullopt},
      {R"("#12345")", std::nullopt},
      {R"("#gg0000")", std::nullopt},
      {R"(7)", std::nullopt},
  };
  for (const auto& c : cases) {
    auto v = Json::Parse(c.json);
    // Every case is valid JSON, the refused ones too, so an empty result comes from ParseColor and
    // not from the parser.
    ASSERT_TRUE(v) << c.json;
    EXPECT_EQ(Theme::ParseColor(*v), c.want) << c.json;
  }
  Theme::Clear();
}

}  // namespace
