// What boot pays for its content and what a save flush costs: parsing an answer table of N
// questions into its ordered table, looking rows up, and writing the save record's JSON text.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/base/Json.h"
#include "save/ArchivedData_Character.h"
#include "tables/JsonHelper.h"
#include "tables/TableAnswerInfoData.h"

namespace {

// An answer table of `rows` questions shaped like the shipped ones.
std::string AnswerTableText(int rows) {
  std::string text = "{";
  for (int id = 1; id <= rows; ++id) {
    // The comma goes before every row but the first, so the text stays valid JSON, and a count of
    // 0 gives an empty object.
    if (id > 1) text += ',';
    // Each row's key is its id as a quoted string, repeated as a number in ID. Type cycles through
    // 1, 2, 0 as the id grows.
    text += platform::Cat("\"", id, "\":{\"ID\":", id, ",\"Type\":", id % 3,
                          ",\"TitleText\":\"比喻说话或写文章不切实际，空洞无物\",\"Select1\":\"纸上谈兵\","
                          "\"Select2\":\"画饼充饥\",\"CorrectAnswer\":[1],\"Picture\":\"Levelimage/",
                          id, "\",\"Audio\":\"Voice/", id, "\"}");
  }
  return text + "}";
}

void BM_ParseAnswerTable(benchmark::State& state) {
  const std::string text = AnswerTableText(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // A new table on each pass keeps rows from an earlier parse out of the measurement. Its
    // destruction falls inside the timed loop too.
    TableAnswerInfoData::Dictionary table;
    if (!platform::Json::Read(text, table)) state.SkipWithError("the table does not parse");
    benchmark::DoNotOptimize(table.size());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParseAnswerTable)->Arg(100)->Arg(5000);

void BM_FindAnswerRow(benchmark::State& state) {
  TableAnswerInfoData::Dictionary table;
  (void)platform::Json::Read(AnswerTableText(5000), table);
  int id = 0;
  // The remainder is taken before 1 is added, so the ids run from 1 to 5000 and wrap: a counter of
  // 4999 asks for 5000, and 5000 asks for 1. These are the ids AnswerTableText wrote, so each
  // lookup is for a row in the text.
  for (auto _ : state) benchmark::DoNotOptimize(table.Find(id++ % 5000 + 1));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FindAnswerRow);

void BM_WriteSaveRecord(benchmark::State& state) {
  // The record is filled once, outside the loop, so only turning it into text is timed.
  ArchivedData_Character record;
  record._userSecret = std::string(64, 't');
  record._weChatInfo = SWeChatArchiveInfo{"小明", "https://example.invalid/head.png", "AB12", "https://example.invalid/i"};
  record._guideArchiveInfo = SGuideArchiveInfo{{SGuideFinishInfo{1, {1, 2, 3}}, SGuideFinishInfo{2, {7, 8}}}};
  record._newbieSignArchiveInfo = SNewbieSignArchiveInfo{3, 4, {2, 3, 4, 5, 1}, 1, 1741046400.5};
  record._dateArchiveInfo = SDateArchiveInfo{2025, 3, 4, 2, 0};
  record._videoRedpackNextGetTime = {1741046400.5, 1741046700.25, 0, 0, 0};
  for (auto _ : state) benchmark::DoNotOptimize(JsonHelper::ToJson(record));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WriteSaveRecord);

}  // namespace

BENCHMARK_MAIN();
