#pragma once
// Classical poems line by line, for the main page.
// Asset "Json/TableAncientPoetry", integer row keys.

#include <string>

#include "tables/DataModule.h"

struct TableAncientPoetryData : DataModule<TableAncientPoetryData> {
  static constexpr const char* kAssetName = "TableAncientPoetry";

  int ID = 0;
  std::string Name;
  std::string Author;
  std::string TheFirst;
  std::string TheSecond;
  std::string TheThird;
  std::string TheFourth;

  IQ_JSON_FIELDS(TableAncientPoetryData, ID, Name, Author, TheFirst, TheSecond, TheThird, TheFourth)
};
