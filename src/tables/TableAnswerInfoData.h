#pragma once
// Questions by id. The build profile's own answer table ("TableAnswerInfo_<profile>") replaces this one when it ships.
// Asset "Json/TableAnswerInfo", integer row keys.

#include <string>
#include <vector>

#include "tables/DataModule.h"

struct TableAnswerInfoData : DataModule<TableAnswerInfoData> {
  static constexpr const char* kAssetName = "TableAnswerInfo";

  int ID = 0;
  int Type = 0;
  std::string TitleText;
  std::string Select1;
  std::string Select2;
  std::vector<int> CorrectAnswer;
  std::string Picture;
  std::string Audio;

  IQ_JSON_FIELDS(TableAnswerInfoData, ID, Type, TitleText, Select1, Select2, CorrectAnswer, Picture, Audio)
};
