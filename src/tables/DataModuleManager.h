#pragma once
// Owns every data table, loaded once at boot and kept for the whole run. Each table is a
// read-only dictionary property named after its record class with the suffix _Dictionary.
//
//   const TableGuideData::Dictionary& guide = DataModuleManager::instance().TableGuideData_Dictionary();
//
// Loading throws BuildError for a missing or malformed table (boot stops); the build profile's
// answer table is optional: without it the default one stays, and one that is malformed is an
// error line, the default one staying too.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config/EBuildApp.h"
#include "core/Singleton.h"
#include "platform/base/Result.h"
#include "tables/TableGlobalVariableData.h"
#include "tables/TableAudioData.h"
#include "tables/TableEffectData.h"
#include "tables/TableNetworkRequestData.h"
#include "tables/TableNetworkURLData.h"
#include "tables/TableTextData.h"
#include "tables/TableAnswerInfoData.h"
#include "tables/TableItemData.h"
#include "tables/TableOfficialInfoData.h"
#include "tables/TableRankIconData.h"
#include "tables/TableDailyTaskData.h"
#include "tables/TableGuideData.h"
#include "tables/TableBuildAppData.h"
#include "tables/TableEcpmData.h"
#include "tables/TableActivityData.h"
#include "tables/TableActivitySignData.h"
#include "tables/TableNewbieSignData.h"
#include "tables/TableIdiomInfoData.h"
#include "tables/TableAncientPoetryData.h"

class DataModuleManager : public Singleton<DataModuleManager> {
public:
  // Made by instance(), which loads every table on first access.
  DataModuleManager();

  // Loads every table once, in the order of DictionaryNames(), then the build profile's answer
  // table; later calls return at once. Throws BuildError for a missing or malformed table.
  void LoadAllDataModule();
  // Loads the dictionary property `propertyName` ("TableAudioData_Dictionary"): the part before
  // the first '_' names the record class. A name naming no record class logs
  // "<class> Can not Find!" and throws BuildError; a name without such a part is skipped.
  void LoadDictionary(std::string_view propertyName);
  // The dictionary property names, in load order.
  static const std::vector<std::string_view>& DictionaryNames();
  // The answer table asset of a build profile ("Json/TableAnswerInfo_Faldine").
  static std::string ProfileAnswerTablePath(EBuildApp profile);
  // Reads that table row by row (its findings are recorded, TableReader.h): null when the build does
  // not ship it, an error when it is malformed.
  static platform::Result<std::shared_ptr<const TableAnswerInfoData::Dictionary>> ReadProfileAnswerTable(
      EBuildApp profile);

  // [SECTION] Tables (empty until loaded)

