// What the game reads from disk, fed arbitrary bytes: the stored save record and every data
// table, read as the game reads them (the save with its members of the wrong type collected, the
// tables row by row with their findings). The first byte picks the kind; the rest is the text.
// Nothing may crash, hang or leak, and whatever reads must write out and read back to the same
// text with nothing more to find, so a save that loads once keeps loading after the game stores it
// again and a table the game wrote out is clean.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <vector>

#include "platform/base/Json.h"
#include "platform/base/JsonIssues.h"
#include "platform/base/Log.h"
#include "save/ArchivedData_Character.h"
#include "tables/TableActivityData.h"
#include "tables/TableActivitySignData.h"
#include "tables/TableAncientPoetryData.h"
#include "tables/TableAnswerInfoData.h"
#include "tables/TableAnswerInfo_FaldineData.h"
#include "tables/TableAudioData.h"
#include "tables/TableBuildAppData.h"
#include "tables/TableDailyTaskData.h"
#include "tables/TableEcpmData.h"
#include "tables/TableEffectData.h"
#include "tables/TableFamilyData.h"
#include "tables/TableGlobalVariableData.h"
#include "tables/TableGuideData.h"
#include "tables/TableIdiomInfoData.h"
#include "tables/TableItemData.h"
#include "tables/TableLevelOrderData.h"
#include "tables/TableNetworkRequestData.h"
#include "tables/TableNetworkURLData.h"
#include "tables/TableNewbieSignData.h"
#include "tables/TableOfficialInfoData.h"
#include "tables/TableRankIconData.h"
#include "tables/TableReader.h"
#include "tables/TableTextData.h"

namespace {

template <class T>
void RoundTrip(const std::string& text) {
  T first{};
  {
    platform::JsonIssues issues;
    if (!platform::Json::Read(text, first)) return;
    for (const auto& issue : issues.List()) (void)platform::Json::Excerpt(issue.where + issue.what);
  }
  const std::string written = platform::Json::Write(first);
  platform::JsonIssues issues;
  T second{};
  if (!platform::Json::Read(written, second) || platform::Json::Write(second) != written || !issues.empty())
    std::abort();
}

template <class Row>
void Table(const std::string& text) {
  typename Row::Dictionary first;
  std::vector<TableFinding> findings;
  if (!ReadTableRows(text, first, findings)) return;
  for (const TableFinding& f : findings) (void)TableFindings::Describe(f);
  const std::string written = platform::Json::Write(first);
  typename Row::Dictionary second;
  std::vector<TableFinding> again;
  if (!ReadTableRows(written, second, again) || platform::Json::Write(second) != written) std::abort();
  // Only an ID that differs from its row's key survives being written out.
  for (const TableFinding& f : again)
    if (f.member != "ID" || f.what.find("not the row's key") == std::string::npos) std::abort();
}

using Reader = void (*)(const std::string&);

const Reader kReaders[] = {
    &RoundTrip<ArchivedData_Character>,
    &Table<TableActivityData>,
    &Table<TableActivitySignData>,
    &Table<TableAncientPoetryData>,
    &Table<TableAnswerInfoData>,
    &Table<TableAnswerInfo_FaldineData>,
    &Table<TableAudioData>,
    &Table<TableBuildAppData>,
    &Table<TableDailyTaskData>,
    &Table<TableEcpmData>,
    &Table<TableEffectData>,
    &Table<TableFamilyData>,
    &Table<TableGlobalVariableData>,
    &Table<TableGuideData>,
    &Table<TableIdiomInfoData>,
    &Table<TableItemData>,
    &Table<TableLevelOrderData>,
    &Table<TableNetworkRequestData>,
    &Table<TableNetworkURLData>,
    &Table<TableNewbieSignData>,
    &Table<TableOfficialInfoData>,
    &Table<TableRankIconData>,
    &Table<TableTextData>,
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  platform::Log::Capture quiet;  // one input's lines, dropped with it
  const Reader read = kReaders[data[0] % std::size(kReaders)];
  read(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
  return 0;
}
