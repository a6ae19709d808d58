/*
 * Runs the media prefetch over real HTTP on loopback and checks which files end up on the device,
 * how many requests that took and how the level window moves. The fixture's handler counts each
 * request, answers with a planted fault if there is one, and otherwise serves the shipped file. A
 * test plants its faults first, starts a pass or refreshes the level, pumps frames through Finish
 * until the manager is done, and then compares the data folder, the counters and the log.
 */
#include "media/GL_VersionManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>

#include "config/AppSetting.h"
#include "game/GL_LevelAudio.h"
#include "net/NetFixture.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "support/ScratchDir.h"
#include "tables/GameDataTable.h"

using iqtest::ServedReply;
using iqtest::ServedRequest;

namespace {

// The prefetch against a loopback media server that serves the shipped media folder, with
// the faults a test asks for, into a scratch data folder.
class GL_VersionManagerTest : public nettest::NetFixture {
protected:
  void SetUp() override {
    NetFixture::SetUp();
    platform::Paths::SetPersistentDataPath(_data.Path());
    AppSetting::BuildApp = EBuildApp::Pelvane;
    AppSetting::DownloadUrl = "/media/";
    server.SetHandler([this](const ServedRequest& in) {
      // The handler and the test body share the two maps, so the lock covers the counting, the
      // fault lookup and the copy of the reply.
      std::lock_guard lock(_mutex);
      // Counted before a fault or a 404 is chosen, so failed attempts show up in Asked as well.
      ++asked[in.path];
      auto fault = faults.find(in.path);
      if (fault != faults.end()) return fault->second;
      const std::string prefix = "/media/";
      // A starts-with test: rfind from position 0 can match only at the front. A download address
      // outside /media/ therefore gets 404 for each file, which the test with "/nothing-here/"
      // relies on.
      if (in.path.rfind(prefix, 0) != 0) return ServedReply::Of(404, "not found", "text/plain");
      const std::string file = std::string(IQ_ASSETS_DIR) + "/media/" + in.path.substr(prefix.size());
      std::ifstream f(file, std::ios::binary);
      if (!f) return ServedReply::Of(404, "<html>404</html>", "text/html");
      return ServedReply::Of(200, std::string(std::istreambuf_iterator<char>(f), {}), "application/octet-stream");
    });
  }
  void TearDown() override {
    // The handler reads this fixture's members: no request may reach it once they are gone.
    server.Stop();
    NetFixture::TearDown();
    AppSetting::DownloadUrl = "/media/";
  }

  static GL_VersionManager& Media() { return GL_VersionManager::instance(); }
  // False when the pass is not done within the limit, so callers assert on it before they look at
  // the results.
  bool Finish() { return iqtest::PumpFramesUntil([] { return Media().IsDone(); }, 3000); }
  static bool OnDevice(const std::string& entry) { return std::filesystem::exists(GL_VersionManager::LocalPath(entry)); }
  // Every temporary download file left in the data folder.
  std::vector<std::string> PartFiles() const {
    std::vector<std::string> parts;
    for (const auto& e : std::filesystem::recursive_directory_iterator(_data.Path()))
      if (e.path().filename().string().find(".tmp-") != std::string::npos) parts.push_back(e.path().string());
    return parts;
  }
  // Entries start with a slash: "/Audio/LevelAudioq1.mp3" is requested as
  // "/media/IdiomScholar/Audio/LevelAudioq1.mp3". Both maps are keyed by this full request path,
  // so Asked and Fault must go through here.
  static std::string Served(const std::string& entry) { return "/media/IdiomScholar" + entry; }
  size_t Asked(const std::string& entry) {
    std::lock_guard lock(_mutex);
    // An entry that was never requested is inserted with 0, so the answer is 0 and not an error.
    return asked[Served(entry)];
  }
  void Fault(const std::string& entry, ServedReply reply) {
    std::lock_guard lock(_mutex);
    faults[Served(entry)] = std::move(reply);
  }

