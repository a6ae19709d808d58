/*
 * Runs the asset loader against real files in a temporary folder and checks how a resource path
 * without an extension becomes a file, which paths are refused, how loaded text is cached, and how
 * asynchronous requests advance as the loader is pumped. The loader is reached through static
 * calls and keeps its state between them, so the fixture resets it around a test and points it at
 * a fresh root. A test then writes files, calls the loader and checks the result, often together
 * with the captured log. The closing part reads a settings struct from JSON through the same
 * loader; it has no fixture and does its own reset.
 */
#include "platform/AssetLoader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/base/Log.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Each test gets a fresh assets root inside a fresh temp folder (the folder above the root holds
// files that escaping paths would reach).
class AssetLoaderTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "iq-assets-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so it needs a writable buffer, and afterwards the
    // pattern string holds the real folder name. A fatal failure here keeps the test body from
    // running.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    _outer = pattern;
    _root = _outer / "assets";
    fs::create_directories(_root);
    // The reset puts the root back to its default, so it has to come before SetRoot; the other way
    // round the tests would read the default assets folder.
    AssetLoader::ResetForTests();
    AssetLoader::SetRoot(_root.string());
  }
  void TearDown() override {
    AssetLoader::ResetForTests();
    // The error_code overload keeps a failed cleanup from throwing out of TearDown.
    std::error_code ec;
    fs::remove_all(_outer, ec);
  }

  // Writes `content` to `rel` under the root (or under its parent when `outside`).
  void Write(const std::string& rel, const std::string& content, bool outside = false) {
    fs::path p = (outside ? _outer : _root) / rel;
    fs::create_directories(p.parent_path());
    // The unnamed stream is closed at the end of this statement, so the content is on disk before
    // the loader looks for it. An existing file is truncated, which the cache test uses to replace
    // v1 with v2. Binary mode keeps line ends and byte order marks as given.
    std::ofstream(p, std::ios::binary) << content;
  }

  fs::path _outer, _root;
};

// [SECTION] Resolution

TEST_F(AssetLoaderTest, ResolvesToTheFirstExistingExtensionOfTheKind) {
  struct Case {
    std::vector<std::string> files;
    std::string path;
    AssetKind kind;
    std::string expected;  // relative to the case folder; empty: not found
  };
  // Together the cases fix the search order: json, txt, md, script for text; svg, png for sprites;
  // ogg, wav, mp3 for audio. A path that already names a file wins over one with an extension
  // added, so "a.json" finds a.json and not a.json.txt. A dot in the name is not taken for an
  // extension (v.1 finds v.1.txt), letter case counts, and a folder called dir.json is not a
  // match.
  const Case cases[] = {
      {{"a.txt", "a.json"}, "a", AssetKind::Text, "a.json"},
      {{"a.md", "a.txt"}, "a", AssetKind::Text, "a.txt"},
      {{"a.script", "a.md"}, "a", AssetKind::Text, "a.md"},
      {{"a.script"}, "a", AssetKind::Text, "a.script"},
      {{"s.png", "s.svg"}, "s", AssetKind::Sprite, "s.svg"},
      {{"s.png"}, "s", AssetKind::Sprite, "s.png"},
      {{"m.mp3", "m.wav", "m.ogg"}, "m", AssetKind::Audio, "m.ogg"},
      {{"m.mp3", "m.wav"}, "m", AssetKind::Audio, "m.wav"},
      {{"a.json"}, "a", AssetKind::Sprite, ""},
      {{"d/x.cfg"}, "d/x.cfg", AssetKind::Text, "d/x.cfg"},
      {{"a.json", "a.json.txt"}, "a.json", AssetKind::Text, "a.json"},
      {{"v.1.txt"}, "v.1", AssetKind::Text, "v.1.txt"},
      {{"a.json"}, "A", AssetKind::Text, ""},
      {{"dir.json/inner.txt"}, "dir", AssetKind::Text, ""},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    // A folder per case keeps files of earlier cases out of the search. In a shared folder the
    // a.json of case 0 would win in case 3, which expects a.script.
    std::string folder = "case" + std::to_string(i) + "/";
    for (const std::string& f : c.files) Write(folder + f, "x");
    auto resolved = AssetLoader::Resolve(folder + c.path, c.kind);
    if (c.expected.empty()) {
      EXPECT_FALSE(resolved) << "case " << i << " resolved to " << resolved.value_or("");
    } else {
      // value_or turns "not found" into a readable mismatch, where value() would throw and end the
      // whole loop.
      EXPECT_EQ(resolved.value_or("(none)"), (_root / (folder + c.expected)).string()) << "case " << i;
    }
  }
}

