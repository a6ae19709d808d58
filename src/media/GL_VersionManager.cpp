/*
 * Turns a range of levels into relative media paths, finds which of them have no file on disk and
 * fetches those one at a time. StartCheckVersion and RefreshLevel fill _resList through
 * AddLevelEntries, and VerifyMediaFiles copies the missing entries to _needDownloadList. From
 * there DownloadFrom sends one request and OnDownloaded checks, writes and then calls DownloadFrom
 * again, which forms the chain. The chain and the passes share _downloadIndex, _attempt, _pass and
 * _chainRunning, so a change to one of these steps has to keep them in agreement.
 */
#include "media/GL_VersionManager.h"

#include <algorithm>
#include <filesystem>

#include "config/AppSetting.h"
#include "config/DDebug.h"
#include "config/GL_ConstData.h"
#include "media/DownloadConfig.h"
#include "media/GL_DownloadLogic.h"
#include "net/GL_PlayerData.h"
#include "net/GL_ServerCommunication.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/Paths.h"
#include "platform/net/HttpResponse.h"
#include "game/GL_SceneManager.h"
#include "tables/GameDataTable.h"

namespace {

// The pattern must contain "{0}": without it find gives npos and replace throws.
// "/Picture/{0}.png" with "cat" becomes "/Picture/cat.png".
std::string Fill(std::string_view pattern, const std::string& value) {
  std::string out(pattern);
  out.replace(out.find("{0}"), 3, value);
  return out;
}

bool EndsWith(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// A retry waits a little longer each time: the server may be busy, or the file missing there.
float RetryDelay(int attempt) { return 0.5f * static_cast<float>(1 << std::min(attempt, 4)); }

}  // namespace

std::string GL_VersionManager::TotalUrl() {
  std::string base = AppSetting::DownloadUrl;
  if (!base.empty() && base.front() == '/') {
    // A path on the game server: the same host the requests go to.
    const TableNetworkURLData* row = GameDataTable::GetTableNetworkURLData(1);
    const std::string address = row ? GL_ServerCommunication::instance().ServerAddress(*row) : std::string();
    // An empty result tells DownloadFrom that the server address is not known yet, and it ends the
    // pass instead of requesting a broken URL.
    if (address.empty()) return {};
    base = GL_ConstData::HTTP + address + base;
  }
  while (!base.empty() && base.back() == '/') base.pop_back();
  const TableBuildAppData* app = GameDataTable::GetTableBuildAppData(static_cast<int>(AppSetting::BuildApp));
  return base + "/" + (app ? app->ProductEnName : std::string());
}

std::string GL_VersionManager::LocalPath(const std::string& entry) {
  return platform::Paths::Join(DownloadConfig::downLoadPath(), entry);
}

bool GL_VersionManager::LooksComplete(std::string_view entry, std::string_view bytes) {
  // substr shortens itself to the bytes there are, so a body smaller than the magic compares
  // unequal and does not throw.
  auto starts = [bytes](std::string_view magic) { return bytes.substr(0, magic.size()) == magic; };
  if (EndsWith(entry, ".png")) {
    // The last chunk of every PNG: its length (0), "IEND" and its CRC.
    static constexpr std::string_view kEnd("\0\0\0\0IEND\xae\x42\x60\x82", 12);
    // Both ends are checked because a download cut off midway still has a good signature. The end
    // chunk holds zero bytes, hence its explicit length of 12.
    return starts("\x89PNG\r\n\x1a\n") && EndsWith(bytes, kEnd);
  }
  if (EndsWith(entry, ".mp3")) {
    if (bytes.size() < 4) return false;
    const auto b0 = static_cast<unsigned char>(bytes[0]), b1 = static_cast<unsigned char>(bytes[1]);
    // Without an ID3 tag the file has to open with a frame sync, eleven set bits: 0xff, then a
    // byte whose top three bits are set. 0xff 0xfb passes, since 0xfb & 0xe0 is 0xe0; a page
    // starting with '<' does not.
    return starts("ID3") || (b0 == 0xff && (b1 & 0xe0) == 0xe0);
  }
  return !bytes.empty();
}

// [SECTION] Passes

void GL_VersionManager::AddLevelEntries(int level) {
  const int row = GL_SceneManager::CalculateReallevelIndex(level);
  const TableAnswerInfoData* info = GameDataTable::GetTableAnswerInfoData(row);
  if (!info) return;
  // The audio name carries the table row and not the level: Audio "A" on row 12 gives
  // "/Audio/LevelAudioA12.mp3".
  if (!info->Audio.empty()) _resList.push_back(Fill(AudioUrl, info->Audio + std::to_string(row)));
  if (!info->Picture.empty()) _resList.push_back(Fill(PictureUrl, info->Picture));
}

void GL_VersionManager::StartCheckVersion() {
  _isDone = false;
  const int level = GL_PlayerData::instance().CurLevel();
  for (int l = level; l <= level + 10; ++l) AddLevelEntries(l);
  VerifyMediaFiles();
}

void GL_VersionManager::RefreshLevel(int level) {
  // _curDownloadAudioIndex is the first level not queued yet. With 11, level 1 returns here (10 >
  // 9), while level 2 goes on, queues levels 11 to 20 and leaves the index at 21.
  if (_curDownloadAudioIndex - level > 9) return;  // the window is far enough ahead
  if (_curDownloadAudioIndex < level) _curDownloadAudioIndex = level;
  _needDownloadList.clear();
  _downloadIndex = 0;
  // A request still under way carries the old number, so OnDownloaded can tell that its index
  // belongs to the list just cleared.
  ++_pass;
  for (int l = _curDownloadAudioIndex; l <= _curDownloadAudioIndex + 9; ++l) AddLevelEntries(l);
  _curDownloadAudioIndex += 10;
  VerifyMediaFiles();
}

std::string GL_VersionManager::GetPath(const std::string& value) const {
  for (const std::string& entry : _resList)
    if (entry.find(value) != std::string::npos) return entry;
  return {};
}

void GL_VersionManager::VerifyMediaFiles() {
  std::error_code ec;
  // The whole of _resList is scanned, not just the new entries, so files given up in an earlier
  // pass are queued again.
  for (const std::string& entry : _resList)
    if (!std::filesystem::exists(LocalPath(entry), ec)) _needDownloadList.push_back(entry);
  if (_needDownloadList.empty()) {
    _isDone = true;
    return;
  }
  // With a request under way nothing is started here; its callback goes on with the entries just
  // added.
  if (!_chainRunning) DownloadFrom(_downloadIndex);
}

void GL_VersionManager::PassOver() {
  _chainRunning = false;
  _isDone = true;
}

void GL_VersionManager::DownloadFrom(size_t index) {
  _downloadIndex = index;
  std::error_code ec;
  // The same picture queued twice is on the device once its first copy is written.
  while (_downloadIndex < _needDownloadList.size() &&
         std::filesystem::exists(LocalPath(_needDownloadList[_downloadIndex]), ec))
    ++_downloadIndex;
  if (_downloadIndex >= _needDownloadList.size()) {
    PassOver();
    return;
  }
  const std::string base = TotalUrl();
  if (base.empty()) {
    DDebug::LogError("~~~media: no download address (the game server's address is not known); the pass ends");
    PassOver();
    return;
  }
  _chainRunning = true;
  const std::string entry = _needDownloadList[_downloadIndex];
  DDebug::Log("~~~Begin download update files ", entry);
  // Position, pass and path are copied into the callback, because the members may have moved on by
  // the time the reply arrives.
  const size_t at = _downloadIndex;
  const int pass = _pass;
  GL_DownloadLogic::instance().Download(
      base + entry,
      [at, pass, entry](const platform::HttpResponse* r) { GL_VersionManager::instance().OnDownloaded(at, pass, entry, r); },
      _attempt > 0 ? RetryDelay(_attempt) : 0);
}

void GL_VersionManager::OnDownloaded(size_t index, int pass, const std::string& entry,
                                     const platform::HttpResponse* response) {
  // A body that fails the check is handled as no response at all, so it takes the same retry path
  // as a failed request.
  if (response && !LooksComplete(entry, response->body)) {
    DDebug::LogError("~~~Download failed: ", entry, " is not a whole ", entry.substr(entry.rfind('.') + 1),
                     " file (", response->body.size(), " bytes, ", response->contentType, "); not kept");
    response = nullptr;
  }
  if (response) {
    // Written before the pass is compared: a good file is worth keeping even when the list it came
    // from is gone.
    const std::string target = LocalPath(entry);
    DDebug::Log("~~~download ", entry, " -> ", target);
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(target).parent_path(), ec);
    platform::Result<void> written = platform::AtomicFile::Write(target, response->body);
    if (!written) {
      DDebug::LogError("write download file to disk exception ", written.error());
      // The disk takes no more; the pass stops, and the start-up must not wait for it.
      PassOver();
      return;
    }
  }
  // A new pass reset the list while this file was on its way: carry on with the new one.
  if (pass != _pass) {
    _attempt = 0;
    DownloadFrom(_downloadIndex);
    return;
  }
  // With kAttempts at 3, the first and second failures raise _attempt to 1 and 2 and ask again
  // after delays of 1 and 2; the third gives the file up.
  if (!response && ++_attempt < kAttempts) {
    DownloadFrom(index);
    return;
  }
  _attempt = 0;
  if (!response) {
    DDebug::LogError("~~~media: ", entry, " could not be fetched ", kAttempts, " times; the next pass tries again");
    // A server that gives none of them is away or has no media: the start must not wait for
    // every file in turn.
    if (++_givenUpInARow >= kGiveUpAfter) {
      DDebug::LogError("~~~media: ", _givenUpInARow, " files in a row could not be fetched; the pass ends");
      _givenUpInARow = 0;
      PassOver();
      return;
    }
  } else {
    _givenUpInARow = 0;
  }
  DownloadFrom(index + 1);
}
