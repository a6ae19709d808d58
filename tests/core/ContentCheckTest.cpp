/*
 * Runs the content check over the shipped assets and over scratch copies with one or more
 * deliberate faults. A case copies the assets, edits the files, points the AssetLoader at the copy
 * and only then calls ContentCheck::Run(), whose report is searched for the expected message. The
 * asset root is process-wide state, so it is reset after each test, and between the rounds of the
 * case that runs several checks in one test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "core/ContentCheck.h"
#include "core/CoreFixture.h"
#include "platform/AssetLoader.h"
#include "platform/Engine.h"
#include "platform/ui/Templates.h"
#include "platform/base/Log.h"
#include "support/ScratchDir.h"

namespace {

class ContentCheckTest : public coretest::CoreFixture {
protected:
  void TearDown() override {
    // The root may point into a ScratchDir that was deleted when the test body ended, so it must
    // not carry over into the next test.
    platform::AssetLoader::ResetForTests();
    CoreFixture::TearDown();
  }
  // Matches any part of a line, so a test can state just the telling words and leave out row
  // numbers that depend on the shipped data.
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
    // Only the first occurrence is replaced, so one row is damaged and the others stay as shipped.
    size_t at = text.find(from);
    // A pattern that no longer occurs fails the test here. The assertion returns from this helper
    // alone, so the calling test still runs on with the file unchanged.
    ASSERT_NE(at, std::string::npos) << from << " not in " << file;
    text.replace(at, from.size(), to);
    // The temporary stream closes at the end of this statement, so the new text is on disk before
    // the check reads it.
    std::ofstream(file, std::ios::trunc) << text;
  }
};

TEST_F(ContentCheckTest, ShippedContentHasNoBrokenReference) {
  platform::AssetLoader::SetRoot(IQ_ASSETS_DIR);
  platform::Log::Capture quiet;
  ContentCheck::Report r = ContentCheck::Run();
  // Each broken line becomes its own failure, so a single run lists all the faults and not just
  // the first.
  for (const auto& line : r.broken) ADD_FAILURE() << line;
  EXPECT_GE(r.summary.size(), 8u);
}

TEST_F(ContentCheckTest, NamesEachBrokenReference) {
  ScratchDir dir;
  CopyAssets(dir);
  const std::string json = dir.Path() + "/Json/";
  // Puts a folder that does not exist in front of the first clip's path: a path X becomes
  // Nowhere/X, which the report shows below as AudioClip/Nowhere/X.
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
  // The file is removed after copying and before the root is switched, so the check meets a table
  // that is absent, not one that is damaged.
  std::filesystem::remove(dir.Path() + "/Json/TableItem.json");
  platform::AssetLoader::SetRoot(dir.Path());
  platform::Log::Capture quiet;
  ContentCheck::Report r = ContentCheck::Run();
  EXPECT_TRUE(Has(r, "TableItem"));
}

// A configured form must build, and its root must carry the form class of the entry's name.
TEST_F(ContentCheckTest, EachConfiguredFormMustBuildWithTheFormClassOfItsName) {
  struct Case {
    const char* what;
    const char* root;  // the components of the root node
    const char* broken;
  };
  // The first three roots can be built but carry no form class or one for another name. The last
  // has the right form name, Probe, and fails because its Image asks for an unknown theme colour.
  const Case cases[] = {
      {"no form class", R"({"type": "CanvasGroup"})", "carries no form class (expected UI_IF_Probe)"},
      {"another form's class", R"({"type": "UI_IF_NetLoading"})", "carries UI_IF_NetLoading, the form 'NetLoading', not 'Probe'"},
      {"a demo form of another name", R"({"type": "UI_IF_Demo", "form": "DemoTip"})", "the form 'DemoTip', not 'Probe'"},
      {"a theme name that does not exist", R"({"type": "UI_IF_Demo", "form": "Probe"}, {"type": "Image", "color": "$noSuchColour"})",
       "node 'Probe': 'color' is not a colour"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    // The content without its media folder, which only makes the check slower here.
    for (const auto& entry : std::filesystem::directory_iterator(IQ_ASSETS_DIR))
      if (entry.path().filename() != "media")
        std::filesystem::copy(entry.path(), dir.Path() + "/" + entry.path().filename().string(),
                              std::filesystem::copy_options::recursive);
    std::ofstream(dir.Path() + "/SUIFW/Prefab/Demo/Probe.json")
        << R"({"name": "Probe", "components": [)" << c.root << "]}";
    // The new entry goes in at the front of the list; its trailing comma joins it to the entries
    // that were already there.
    Replace(dir.Path() + "/SUIFW/Json/UIFormsConfigInfo.json", R"("ConfigInfo": [)",
            R"("ConfigInfo": [ { "Key": "Probe", "Value": "SUIFW/Prefab/Demo/Probe" },)");
    platform::AssetLoader::SetRoot(dir.Path());
    platform::Log::Capture quiet;
    ContentCheck::Report r = ContentCheck::Run();
    EXPECT_TRUE(Has(r, c.broken)) << (r.broken.empty() ? std::string("nothing broken") : r.broken.front());
    // Every other configured form still passes.
    for (const auto& line : r.broken) {
      // rfind with position 0 tests for a prefix. Lines about other files are skipped, and a line
      // about a form entry must belong to Probe.
      if (line.rfind("SUIFW/Json/UIFormsConfigInfo[", 0) != 0) continue;
      EXPECT_EQ(line.rfind("SUIFW/Json/UIFormsConfigInfo[Probe]: ", 0), 0u) << line;
    }
    // TearDown runs only after the last case, so the engine, singletons and asset root are reset
    // by hand here, before the next case builds its own copy.
    platform::Engine::ResetForTests();
    SingletonRegistry::ResetAllForTests();
    platform::AssetLoader::ResetForTests();
    platform::Templates::ClearCache();  // the next case writes the same template anew
  }
}

}  // namespace
