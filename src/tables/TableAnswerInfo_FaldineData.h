#pragma once
// The Faldine profile's questions in their older shape (no Type). Nothing loads it through this
// record: the profile answer table is read as TableAnswerInfoData.
// Asset "Json/TableAnswerInfo_Faldine", integer row keys.

#include <string>
#include <vector>

#include "tables/DataModule.h"

struct TableAnswerInfo_FaldineData : DataModule<TableAnswerInfo_FaldineData> {
  static constexpr const char* kAssetName = "TableAnswerInfo_Faldine";

  int ID = 0;
  std::string TitleText;
  std::string Select1;
  std::string Select2;
  std::vector<int> CorrectAnswer;
  std::string Picture;
  std::string Audio;

  IQ_JSON_FIELDS(TableAnswerInfo_FaldineData, ID, TitleText, Select1, Select2, CorrectAnswer, Picture, Audio)
};
