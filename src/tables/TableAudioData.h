#pragma once
// Sound clips by id, for the audio pool.
// Asset "Json/TableAudio", integer row keys.

#include <string>

#include "tables/DataModule.h"

struct TableAudioData : DataModule<TableAudioData> {
  static constexpr const char* kAssetName = "TableAudio";

  int ID = 0;
  float Volume = 0;
  bool Loop = false;
  std::string Path;

  IQ_JSON_FIELDS(TableAudioData, ID, Volume, Loop, Path)
};
