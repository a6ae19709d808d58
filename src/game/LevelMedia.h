#pragma once
// Where a question's picture and voice-over are on this device. The version manager downloads
// them into its download folder a few levels ahead; until a file is there, the copy shipped with
// the game (assets/media/<ProductEnName>/...) stands in, so a picture question never shows
// without its picture just because the download has not caught up.

#include <functional>
#include <string>

struct LevelMedia {
  // The download folder (the version manager sets it); "" while there is none.
  static std::function<std::string()>& DownloadFolder();
  // Tells the version manager which question is shown, so it fetches the next ones.
  static std::function<void(int questionId)>& RefreshLevelHook();
  static void RefreshLevel(int questionId);

  // The file of picture `picture` ("Picture/<picture>.png"): downloaded, else shipped; "" when
  // neither exists.
  static std::string PicturePath(const std::string& picture);
  // The shipped media folder of this build: assets/media/<ProductEnName>.
  static std::string ShippedFolder();
};
