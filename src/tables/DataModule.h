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
// run without its content.

#include <memory>
#include <string>

#include "core/SingletonRegistry.h"
#include "platform/base/Json.h"
#include "platform/base/OrderedTable.h"
#include "tables/DataModuleBase.h"

namespace datamodule_detail {
// The resource path of a table asset: "Json/" + name.
std::string TablePath(const char* assetName);
// The text of the table asset at `path`; throws BuildError when it is missing.
std::string LoadTableText(const std::string& path);
// Throws BuildError for the table at `path` that does not parse.
[[noreturn]] void ThrowMalformed(const std::string& path, const std::string& error);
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
    auto table = std::make_shared<Dictionary>();
    if (platform::Result<void> r = platform::Json::Read(text, *table); !r)
      datamodule_detail::ThrowMalformed(path, r.error());
    dic = std::move(table);
    SingletonRegistry::Add(&ResetCacheForTests);
    return dic;
  }

  // Forgets the cached table (tests only; SingletonRegistry::ResetAllForTests calls it).
  static void ResetCacheForTests() { dic.reset(); }
};