  const TableGlobalVariableData::Dictionary& TableGlobalVariableData_Dictionary() const {
    return Get(_TableGlobalVariableData_Dictionary);
  }
  const TableAudioData::Dictionary& TableAudioData_Dictionary() const {
    return Get(_TableAudioData_Dictionary);
  }
  const TableEffectData::Dictionary& TableEffectData_Dictionary() const {
    return Get(_TableEffectData_Dictionary);
  }
  const TableNetworkRequestData::Dictionary& TableNetworkRequestData_Dictionary() const {
    return Get(_TableNetworkRequestData_Dictionary);
  }
  const TableNetworkURLData::Dictionary& TableNetworkURLData_Dictionary() const {
    return Get(_TableNetworkURLData_Dictionary);
  }
  const TableTextData::Dictionary& TableTextData_Dictionary() const { return Get(_TableTextData_Dictionary); }
  const TableAnswerInfoData::Dictionary& TableAnswerInfoData_Dictionary() const {
    return Get(_TableAnswerInfoData_Dictionary);
  }
  const TableItemData::Dictionary& TableItemData_Dictionary() const { return Get(_TableItemData_Dictionary); }
  const TableOfficialInfoData::Dictionary& TableOfficialInfoData_Dictionary() const {
    return Get(_TableOfficialInfoData_Dictionary);
  }
  const TableRankIconData::Dictionary& TableRankIconData_Dictionary() const {
    return Get(_TableRankIconData_Dictionary);
  }
  const TableDailyTaskData::Dictionary& TableDailyTaskData_Dictionary() const {
    return Get(_TableDailyTaskData_Dictionary);
  }
  const TableGuideData::Dictionary& TableGuideData_Dictionary() const {
    return Get(_TableGuideData_Dictionary);
  }
  const TableBuildAppData::Dictionary& TableBuildAppData_Dictionary() const {
    return Get(_TableBuildAppData_Dictionary);
  }
  const TableEcpmData::Dictionary& TableEcpmData_Dictionary() const { return Get(_TableEcpmData_Dictionary); }
  const TableActivityData::Dictionary& TableActivityData_Dictionary() const {
    return Get(_TableActivityData_Dictionary);
  }
  const TableActivitySignData::Dictionary& TableActivitySignData_Dictionary() const {
    return Get(_TableActivitySignData_Dictionary);
  }
  const TableNewbieSignData::Dictionary& TableNewbieSignData_Dictionary() const {
    return Get(_TableNewbieSignData_Dictionary);
  }
  const TableIdiomInfoData::Dictionary& TableIdiomInfoData_Dictionary() const {
    return Get(_TableIdiomInfoData_Dictionary);
  }
  const TableAncientPoetryData::Dictionary& TableAncientPoetryData_Dictionary() const {
    return Get(_TableAncientPoetryData_Dictionary);
  }

private:
  template <class Table>
  static const Table& Get(const std::shared_ptr<const Table>& table) {
    static const Table empty;
    return table ? *table : empty;
  }
  // Replaces the answer table by "Json/TableAnswerInfo_<BuildApp>" when that asset ships and parses.
  void LoadProfileAnswerTable();

  using Loader = void (*)(DataModuleManager&);
  // The record classes a dictionary property may name, by class name.
  static const std::map<std::string_view, Loader>& RecordLoaders();
  // Loads record class Row's table into the slot.
  template <class Row, auto Slot>
  static void LoadInto(DataModuleManager& manager) {
    manager.*Slot = Row::loadAllData();
  }

  bool _isLoad = false;
  std::shared_ptr<const TableGlobalVariableData::Dictionary> _TableGlobalVariableData_Dictionary;
  std::shared_ptr<const TableAudioData::Dictionary> _TableAudioData_Dictionary;
  std::shared_ptr<const TableEffectData::Dictionary> _TableEffectData_Dictionary;
  std::shared_ptr<const TableNetworkRequestData::Dictionary> _TableNetworkRequestData_Dictionary;
  std::shared_ptr<const TableNetworkURLData::Dictionary> _TableNetworkURLData_Dictionary;
  std::shared_ptr<const TableTextData::Dictionary> _TableTextData_Dictionary;
  std::shared_ptr<const TableAnswerInfoData::Dictionary> _TableAnswerInfoData_Dictionary;
  std::shared_ptr<const TableItemData::Dictionary> _TableItemData_Dictionary;
  std::shared_ptr<const TableOfficialInfoData::Dictionary> _TableOfficialInfoData_Dictionary;
  std::shared_ptr<const TableRankIconData::Dictionary> _TableRankIconData_Dictionary;
  std::shared_ptr<const TableDailyTaskData::Dictionary> _TableDailyTaskData_Dictionary;
  std::shared_ptr<const TableGuideData::Dictionary> _TableGuideData_Dictionary;
  std::shared_ptr<const TableBuildAppData::Dictionary> _TableBuildAppData_Dictionary;
  std::shared_ptr<const TableEcpmData::Dictionary> _TableEcpmData_Dictionary;
  std::shared_ptr<const TableActivityData::Dictionary> _TableActivityData_Dictionary;
  std::shared_ptr<const TableActivitySignData::Dictionary> _TableActivitySignData_Dictionary;
  std::shared_ptr<const TableNewbieSignData::Dictionary> _TableNewbieSignData_Dictionary;
  std::shared_ptr<const TableIdiomInfoData::Dictionary> _TableIdiomInfoData_Dictionary;
  std::shared_ptr<const TableAncientPoetryData::Dictionary> _TableAncientPoetryData_Dictionary;
};