TEST_F(AssetLoaderTest, RefusesPathsThatCouldLeaveTheRoot) {
  // Files the escaping paths would reach if they were followed.
  Write("x.json", "outside", true);
  // The target of "a/../../b": a/.. leads back to the root, and the second .. leads to the folder
  // above it, where b.json lies.
  Write("b.json", "outside", true);
  // With this file in place "./a" has something to find, so its refusal must come from the form of
  // the path and not from a missing file.
  Write("a.json", "inside");
  const char* refused[] = {"../x", "/etc/passwd", "a/../../b", "a\\b", "", "a//b", "./a", "a/", "C:/x",
                           ".."};
  for (const char* path : refused) {
    Log::Capture log;
    EXPECT_FALSE(AssetLoader::IsValidPath(path)) << path;
    EXPECT_FALSE(AssetLoader::Resolve(path, AssetKind::Text)) << path;
    EXPECT_EQ(AssetLoader::LoadText(path), nullptr) << path;
    EXPECT_FALSE(AssetLoader::LoadBytes(path, AssetKind::Text).ok()) << path;
    // The count covers all four calls above, so a lookup that reported the same refusal twice,
    // once itself and once through Resolve, would fail here.
    EXPECT_EQ(log.Count(LogLevel::Error), 3u) << path;
    EXPECT_TRUE(log.Contains(LogLevel::Error, Cat('\'', path, '\''))) << path;
  }
  // Dots are harmless inside a name: "a..b" and ".hidden/x" pass, while a segment that is just "."
  // or ".." is refused.
  for (const char* path : {"a", "a..b", "Json/TableAudio", ".hidden/x"})
    EXPECT_TRUE(AssetLoader::IsValidPath(path)) << path;
}

// [SECTION] Synchronous loads

TEST_F(AssetLoaderTest, LoadTextGivesNameTextAndBytesWithoutAByteOrderMark) {
  // The escape \xBF ends at the brace because that is not a hex digit; a letter from a to f in
  // that place would be read as part of the escape.
  Write("SUIFW/Prefab/Common/HintMessage.json", "\xEF\xBB\xBF{\"a\":1}");
  auto asset = AssetLoader::LoadText("SUIFW/Prefab/Common/HintMessage");
  ASSERT_NE(asset, nullptr);
  EXPECT_EQ(asset->name(), "HintMessage");
  EXPECT_EQ(asset->path(), "SUIFW/Prefab/Common/HintMessage");
  EXPECT_EQ(asset->text(), "{\"a\":1}");
  // The file has ten bytes: three of byte order mark and the seven of {"a":1}. The mark is missing
  // from bytes() as well as from text().
  ASSERT_EQ(asset->bytes().size(), 7u);
  EXPECT_EQ(asset->bytes()[0], '{');
}

TEST_F(AssetLoaderTest, MissingTextIsNullWithOneWarningNamingThePath) {
  Log::Capture log;
  EXPECT_EQ(AssetLoader::LoadText("Json/TableNothing"), nullptr);
  // Counting all lines, not just warnings, also rules out an extra error for the same miss.
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
  EXPECT_TRUE(log.Contains("Json/TableNothing"));
}

