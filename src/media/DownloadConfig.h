#pragma once
// Where downloaded media live: the app's persistent data folder. A downloaded file is this
// folder followed by its relative path ("/Picture/x.png", "/Audio/LevelAudioq12.mp3").

#include <string>

struct DownloadConfig {
  // The persistent data folder of this run.
  static std::string downLoadPath();
};
