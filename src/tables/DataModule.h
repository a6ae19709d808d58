#pragma once
// What every table record shares: the static cache `dic` of its table and the loader that fills
// it once from the text asset "Json/" + Row::kAssetName. Rows keep the order of the text.
//
//   struct TableAudioData : DataModule<TableAudioData> {
//     static constexpr const char* kAssetName = "TableAudio";
//     int ID = 0;
//     IQ_JSON_FIELDS(TableAudioData, ID)
//   };
//   const TableAudioData::Dictionary& audio = *TableAudioData::loadAllData();
//
// A missing or malformed table is a build error (BuildError naming the table): the game cannot
// run without its content. Damaged rows (wrong types, missing ids, huge strings) are read with
// defaults where they are wrong and reported by table, row and member (TableReader.h).

#include <memory>
#include <string>

#include "core/SingletonRegistry.h"
#include "platform/base/Json.h"
#include "platform/base/OrderedTable.h"
#include "tables/DataModuleBase.h"
#include "tables/TableReader.h"

namespace datamodule_detail {
// The resource path of a table asset: "Json/" + name.
std::string TablePath(const char* assetName);
// The text of the table asset at `path`; throws BuildError when it is missing.
std::string LoadTableText(const std::string& path);
// Throws BuildError for the table at `path` that does not parse.
[[noreturn]] void ThrowMalformed(const std::string& path, const std::string& error);

// Reads the table text of `path` row by row and records what was wrong with its rows.
template <class Dictionary>
platform::Result<std::shared_ptr<Dictionary>> ReadTable(const std::string& path, std::string_view text) {
  auto table = std::make_shared<Dictionary>();
  std::vector<TableFinding> findings;
  if (platform::Result<void> r = ReadTableRows(text, *table, findings); !r) return platform::Error{r.error()};
  TableFindings::Record(path, std::move(findings));
  return table;
}
}  // namespace datamodule_detail

template <class Row, class Key = int>
struct DataModule : DataModuleBase {
  using KeyType = Key;
  using Dictionary = platform::OrderedTable<Key, Row>;

  // The table once loaded; null before.
  static inline std::shared_ptr<const Dictionary> dic;

  // The cached table, loaded on first call. Throws BuildError when the asset is missing or
  // malformed (no cache is kept then).
  static std::shared_ptr<const Dictionary> loadAllData() {
    if (dic) return dic;
    const std::string path = datamodule_detail::TablePath(Row::kAssetName);
    const std::string text = datamodule_detail::LoadTableText(path);
    auto table = datamodule_detail::ReadTable<Dictionary>(path, text);
    if (!table) datamodule_detail::ThrowMalformed(path, table.error());
    dic = std::move(table.value());
    SingletonRegistry::Add(&ResetCacheForTests);
    return dic;
  }

  // Forgets the cached table (tests only; SingletonRegistry::ResetAllForTests calls it).
  static void ResetCacheForTests() { dic.reset(); }
};