TEST_F(AssetLoaderTest, TextIsCachedByPathUntilUnloaded) {
  Write("Json/TableAudio.json", "v1");
  auto first = AssetLoader::LoadText("Json/TableAudio");
  ASSERT_NE(first, nullptr);
  Write("Json/TableAudio.json", "v2");
  // This compares pointers: the file already says v2, yet the same asset object comes back because
  // the cache is asked before the disk.
  EXPECT_EQ(AssetLoader::LoadText("Json/TableAudio"), first);

  AssetLoader::Unload("Json/TableAudio");
  auto second = AssetLoader::LoadText("Json/TableAudio");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->text(), "v2");
  EXPECT_EQ(first->text(), "v1");  // holders keep what they loaded

  Write("Json/TableAudio.json", "v3");
  AssetLoader::ClearCache();
  EXPECT_EQ(AssetLoader::LoadText("Json/TableAudio")->text(), "v3");

  // Another root is other content: nothing cached survives it.
  Write("other/Json/TableAudio.json", "other");
  AssetLoader::SetRoot((_root / "other").string());
  EXPECT_EQ(AssetLoader::LoadText("Json/TableAudio")->text(), "other");
}

TEST_F(AssetLoaderTest, LoadBytesReadsRawFilesAndReportsMissingOnesWithoutLogging) {
  // The explicit length is needed because the ninth byte is zero; built from the literal alone the
  // string would stop after eight bytes. The last three bytes are those of a byte order mark and
  // must come through unchanged.
  std::string png("\x89PNG\r\n\x1a\n\0\xEF\xBB\xBF", 12);
  Write("Sprites/coin.png", png);
  auto bytes = AssetLoader::LoadBytes("Sprites/coin", AssetKind::Sprite);
  ASSERT_TRUE(bytes.ok()) << bytes.error();
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), png);

  // The capture starts after the successful load, so it sees just the miss. Unlike LoadText,
  // LoadBytes hands the failure back in its result and leaves reporting to the caller.
  Log::Capture log;
  auto missing = AssetLoader::LoadBytes("Sprites/gem", AssetKind::Sprite);
  EXPECT_FALSE(missing.ok());
  EXPECT_NE(missing.error().find("Sprites/gem"), std::string::npos);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AssetLoaderTest, RootDefaultsToTheEnvironmentThenTheBuildFolder) {
  ::setenv("IQ_ASSETS", "/tmp/iq-elsewhere", 1);
  // SetUp has already set a root, which would hide the environment variable, so the reset must
  // drop it before Root() is asked.
  AssetLoader::ResetForTests();
  EXPECT_EQ(AssetLoader::Root(), "/tmp/iq-elsewhere");
  ::unsetenv("IQ_ASSETS");
  // The root taken from the environment must not outlast the reset: with the variable gone, the
  // folder compiled in as IQ_ASSETS_DIR is used.
  AssetLoader::ResetForTests();
  EXPECT_EQ(AssetLoader::Root(), IQ_ASSETS_DIR);
}

// [SECTION] Asynchronous loads

TEST_F(AssetLoaderTest, AsyncLoadCompletesOnALaterPumpNotTheFrameItWasMade) {
  Write("Json/TableTips.json", "tips");
  int completions = 0;
  auto request = AssetLoader::LoadTextAsync("Json/TableTips", [&](const AssetRequest& r) {
    ++completions;
    // The request is already marked done when its callback runs, so the callback may read the
    // asset.
    EXPECT_TRUE(r.isDone());
  });
  EXPECT_FALSE(request->isDone());
  EXPECT_EQ(request->progress(), 0.0f);
  EXPECT_EQ(request->asset(), nullptr);
  EXPECT_EQ(completions, 0);

  AssetLoader::Pump();
  EXPECT_TRUE(request->isDone());
  EXPECT_EQ(request->progress(), 1.0f);
  ASSERT_NE(request->asset(), nullptr);
  EXPECT_EQ(request->asset()->text(), "tips");
  EXPECT_EQ(completions, 1);

  // A further pump must not run the completion again, and the finished request must have left the
  // queue.
  AssetLoader::Pump();
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(AssetLoader::PendingRequests(), 0u);
  // What was read asynchronously is cached like a synchronous load.
  EXPECT_EQ(AssetLoader::LoadText("Json/TableTips"), request->asset());
}

