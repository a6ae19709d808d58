#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "core/ContentCheck.h"
#include "core/CoreFixture.h"
#include "platform/AssetLoader.h"
#include "platform/base/Log.h"
#include "support/ScratchDir.h"

namespace {

class ContentCheckTest : public coretest::CoreFixture {
protected:
  void TearDown() override {
    platform::AssetLoader::ResetForTests();
    CoreFixture::TearDown();
  }
  static bool Has(const ContentCheck::Report& r, const std::string& part) {
    for (const auto& line : r.broken)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }
  // The shipped content but its media folder: these cases are about the tables, and decoding
  // every voice-over again would only make them slow.
  static void CopyAssets(const ScratchDir& dir) {
    for (const auto& entry : std::filesystem::directory_iterator(IQ_ASSETS_DIR)) {
      if (entry.path().filename() == "media") continue;
      std::filesystem::copy(entry.path(), std::filesystem::path(dir.Path()) / entry.path().filename(),
                            std::filesystem::copy_options::recursive);
    }
  }
  static void Replace(const std::string& file, const std::string& from, const std::string& to) {
    std::ifstream in(file);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string text = ss.str();
    size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from << " not in " << file;
    text.replace(at, from.size(), to);
    std::ofstream(file, std::ios::trunc) << text;
  }
};

TEST_F(ContentCheckTest, ShippedContentHasNoBrokenReference) {
  platform::AssetLoader::SetRoot(IQ_ASSETS_DIR);
  platform::Log::Capture quiet;
  ContentCheck::Report r = ContentCheck::Run();
  for (const auto& line : r.broken) ADD_FAILURE() << line;
  EXPECT_GE(r.summary.size(), 8u);
}

TEST_F(ContentCheckTest, NamesEachBrokenReference) {
  ScratchDir dir;
  CopyAssets(dir);
  const std::string json = dir.Path() + "/Json/";
  Replace(json + "TableAudio.json", "\"Path\": \"", "\"Path\": \"Nowhere/");
  Replace(json + "TableEffect.json", "\"Path\": \"", "\"Path\": \"Gone");
  Replace(json + "TableNetworkRequest.json", "\"URL\": 1", "\"URL\": 77");
  platform::AssetLoader::SetRoot(dir.Path());
  platform::Log::Capture quiet;
  ContentCheck::Report r = ContentCheck::Run();
  EXPECT_FALSE(r.ok());
  EXPECT_TRUE(Has(r, "clip \"AudioClip/Nowhere/"));
  EXPECT_TRUE(Has(r, "TableEffect["));
  EXPECT_TRUE(Has(r, "address row 77 is missing"));
}

TEST_F(ContentCheckTest, AMissingTableStopsWithItsName) {
  ScratchDir dir;
  CopyAssets(dir);
  std::filesystem::remove(dir.Path() + "/Json/TableItem.json");
  platform::AssetLoader::SetRoot(dir.Path());
  platform::Log::Capture quiet;
  ContentCheck::Report r = ContentCheck::Run();
  EXPECT_TRUE(Has(r, "TableItem"));
}

}  // namespace
