/*
 * Fills the manager's table slots by name. The constructor runs LoadAllDataModule, which passes
 * each property name to LoadDictionary; that cuts out the class name, finds its loader in
 * RecordLoaders, and the loader stores the record class's shared cached table in the matching
 * slot. The build profile's answer table is read last and laid over the default one. A failure in
 * a named table throws BuildError, while one in the profile table is only logged.
 */
#include "tables/DataModuleManager.h"

#include <string>

#include "config/AppSetting.h"
#include "config/BuildError.h"
#include "config/DDebug.h"
#include "platform/AssetLoader.h"
#include "platform/base/Json.h"
#include "platform/base/Log.h"
#include "tables/JsonPath.h"

using platform::Cat;

// A record class by its name, loading into the property named after it.
#define IQ_RECORD_LOADER(Row) \
  { Row::IqJsonName(), &LoadInto<Row, &DataModuleManager::_##Row##_Dictionary> }

// Holds the same 19 tables as DictionaryNames, and a new table needs an entry in both: a name
// listed only there makes LoadDictionary throw, and a loader listed only here is not run at boot.
// Each key must equal the part of the property name before the first '_'.
const std::map<std::string_view, DataModuleManager::Loader>& DataModuleManager::RecordLoaders() {
  static const std::map<std::string_view, Loader> loaders = {
      IQ_RECORD_LOADER(TableGlobalVariableData),
      IQ_RECORD_LOADER(TableAudioData),
      IQ_RECORD_LOADER(TableEffectData),
      IQ_RECORD_LOADER(TableNetworkRequestData),
      IQ_RECORD_LOADER(TableNetworkURLData),
      IQ_RECORD_LOADER(TableTextData),
      IQ_RECORD_LOADER(TableAnswerInfoData),
      IQ_RECORD_LOADER(TableItemData),
      IQ_RECORD_LOADER(TableOfficialInfoData),
      IQ_RECORD_LOADER(TableRankIconData),
      IQ_RECORD_LOADER(TableDailyTaskData),
      IQ_RECORD_LOADER(TableGuideData),
      IQ_RECORD_LOADER(TableBuildAppData),
      IQ_RECORD_LOADER(TableEcpmData),
      IQ_RECORD_LOADER(TableActivityData),
      IQ_RECORD_LOADER(TableActivitySignData),
      IQ_RECORD_LOADER(TableNewbieSignData),
      IQ_RECORD_LOADER(TableIdiomInfoData),
      IQ_RECORD_LOADER(TableAncientPoetryData),
  };
  return loaders;
}

#undef IQ_RECORD_LOADER

DataModuleManager::DataModuleManager() { LoadAllDataModule(); }

const std::vector<std::string_view>& DataModuleManager::DictionaryNames() {
  static const std::vector<std::string_view> names = {
      "TableGlobalVariableData_Dictionary",
      "TableAudioData_Dictionary",
      "TableEffectData_Dictionary",
      "TableNetworkRequestData_Dictionary",
      "TableNetworkURLData_Dictionary",
      "TableTextData_Dictionary",
      "TableAnswerInfoData_Dictionary",
      "TableItemData_Dictionary",
      "TableOfficialInfoData_Dictionary",
      "TableRankIconData_Dictionary",
      "TableDailyTaskData_Dictionary",
      "TableGuideData_Dictionary",
      "TableBuildAppData_Dictionary",
      "TableEcpmData_Dictionary",
      "TableActivityData_Dictionary",
      "TableActivitySignData_Dictionary",
      "TableNewbieSignData_Dictionary",
      "TableIdiomInfoData_Dictionary",
      "TableAncientPoetryData_Dictionary",
  };
  return names;
}

void DataModuleManager::LoadAllDataModule() {
  if (_isLoad) return;
  // The constructor has already come through here, so a call on a finished manager finds the flag
  // set and changes nothing.
  _isLoad = true;
  for (std::string_view name : DictionaryNames()) LoadDictionary(name);
  // Must follow the loop: loading the default answers afterwards would overwrite the profile's
  // table in the same slot.
  LoadProfileAnswerTable();
}

void DataModuleManager::LoadDictionary(std::string_view propertyName) {
  // "TableAudioData_Dictionary" is cut at index 14, giving "TableAudioData"; what follows the '_'
  // is not checked. A class name must therefore hold no '_' itself:
  // "TableAnswerInfo_FaldineData_Dictionary" would be looked up as "TableAnswerInfo" and throw.
  const size_t cut = propertyName.find('_');
  if (cut == std::string_view::npos || cut == 0) return;
  const std::string_view className = propertyName.substr(0, cut);
  auto it = RecordLoaders().find(className);
  if (it == RecordLoaders().end()) {
    const std::string message =
        Cat(className, " Can not Find!", "\n", " 检查：是否使用了名空间DataModule，_Dictionary前缀是否为类名");
    platform::Log::Error(message);
    throw BuildError(message);
  }
  // Running a loader again stores the cached table again; for TableAnswerInfoData that puts the
  // default questions back in place of the profile's.
  it->second(*this);
}

platform::Result<std::shared_ptr<const TableAnswerInfoData::Dictionary>> DataModuleManager::ReadProfileAnswerTable(
    EBuildApp profile) {
  const std::string path = ProfileAnswerTablePath(profile);
  // Asked first so that an asset that is not shipped gives a successful null result; once it
  // resolves, a failed load counts as an error.
  if (!platform::AssetLoader::Resolve(path, platform::AssetKind::Text)) return std::shared_ptr<const TableAnswerInfoData::Dictionary>();
  auto asset = platform::AssetLoader::LoadText(path);
  if (!asset) return platform::Error{Cat("the profile answer table '", path, "' cannot be read")};
  auto table = datamodule_detail::ReadTable<TableAnswerInfoData::Dictionary>(path, asset->text());
  // Unloaded only after parsing has used the text, but before the result is checked, so a
  // malformed table does not keep its text cached either.
  platform::AssetLoader::Unload(path);
  if (!table) return platform::Error{Cat("the profile answer table '", path, "' is malformed: ", table.error())};
  return std::shared_ptr<const TableAnswerInfoData::Dictionary>(std::move(table.value()));
}

std::string DataModuleManager::ProfileAnswerTablePath(EBuildApp profile) {
  return Cat(JsonPath::JSON_PATH, "TableAnswerInfo_", to_string(profile));
}

void DataModuleManager::LoadProfileAnswerTable() {
  // Optional content: a profile without its own questions plays the default ones. One that ships
  // broken plays them too, but that is a fault of the build and says so.
  auto table = ReadProfileAnswerTable(AppSetting::BuildApp);
  // Two layers are tested: the Result fails for a broken table, and a good Result holding a null
  // pointer means no table was shipped.
  if (!table) {
    platform::Log::Error(Cat("~~~DataModuleManager: ", table.error(), "; the default questions are played"));
    return;
  }
  if (!*table) {
    DDebug::Log("~~~DataModuleManager: no profile answer table ", ProfileAnswerTablePath(AppSetting::BuildApp),
                "; the default one stays");
    return;
  }
  // Swaps the whole table without merging, so an id found only in the default questions no longer
  // resolves. TableAnswerInfoData::dic still holds the default table.
  _TableAnswerInfoData_Dictionary = std::move(*table);
}
