/*
 * Checks sprite lookup by atlas and sprite name: what is found and kept, what gives null, and what
 * is logged on a miss. The fixture points the asset loader at a scratch root holding one atlas,
 * "Items", and the tests then go through the pool singleton, adding further atlas folders on disk
 * where they need them. Log captures are opened before the lookups whose messages are counted.
 */
#include "media/GL_SpriteAtlasPool.h"

#include <filesystem>

#include "media/MediaFixture.h"
#include "platform/AssetLoader.h"
#include "platform/base/Log.h"

namespace mediatest {
namespace {

using platform::LogLevel;

class GL_SpriteAtlasPoolTest : public MediaFixture {
protected:
  void SetUp() override {
    MediaFixture::SetUp();
    // Has to follow the base SetUp, which resets the asset loader and would drop this root.
    platform::AssetLoader::SetRoot(_root.Path());
    AddAtlas("Items");
  }
  // "SpriteAtlas/<name>" with the test atlas's sprites (coin.png, panel.svg, star.svg).
  void AddAtlas(const std::string& name) {
    std::filesystem::path to = std::filesystem::path(_root.Path()) / "SpriteAtlas" / name;
    std::filesystem::create_directories(to);
    std::filesystem::copy(std::string(IQ_TEST_DATA_DIR) + "/render/atlas", to,
                          std::filesystem::copy_options::overwrite_existing | std::filesystem::copy_options::recursive);
  }
  static GL_SpriteAtlasPool& Atlases() { return GL_SpriteAtlasPool::instance(); }
  ScratchDir _root;
};

TEST_F(GL_SpriteAtlasPoolTest, FindsSpritesByAtlasAndNameAndKeepsTheAtlas) {
  auto coin = Atlases().GetSprite("Items", "coin");
  ASSERT_TRUE(coin);
  EXPECT_EQ(coin->Name(), "coin");
  EXPECT_TRUE(Atlases().IsLoaded("Items"));
  EXPECT_EQ(Atlases().GetSprite("Items", "coin"), coin);
  EXPECT_TRUE(Atlases().GetSprite("Items", "star"));
  Atlases().Clear();
  EXPECT_FALSE(Atlases().IsLoaded("Items"));
}

TEST_F(GL_SpriteAtlasPoolTest, AnEmptyNameGivesNullWithoutLoadingAnything) {
  platform::Log::Capture capture;
  EXPECT_FALSE(Atlases().GetSprite("Items", ""));
  EXPECT_FALSE(Atlases().IsLoaded("Items"));
  EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(GL_SpriteAtlasPoolTest, ASpriteTheAtlasLacksGivesNullAndALine) {
  platform::Log::Capture capture;
  EXPECT_FALSE(Atlases().GetSprite("Items", "diamond"));
  EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
  EXPECT_TRUE(capture.Contains("diamond"));
}

TEST_F(GL_SpriteAtlasPoolTest, AMissingAtlasIsLoggedOnEveryCallAndFoundOnceItExists) {
  platform::Log::Capture capture;
  EXPECT_FALSE(Atlases().GetSprite("Rank", "coin"));
  EXPECT_FALSE(Atlases().GetSprite("Rank", "star"));
  // An assert, because the next two lines index into the captured messages.
  ASSERT_EQ(capture.Lines().size(), 2u);
  EXPECT_EQ(capture.Lines()[0].text, "当前图集未找到: Rank   : coin");
  EXPECT_EQ(capture.Lines()[1].text, "当前图集未找到: Rank   : star");
  // The folder appears after two misses, so a pool that remembered the failure would still answer
  // null here.
  AddAtlas("Rank");
  EXPECT_TRUE(Atlases().GetSprite("Rank", "coin"));
  EXPECT_EQ(capture.Lines().size(), 2u);
}

TEST_F(GL_SpriteAtlasPoolTest, AnAtlasNameCannotLeaveTheAtlasFolder) {
  platform::Log::Capture capture;
  // Joined to the atlas folder, this name leads back to the existing "Items", so the null comes
  // from the name being refused and not from an absent folder.
  EXPECT_FALSE(Atlases().GetSprite("../SpriteAtlas/Items", "coin"));
  EXPECT_FALSE(Atlases().IsLoaded("../SpriteAtlas/Items"));
}

}  // namespace
}  // namespace mediatest
