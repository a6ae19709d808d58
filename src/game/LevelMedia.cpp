/*
 * Finds a question's picture on the device and passes on which question is shown. Both links to
 * the downloader are replaceable functions that may be unset, so each is tested before it is
 * called.
 */
#include "game/LevelMedia.h"

#include <filesystem>

#include "config/AppSetting.h"
#include "platform/AssetLoader.h"
#include "tables/GameDataTable.h"

// Returns a reference so that the owner can assign the function itself.
std::function<std::string()>& LevelMedia::DownloadFolder() {
  static std::function<std::string()> folder;
  return folder;
}

std::function<void(int)>& LevelMedia::RefreshLevelHook() {
  static std::function<void(int)> hook;
  return hook;
}

void LevelMedia::RefreshLevel(int questionId) {
  if (auto& hook = RefreshLevelHook()) hook(questionId);
}

std::string LevelMedia::ShippedFolder() {
  const TableBuildAppData* build = GameDataTable::GetTableBuildAppData(static_cast<int>(AppSetting::BuildApp));
  // Without a product name the path would stop at the shared media folder, so no folder is
  // reported.
  if (!build || build->ProductEnName.empty()) return {};
  return (std::filesystem::path(platform::AssetLoader::Root()) / "media" / build->ProductEnName).string();
}

std::string LevelMedia::PicturePath(const std::string& picture) {
  if (picture.empty()) return {};
  const std::string relative = "Picture/" + picture + ".png";
  std::error_code ec;
  // The order is the priority: a downloaded picture wins over the shipped one.
  for (const std::string& folder : {DownloadFolder() ? DownloadFolder()() : std::string(), ShippedFolder()}) {
    if (folder.empty()) continue;
    const std::filesystem::path file = std::filesystem::path(folder) / relative;
    // A directory or a file system error counts as not found, and the next folder is tried.
    if (std::filesystem::is_regular_file(file, ec)) return file.string();
  }
  return {};
}
