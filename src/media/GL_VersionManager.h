#pragma once
// The media prefetch: question pictures and voice-overs are fetched from the media server a few
// levels ahead of the player into the data folder, where the quiz and the level audio read them.
// A pass lists the files the coming levels need, keeps the ones missing on the device and
// downloads them one after the other (GL_DownloadLogic).
//
//   GL_VersionManager::instance().StartCheckVersion();   // the current level and the ten after it
//   GL_VersionManager::instance().RefreshLevel(id);     // the window moves on as the player plays
//
// A download is kept only when it is what its name says (a whole PNG, an MP3 and not an error
// page) and is written under a temporary name that is renamed once complete, so a cut-off or
// failed download is never taken for a good file: the next pass fetches it again. A file the
// server cannot give is tried kAttempts times with a growing pause, then left for the next pass;
// when kGiveUpAfter files in a row are left so, the pass ends, so a server without media never
// holds up the start-up for long.

#include <string>
#include <string_view>
#include <vector>

#include "core/Singleton.h"

namespace platform {
struct HttpResponse;
}

class GL_VersionManager : public Singleton<GL_VersionManager> {
public:
  static constexpr const char* PictureUrl = "/Picture/{0}.png";
  static constexpr const char* AudioUrl = "/Audio/LevelAudio{0}.mp3";
  // Tries of one file within a pass.
  static constexpr int kAttempts = 3;
  // Files in a row given up after which the pass ends (the media server is away).
  static constexpr int kGiveUpAfter = 2;

  // The download base: the media URL build setting (a path there is on the game server) followed
  // by the build profile's ProductEnName.
  static std::string TotalUrl();
  // Starts a pass for the player's level and the ten after it.
  void StartCheckVersion();
  // Moves the window on to `level` when it is less than ten levels ahead (see the source).
  void RefreshLevel(int level);
  // The first queued path that contains `value`, or "".
  std::string GetPath(const std::string& value) const;
  // The current pass has finished, or found nothing to fetch.
  bool IsDone() const { return _isDone; }

  // Every relative path queued so far, in order.
  const std::vector<std::string>& ResList() const { return _resList; }
  // The missing files of the current pass.
  const std::vector<std::string>& NeedDownloadList() const { return _needDownloadList; }
  int CurDownloadAudioIndex() const { return _curDownloadAudioIndex; }
  // The file of relative path `entry` on this device.
  static std::string LocalPath(const std::string& entry);
  // True when `bytes` are a whole file of the kind `entry` names (.png: a PNG through its end
  // chunk; .mp3: an MP3 frame or ID3 tag); anything else (an error page, HTML, a cut body) is
  // not kept.
  static bool LooksComplete(std::string_view entry, std::string_view bytes);

private:
  // Queues the audio and picture entries of the answer-table row of `level`.
  void AddLevelEntries(int level);
  void VerifyMediaFiles();
  void DownloadFrom(size_t index);
  void OnDownloaded(size_t index, int pass, const std::string& entry, const platform::HttpResponse* response);
  void PassOver();

  // Fields in the documented order.
  std::vector<std::string> _resList;
  [[maybe_unused]] int _curDownloadPictureIndex = 11;
  int _curDownloadAudioIndex = 11;
  std::vector<std::string> _needDownloadList;
  size_t _downloadIndex = 0;
  bool _isDone = false;
  // One chain of downloads at a time: a pass started while one runs hands it the new list.
  bool _chainRunning = false;
  int _attempt = 0;
  int _givenUpInARow = 0;
  // Counts the list resets, so a download that was on its way during one knows it.
  int _pass = 0;
};
