#pragma once
// Build profiles by EBuildApp value: package name, WeChat app id, product names and images.
// Asset "Json/TableBuildApp", integer row keys.

#include <string>

#include "tables/DataModule.h"

struct TableBuildAppData : DataModule<TableBuildAppData> {
  static constexpr const char* kAssetName = "TableBuildApp";

  int ID = 0;
  std::string ProductName;
  std::string ProductEnName;
  std::string PackageName;
  std::string WeChatAppID;
  std::string IconPath;
  std::string LoadingImage;
  std::string VersionIcon;
  std::string TitleImage;

  IQ_JSON_FIELDS(TableBuildAppData, ID, ProductName, ProductEnName, PackageName, WeChatAppID, IconPath,
                 LoadingImage, VersionIcon, TitleImage)
};
