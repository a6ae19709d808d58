#pragma once
// A complete, tiny set of data tables in a scratch assets folder: every table the manager loads,
// empty unless a test gives its text, and a global-variables row 1. The assets root points at it
// while the object lives.

#include <filesystem>
#include <initializer_list>
#include <map>
#include <string>

#include "platform/AssetLoader.h"
#include "support/ScratchDir.h"

namespace tabletest {

class TableAssets {
public:
  // The asset names of the tables the manager loads, in load order.
  static constexpr const char* kLoaded[] = {
      "TableGlobalVariable", "TableAudio",        "TableEffect",       "TableNetworkRequest", "TableNetworkURL",
      "TableText",           "TableAnswerInfo",   "TableItem",         "TableOfficialInfo",   "TableRankIcon",
      "TableDailyTask",      "TableGuide",        "TableBuildApp",     "TableEcpm",           "TableActivity",
      "TableActivitySign",   "TableNewbieSign",   "TableIdiomInfo",    "TableAncientPoetry",
  };

  // Writes every table ("{}" unless `texts` has it) and makes the folder the assets root.
  TableAssets(std::initializer_list<std::pair<const std::string, std::string>> texts = {})
      : TableAssets(std::map<std::string, std::string>(texts)) {}
  explicit TableAssets(const std::map<std::string, std::string>& texts) {
    std::filesystem::create_directories(_dir.File("Json"));
    for (const char* name : kLoaded) Write(name, "{}");
    Write("TableGlobalVariable", R"({"1":{"ID":1,"MoneyNumber":5,"CoinDrawMult":[1,2]}})");
    for (const auto& [name, text] : texts) Write(name, text);
    platform::AssetLoader::SetRoot(_dir.Path());
  }
  ~TableAssets() { platform::AssetLoader::ResetForTests(); }
  TableAssets(const TableAssets&) = delete;
  TableAssets& operator=(const TableAssets&) = delete;

  // Writes (or replaces) the table asset "Json/<name>".
  void Write(const std::string& name, const std::string& text) {
    ScratchDir::Write(_dir.File("Json/" + name + ".json"), text);
    platform::AssetLoader::Unload("Json/" + name);
  }
  // Removes the table asset "Json/<name>".
  void Remove(const std::string& name) {
    std::filesystem::remove(_dir.File("Json/" + name + ".json"));
    platform::AssetLoader::Unload("Json/" + name);
  }
  // Writes a file at the assets root ("AppSettingConfig.json").
  void WriteRootFile(const std::string& file, const std::string& text) { ScratchDir::Write(_dir.File(file), text); }
  const std::string& Root() const { return _dir.Path(); }

private:
  ScratchDir _dir;
};

}  // namespace tabletest
