/*
 * Exercises how SpriteLoader turns image files, SVGs, resolver answers and atlas folders into
 * shared sprites, and how Image behaves on top of it. Repeated loads are expected to return the
 * same object, so several checks compare the results of two calls directly. Failed loads give an
 * empty result, and a Log::Capture that is alive at the time counts the errors they report.
 */
#include "platform/render/SpriteLoader.h"

#include "platform/base/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiFixture.h"

using namespace platform;

namespace iqtest {
namespace {

class SpriteLoaderTest : public UiFixture {};

TEST_F(SpriteLoaderTest, PngLoadsOnceAndIsCachedByFile) {
  auto a = SpriteLoader::Load(TestData("slice12.png"));
  ASSERT_TRUE(a);
  EXPECT_EQ(a->NativeSize(), (Vec2{12, 12}));
  EXPECT_EQ(a->GetTexture()->PixelAt(0, 0), (Color{1, 0, 0, 1}));
  EXPECT_EQ(a->GetTexture()->PixelAt(6, 6), (Color{0, 0, 1, 1}));
  EXPECT_EQ(SpriteLoader::Load(TestData("slice12.png")), a);
  // The sprite and a plain texture load of the same file share one texture object.
  EXPECT_EQ(SpriteLoader::LoadTexture(TestData("slice12.png")).get(), a->GetTexture());
}

TEST_F(SpriteLoaderTest, SvgRendersAtTheSvgScaleAndKeepsItsNaturalSize) {
  // The scale is set before loading: the 40x20 SVG gets an 80x40 texture, while its native size
  // and border stay in unscaled units.
  SpriteLoader::SetSvgScale(2);
  auto badge = SpriteLoader::Load(TestData("badge.svg"));
  ASSERT_TRUE(badge);
  EXPECT_EQ(badge->GetTexture()->Width(), 80);
  EXPECT_EQ(badge->GetTexture()->Height(), 40);
  EXPECT_EQ(badge->NativeSize(), (Vec2{40, 20}));
  EXPECT_EQ(badge->Border(), (SpriteBorder{8, 6, 8, 6}));  // from data-slice
  EXPECT_EQ(badge->GetTexture()->PixelAt(40, 20), (Color{0, 0, 1, 1}));  // the inner rectangle
  // A new scale renders cached SVGs again without changing their sprites.
  SpriteLoader::SetSvgScale(0.5f);
  EXPECT_EQ(badge->GetTexture()->Width(), 20);
  EXPECT_EQ(badge->NativeSize(), (Vec2{40, 20}));
  EXPECT_EQ(badge->UvRect(), (Rect{0, 0, 1, 1}));
}

TEST_F(SpriteLoaderTest, MissingSpriteLogsOnceAndTheImageDrawsNothing) {
  // Capturing starts before either image is given its path, so errors from both are counted.
  Log::Capture capture;
  GameObject* canvas = MakeCanvas("Canvas");
  GameObject* node = MakeNode("Icon", canvas, {100, 100});
  Image* img = node->AddComponent<Image>();
  img->SetColor({1, 0, 0, 1});
  img->SetSpritePath(TestData("no-such-sprite.png"));
  // A second image asks for the same missing file; a total of one error shows that the failure is
  // reported per path and not per image.
  Image* other = MakeNode("Other", canvas, {10, 10})->AddComponent<Image>();
  other->SetSpritePath(TestData("no-such-sprite.png"));
  Frames(3);
  EXPECT_TRUE(img->SpriteMissing());
  EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "no-such-sprite.png"));
  // Black instead of the image's red shows that a missing sprite is not replaced by a plain
  // coloured box.
  EXPECT_EQ(ToRgba(Screen::ReadCanvasPixel({360, 640})), (Rgba{0, 0, 0, 255}));
}

TEST_F(SpriteLoaderTest, ResolverTurnsResourcePathsIntoFiles) {
  std::vector<std::string> asked;
  // An empty optional means the resolver does not know the path. Each question is recorded to show
  // what the loader passed on.
  SpriteLoader::SetResolver([&](const std::string& path) -> std::optional<std::string> {
    asked.push_back(path);
    if (path == "Art/Common/badge") return TestData("badge.svg");
    return std::nullopt;
  });
  auto s = SpriteLoader::Load("Art/Common/badge");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->NativeSize(), (Vec2{40, 20}));
  // Paths the resolver does not know are used as file paths.
  EXPECT_TRUE(SpriteLoader::Load(TestData("halves.png")));
  // Only the first entry is checked, because the later load adds its own path to the list.
  EXPECT_EQ(asked.front(), "Art/Common/badge");
}