  std::map<std::string, ServedReply> faults;
  std::map<std::string, size_t> asked;

private:
  ScratchDir _data;
  std::mutex _mutex;
};

TEST_F(GL_VersionManagerTest, APassFetchesWhatTheNextLevelsNeedAndKeepsOnlyWholeFiles) {
  // The player is on level 1: levels 1 to 11, whose rows 5 and 11 are picture questions.
  const std::string html = "/Picture/cheng_feng_po_lang.png", cut = "/Picture/dui_niu_tan_qin.png",
                    missing = "/Audio/LevelAudioq3.mp3", empty = "/Audio/LevelAudioq8.mp3";
  // The status says success, so only a look at the content can tell that this is no picture.
  Fault(html, ServedReply::Of(200, "<html><body>502 Bad Gateway</body></html>", "text/html"));
  std::string png;
  {
    std::ifstream f(std::string(IQ_ASSETS_DIR) + "/media/IdiomScholar" + cut, std::ios::binary);
    png.assign(std::istreambuf_iterator<char>(f), {});
  }
  // Guards the set-up: if the shipped picture could not be read, the "cut" reply would be an empty
  // body instead of a truncated png.
  ASSERT_GT(png.size(), 100u);
  // The first half of a real png still begins with a valid signature, so checking the first bytes
  // alone would let it through.
  Fault(cut, ServedReply::Of(200, png.substr(0, png.size() / 2), "image/png"));
  Fault(missing, ServedReply::Of(404, "<html>404</html>", "text/html"));
  Fault(empty, ServedReply::Of(200, "", "audio/mpeg"));

  platform::Log::Capture capture;
  Media().StartCheckVersion();
  ASSERT_TRUE(Finish());
  EXPECT_EQ(Media().ResList().size(), 13u) << "eleven voice-overs and two pictures";
  for (const std::string& entry : Media().ResList()) {
    const bool bad = entry == html || entry == cut || entry == missing || entry == empty;
    EXPECT_EQ(OnDevice(entry), !bad) << entry;
  }
  EXPECT_TRUE(OnDevice("/Audio/LevelAudioq1.mp3"));
  EXPECT_EQ(Asked(missing), static_cast<size_t>(GL_VersionManager::kAttempts)) << "tried a few times, then left";
  EXPECT_EQ(Asked(html), static_cast<size_t>(GL_VersionManager::kAttempts));
  EXPECT_TRUE(PartFiles().empty());
  EXPECT_TRUE(capture.Contains(platform::LogLevel::Error, html + " is not a whole png file"));

  // The next pass fetches again what was not kept, and only that.
  faults.clear();
  // Taken before the second pass, as the counters keep adding up over the whole test.
  const size_t first = Asked("/Audio/LevelAudioq1.mp3");
  Media().StartCheckVersion();
  ASSERT_TRUE(Finish());
  for (const std::string& entry : Media().ResList()) EXPECT_TRUE(OnDevice(entry)) << entry;
  EXPECT_EQ(Asked("/Audio/LevelAudioq1.mp3"), first) << "a file on the device is never fetched again";
}

TEST_F(GL_VersionManagerTest, AServerWithoutMediaEndsThePassAfterTwoFilesInARow) {
  // Overrides the address from SetUp. The setting is static and outlives the test, which is why
  // TearDown puts it back.
  AppSetting::DownloadUrl = "/nothing-here/";
  platform::Log::Capture capture;
  Media().StartCheckVersion();
  ASSERT_TRUE(Finish());
  // Each file uses up its attempts before it counts as failed, and the pass stops at kGiveUpAfter
  // such files, so the total is the product of the two and no further file is asked for.
  EXPECT_EQ(server.ReceivedCount(), static_cast<size_t>(GL_VersionManager::kAttempts * GL_VersionManager::kGiveUpAfter));
  EXPECT_TRUE(capture.Contains(platform::LogLevel::Error, "files in a row could not be fetched; the pass ends"));
}

TEST_F(GL_VersionManagerTest, APassWithEverythingOnTheDeviceIsDoneWithoutARequest) {
  platform::Log::Capture quiet;
  Media().StartCheckVersion();
  ASSERT_TRUE(Finish());
  const size_t requests = server.ReceivedCount();
  Media().StartCheckVersion();
  // No frames are pumped between the start and this check: with nothing to fetch, the pass has to
  // be done as soon as StartCheckVersion returns.
  EXPECT_TRUE(Media().IsDone());
  EXPECT_EQ(server.ReceivedCount(), requests);
}

TEST_F(GL_VersionManagerTest, TheWindowMovesOnOnlyWhenTheLevelComesWithinTenOfItsEnd) {
  platform::Log::Capture quiet;
  Media().RefreshLevel(5);  // 11 - 5 = 6 is not above 9: levels 11 to 20
  // The index is one past the last queued level: with levels 11 to 20 queued it is 21, so
  // LevelAudioq20 has a path below and LevelAudioq21 gives an empty string.
  EXPECT_EQ(Media().CurDownloadAudioIndex(), 21);
  EXPECT_EQ(Media().ResList().front(), "/Audio/LevelAudioq11.mp3");
  EXPECT_EQ(Media().GetPath("LevelAudioq20"), "/Audio/LevelAudioq20.mp3");
  EXPECT_EQ(Media().GetPath("LevelAudioq21"), "");
  const size_t queued = Media().ResList().size();
  Media().RefreshLevel(6);  // 21 - 6 = 15: far enough ahead
  EXPECT_EQ(Media().ResList().size(), queued);
  EXPECT_EQ(Media().CurDownloadAudioIndex(), 21);
  Media().RefreshLevel(40);  // behind the player: the window jumps to it
  // 21 - 40 = -19 is not above 9, so a new window of ten opens at level 40: levels 40 to 49, and
  // the index becomes 50.
  EXPECT_EQ(Media().CurDownloadAudioIndex(), 50);
  // StartCheckVersion is not called in this test; RefreshLevel alone gets the queued files
  // fetched.
  ASSERT_TRUE(Finish());
  EXPECT_TRUE(OnDevice("/Audio/LevelAudioq49.mp3"));
}

TEST_F(GL_VersionManagerTest, ADiskThatTakesNothingEndsThePassInsteadOfHoldingUpTheStart) {
  // A file where the Audio folder should be: no voice-over can be written.
  ScratchDir::Write(platform::Paths::Join(platform::Paths::PersistentDataPath(), "Audio"), "not a folder");
  platform::Log::Capture capture;
  Media().StartCheckVersion();
  // The server answers normally here, so what is tested is that a failing write still lets the
  // manager reach its done state.
  ASSERT_TRUE(Finish());
  EXPECT_TRUE(capture.Contains(platform::LogLevel::Error, "write download file to disk exception"));
  EXPECT_TRUE(PartFiles().empty());
}

TEST_F(GL_VersionManagerTest, TheLevelAudioLooksForItsQuestionsFileInTheDownloadFolder) {
  const TableAnswerInfoData* row = GameDataTable::GetTableAnswerInfoData(12);
  // An assert, because the row is dereferenced below.
  ASSERT_NE(row, nullptr);
  // The player must build the same name the prefetch stores: a row whose Audio is "q" gives
  // "Audio/LevelAudioq12.mp3", the form of the queued entries.
  EXPECT_EQ(GL_LevelAudio::FilePath(12),
            platform::Paths::Join(platform::Paths::PersistentDataPath(), "Audio/LevelAudio" + row->Audio + "12.mp3"));
}

}  // namespace