TEST_F(AssetLoaderTest, RequestMadeDuringPumpWaitsForTheNextPump) {
  Write("a.txt", "a");
  Write("b.txt", "b");
  std::shared_ptr<AssetRequest> second;
  auto first = AssetLoader::LoadTextAsync("a", [&](const AssetRequest&) {
    // Asking for an asset inside a completion adds to the queue while Pump is working on it. The
    // new request must be left for the next pump; otherwise completions that keep requesting could
    // hold up a frame without end.
    second = AssetLoader::LoadTextAsync("b");
  });
  AssetLoader::Pump();
  ASSERT_TRUE(first->isDone());
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(second->isDone());
  AssetLoader::Pump();
  EXPECT_TRUE(second->isDone());
  EXPECT_EQ(second->asset()->text(), "b");
}

TEST_F(AssetLoaderTest, ACompletionThatThrowsIsLoggedAndTheOthersOfThatPumpStillRun) {
  Write("a.txt", "a");
  Write("b.txt", "b");
  std::string got;
  // The returned requests are dropped here and below, so the loader itself has to keep them alive
  // until they complete.
  AssetLoader::LoadTextAsync("a", [](const AssetRequest&) { throw std::runtime_error("bad table"); });
  AssetLoader::LoadTextAsync("b", [&](const AssetRequest& r) { got = r.asset()->text(); });
  Log::Capture log;
  // The exception must stay inside Pump and become an error line with its text; the request for b,
  // made after the failing one, still completes.
  EXPECT_NO_THROW(AssetLoader::Pump());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "bad table"));
  EXPECT_EQ(got, "b");
}

TEST_F(AssetLoaderTest, AsyncRequestOfACachedAssetStillWaitsForPump) {
  Write("a.txt", "a");
  auto cached = AssetLoader::LoadText("a");
  auto request = AssetLoader::LoadTextAsync("a");
  // A cached asset could be handed over at once, but then callers would see two different orders
  // of events. Completion comes from a pump in both cases.
  EXPECT_FALSE(request->isDone());
  AssetLoader::Pump();
  EXPECT_EQ(request->asset(), cached);
}

TEST_F(AssetLoaderTest, AsyncMissingAssetCompletesWithNullAndOneWarning) {
  Log::Capture log;
  bool called = false;
  auto request = AssetLoader::LoadTextAsync("Json/TableNothing", [&](const AssetRequest& r) {
    called = true;
    EXPECT_EQ(r.asset(), nullptr);
  });
  // Nothing is reported when the request is made; the miss shows up in the pump that handles it.
  EXPECT_TRUE(log.Lines().empty());
  AssetLoader::Pump();
  EXPECT_TRUE(request->isDone());
  EXPECT_TRUE(called);
  EXPECT_EQ(request->asset(), nullptr);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Json/TableNothing"));
}

TEST_F(AssetLoaderTest, PumpBudgetSpreadsReadingOverFramesInRequestOrder) {
  Write("big.txt", "0123456789");
  Write("small.txt", "ab");
  // The budget counts bytes per pump. The ten bytes of big take 4, 4 and 2, giving progress 0.4,
  // 0.8 and 1.0. The 2 bytes left in the third pump are just enough for small, so both finish in
  // that frame.
  AssetLoader::SetPumpBudget(4);
  auto big = AssetLoader::LoadTextAsync("big");
  auto small = AssetLoader::LoadTextAsync("small");

  struct Frame {
    float bigProgress;
    bool bigDone, smallDone;
  };
  const Frame frames[] = {{0.4f, false, false}, {0.8f, false, false}, {1.0f, true, true}};
  for (size_t i = 0; i < std::size(frames); ++i) {
    AssetLoader::Pump();
    EXPECT_FLOAT_EQ(big->progress(), frames[i].bigProgress) << "frame " << i;
    EXPECT_EQ(big->isDone(), frames[i].bigDone) << "frame " << i;
    EXPECT_EQ(small->isDone(), frames[i].smallDone) << "frame " << i;
  }
  EXPECT_EQ(big->asset()->text(), "0123456789");
  EXPECT_EQ(small->asset()->text(), "ab");
}