TEST_F(SpriteLoaderTest, SpriteFolderAtlasFindsSpritesByName) {
  auto atlas = SpriteLoader::LoadAtlas(TestData("atlas"));
  ASSERT_TRUE(atlas);
  EXPECT_EQ(atlas->Names(), (std::vector<std::string>{"coin", "panel", "star"}));
  auto coin = SpriteLoader::LoadFromAtlas(TestData("atlas"), "coin");
  ASSERT_TRUE(coin);
  EXPECT_EQ(coin->Name(), "coin");
  EXPECT_EQ(coin->Border(), (SpriteBorder{2, 3, 4, 5}));  // from coin.slice
  auto panel = SpriteLoader::LoadFromAtlas(TestData("atlas"), "panel");
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->Border(), (SpriteBorder{8, 6, 8, 6}));
  // A repeated lookup by name gives back the same sprite.
  EXPECT_EQ(SpriteLoader::LoadFromAtlas(TestData("atlas"), "coin"), coin);

  // Four failing calls follow, but they concern two distinct things, a missing sprite and a
  // missing folder. Each is logged once, hence two errors.
  Log::Capture capture;
  EXPECT_FALSE(SpriteLoader::LoadFromAtlas(TestData("atlas"), "ghost"));
  EXPECT_FALSE(SpriteLoader::LoadFromAtlas(TestData("atlas"), "ghost"));
  EXPECT_FALSE(SpriteLoader::LoadAtlas(TestData("no-atlas")));
  EXPECT_FALSE(SpriteLoader::LoadAtlas(TestData("no-atlas")));
  EXPECT_EQ(capture.Count(LogLevel::Error), 2u);
}

TEST_F(SpriteLoaderTest, ImageFromAtlasSurvivesInstantiate) {
  GameObject* canvas = MakeCanvas("Canvas");
  GameObject* node = MakeNode("Coin", canvas, {10, 10});
  Image* img = node->AddComponent<Image>();
  img->SetAtlasSprite(TestData("atlas"), "coin");
  img->SetType(ImageType::Sliced);
  img->SetNativeSize();
  // The native size replaces the 10x10 the node was made with.
  EXPECT_EQ(node->Rect().SizeDelta(), (Vec2{16, 16}));
  GameObject* copy = GameObject::Instantiate(*node, canvas);
  Image* copied = copy->GetComponent<Image>();
  ASSERT_NE(copied, nullptr);
  // The copy refers to the same sprite as the original, and it must also carry the type and the
  // source.
  EXPECT_EQ(copied->GetSprite(), img->GetSprite());
  EXPECT_EQ(copied->Type(), ImageType::Sliced);
  EXPECT_EQ(copied->SpriteSource(), img->SpriteSource());
}

TEST_F(SpriteLoaderTest, TexturesFromPixelsCheckTheirSizes) {
  Log::Capture capture;
  std::vector<uint8_t> px(2 * 2 * 4, 255);
  // A zero width and a null pixel pointer are each refused with one error.
  EXPECT_FALSE(Texture::FromRgba(0, 2, px.data()));
  EXPECT_FALSE(Texture::FromRgba(2, 2, nullptr));
  EXPECT_EQ(capture.Count(LogLevel::Error), 2u);
  auto tex = Texture::FromRgba(2, 2, px.data());
  ASSERT_TRUE(tex);
  // The buffer is changed after the texture was made, so reading 0 back proves that Update
  // uploaded it.
  px[0] = 0;
  EXPECT_TRUE(tex->Update(px.data()));
  EXPECT_EQ(tex->PixelAt(0, 0).r, 0);
  std::vector<uint8_t> bigger(3 * 1 * 4, 10);
  // This overload takes a size and may change the texture's dimensions, here from 2x2 to 3x1.
  tex->Update(3, 1, bigger.data());
  EXPECT_EQ(tex->Width(), 3);
  EXPECT_EQ(tex->PixelAt(2, 0).g, 10 / 255.f);
}

}  // namespace
}  // namespace iqtest
