// STAND-IN: see NetTables.h. Compiled only while tables/ has no GameDataTable of its own.
#include "net/detail/NetTables.h"

#if !__has_include("tables/GameDataTable.h")

#include <memory>

#include "core/SingletonRegistry.h"
#include "platform/AssetLoader.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/OrderedTable.h"

namespace {

// Loads a table on the first lookup and keeps it for later ones. The static member exists once per
// Row type, so the two tables share this code but not their data.
template <class Row>
struct StandInTable {
  static inline std::shared_ptr<platform::OrderedTable<int, Row>> rows;

  static const Row* Find(const char* path, int id) {
    if (!rows) {
      // Created before the file is read: if the file is missing or malformed, the error is logged
      // once and later lookups search what is there instead of loading again.
      rows = std::make_shared<platform::OrderedTable<int, Row>>();
      SingletonRegistry::Add(&Reset);
      std::shared_ptr<const platform::TextAsset> text = platform::AssetLoader::LoadText(path);
      if (!text) {
        platform::Log::Error(platform::Cat(path, " Can not Find!"));
      } else if (platform::Result<void> r = platform::Json::Read(text->text(), *rows); !r) {
        platform::Log::Error(platform::Cat(path, " is malformed: ", r.error()));
      }
    }
    return rows->Find(id);
  }
  // Dropping the table makes the next Find read the file again and register Reset again.
  static void Reset() { rows.reset(); }
};

}  // namespace

const TableNetworkRequestData* GameDataTable::GetTableNetworkRequestData(int id) {
  return StandInTable<TableNetworkRequestData>::Find("Json/TableNetworkRequest", id);
}

const TableNetworkURLData* GameDataTable::GetTableNetworkURLData(int id) {
  return StandInTable<TableNetworkURLData>::Find("Json/TableNetworkURL", id);
}

#endif
