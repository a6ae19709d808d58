// Writing and reading a typical 15-field wire record, and parsing the same text into a tree.
#include <benchmark/benchmark.h>

#include "platform/base/Json.h"

namespace {

struct Prize {
  int coin = 0;
  float cash = 0;
  std::string label;
  IQ_JSON_FIELDS(Prize, coin, cash, label)
};

struct Common {
  std::string deviceId;
  int channel = 0;
  int64_t userId = 0;
  IQ_JSON_FIELDS(Common, deviceId, channel, userId)
};

// 15 fields: 12 here plus the 3 common ones.
struct LevelReply : Common {
  int level = 0;
  int stage = 0;
  int combo = 0;
  int coins = 0;
  float cash = 0;
  float ratio = 0;
  double balance = 0;
  bool vip = false;
  std::string nickname;
  std::string token;
  std::vector<int> picks;
  Prize prize;
  // The macro is given the base as well as the 12 members declared here. A member added to the
  // struct must be added to this list too to become part of the record.
  IQ_JSON_FIELDS_DERIVED(LevelReply, Common, level, stage, combo, coins, cash, ratio, balance, vip,
                         nickname, token, picks, prize)
};

LevelReply MakeReply() {
  LevelReply r;
  r.deviceId = "a3f9c2e1-7b44-4d0e-9a61-2c5e8f013b7d";
  r.channel = 12;
  r.userId = 100234567;
  r.level = 318;
  r.stage = 4;
  r.combo = 17;
  r.coins = 25840;
  r.cash = 3.25f;
  // 0.3 has no exact binary form, unlike 3.25 and 1288.75, so the writer also meets a number whose
  // decimal digits have to be rounded.
  r.ratio = 0.3f;
  r.balance = 1288.75;
  r.vip = true;
  // Four characters outside ASCII, 12 bytes in UTF-8, so the string handling meets multi-byte
  // text.
  r.nickname = "成语达人";
  r.token = "eyJhbGciOiJIUzI1NiJ9.c2Vzc2lvbg.k3y";
  r.picks = {1, 0, 1, 1, 0, 1, 0, 0};
  r.prize = {120, 0.5f, "double reward"};
  return r;
}

void BM_WriteRecord(benchmark::State& state) {
  const LevelReply reply = MakeReply();
  for (auto _ : state) {
    std::string json = platform::Json::Write(reply);
    benchmark::DoNotOptimize(json.data());
  }
}
BENCHMARK(BM_WriteRecord);

void BM_ReadRecord(benchmark::State& state) {
  const std::string json = platform::Json::Write(MakeReply());
  for (auto _ : state) {
    // A new record on each pass starts with empty strings and an empty vector, so storage kept
    // from an earlier read cannot make later ones cheaper.
    LevelReply reply;
    auto r = platform::Json::Read(json, reply);
    benchmark::DoNotOptimize(r.ok());
    benchmark::DoNotOptimize(reply.level);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * json.size()));
}
BENCHMARK(BM_ReadRecord);

void BM_ParseTree(benchmark::State& state) {
  const std::string json = platform::Json::Write(MakeReply());
  for (auto _ : state) {
    // The text is the same as in BM_ReadRecord, so the two times compare building a tree with
    // filling a struct.
    auto r = platform::Json::Parse(json);
    benchmark::DoNotOptimize(r.ok());
  }
}
BENCHMARK(BM_ParseTree);

}  // namespace

BENCHMARK_MAIN();