TEST_F(AssetLoaderTest, CompletionCallbackSetAfterCompletionRunsAtOnce) {
  Write("a.txt", "a");
  auto request = AssetLoader::LoadTextAsync("a");
  AssetLoader::Pump();
  int calls = 0;
  // The request is finished and out of the queue, so no later pump would run this callback; it has
  // to run inside OnCompleted.
  request->OnCompleted([&](const AssetRequest&) { ++calls; });
  EXPECT_EQ(calls, 1);
}

// [SECTION] Listing

TEST_F(AssetLoaderTest, ListFilesGivesSortedResourcePathsOfOneKind) {
  for (const char* f : {"Json/TableB.json", "Json/TableA.json", "Json/TableA.txt", "Json/Sub/TableC.md",
                        "Json/icon.png", "Json/.cache/TableD.json", "Json/.swp.json", "Other/TableE.json"})
    Write(f, "x");
  // TableA.json and TableA.txt share one resource path and are listed once. Hidden files and
  // folders (.swp.json, .cache) are skipped, subfolders are searched, and Sub sorts before TableA
  // because S comes before T.
  EXPECT_EQ(AssetLoader::ListFiles("Json", AssetKind::Text),
            (std::vector<std::string>{"Json/Sub/TableC", "Json/TableA", "Json/TableB"}));
  EXPECT_EQ(AssetLoader::ListFiles("Json", AssetKind::Sprite), (std::vector<std::string>{"Json/icon"}));
  // An empty folder means the root itself here, although an empty path is refused when loading.
  // The four are Sub/TableC, TableA and TableB under Json, and Other/TableE.
  EXPECT_EQ(AssetLoader::ListFiles("", AssetKind::Text).size(), 4u);

  Log::Capture log;
  EXPECT_TRUE(AssetLoader::ListFiles("Nothing", AssetKind::Text).empty());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Nothing"));
  EXPECT_TRUE(AssetLoader::ListFiles("..", AssetKind::Text).empty());
  // The missing folder gives a warning and the path that leaves the root gives an error, so
  // exactly one error comes from the two calls.
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

}  // namespace

#include "platform/base/JsonFields.h"
#include "platform/SettingsAsset.h"
#include "support/ScratchDir.h"

namespace {

// The initial values are what a field keeps when the JSON does not mention it.
struct DemoSettings {
  int port = 8080;
  std::string title = "untitled";
  IQ_JSON_FIELDS(DemoSettings, port, title)
};

TEST(SettingsAssetTest, ReadsKnownFieldsAndReportsBrokenOnes) {
  ScratchDir dir;
  // "extra" is not in the field list and is ignored; title is absent, so it stays "untitled".
  ScratchDir::Write(dir.File("Good.json"), R"({"port": 9000, "extra": 1})");
  ScratchDir::Write(dir.File("Bad.json"), R"({"port": )");
  platform::AssetLoader::SetRoot(dir.Path());
  auto good = platform::LoadSettingsAsset<DemoSettings>("Good");
  ASSERT_TRUE(good) << good.error();
  EXPECT_EQ(good->port, 9000);
  EXPECT_EQ(good->title, "untitled");
  auto bad = platform::LoadSettingsAsset<DemoSettings>("Bad");
  ASSERT_FALSE(bad);
  EXPECT_NE(bad.error().find("'Bad' is malformed"), std::string::npos);
  platform::Log::Capture quiet;
  auto missing = platform::LoadSettingsAsset<DemoSettings>("Nowhere");
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.error().find("'Nowhere' is missing"), std::string::npos);
  // No fixture cleans up after this test, so the root set above has to be dropped here or it would
  // stay in force for later tests of the same process.
  platform::AssetLoader::ResetForTests();
}

}  // namespace
