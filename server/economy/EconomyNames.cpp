/*
 * Translates the kind names used as configuration keys into the protocol's numbers, and lists the
 * accepted names for error messages. Each kind has one constexpr table of name and number pairs,
 * and the lookup and the listing both run over it, so a new entry is accepted and shown in
 * messages at once. The names are views of string literals, so the tables own no memory.
 */
#include "server/economy/EconomyNames.h"

#include <array>
#include <utility>

#include "protocol/EVideoRedpackType.h"
#include "protocol/EWithDrawType.h"

namespace iq_server {

namespace {

using Name = std::pair<std::string_view, int>;

constexpr std::array kWithDrawTypes = {
    Name{"Normal", static_cast<int>(EWithDrawType::Normal)},
    Name{"CashWithDraw", static_cast<int>(EWithDrawType::CashWithDraw)},
    Name{"MoneyPool", static_cast<int>(EWithDrawType::MoneyPool)},
    Name{"Clockin", static_cast<int>(EWithDrawType::Clockin)},
    Name{"DailyWithDraw", static_cast<int>(EWithDrawType::DailyWithDraw)},
    Name{"TipsPage", static_cast<int>(EWithDrawType::TipsPage)},
    Name{"WaitWithDraw", static_cast<int>(EWithDrawType::WaitWithDraw)},
    Name{"LoginWithDraw", static_cast<int>(EWithDrawType::LoginWithDraw)},
};

constexpr std::array kVideoRedpacks = {
    Name{"VideoRedpack", static_cast<int>(EVideoRedpackType::VideoRedpack)},
    Name{"DragRedpack", static_cast<int>(EVideoRedpackType::DragRedpack)},
    Name{"WithdrawRedpack", static_cast<int>(EVideoRedpackType::WithdrawRedpack)},
    Name{"WithdrawCoin", static_cast<int>(EVideoRedpackType::WithdrawCoin)},
    Name{"WithDrawGrow", static_cast<int>(EVideoRedpackType::WithDrawGrow)},
    Name{"TaskReward", static_cast<int>(EVideoRedpackType::TaskReward)},
};

// The game's EGamecoreType values.
constexpr std::array kGamecores = {
    Name{"Guide", 1}, Name{"NewbieSign", 2}, Name{"ActivitySign", 3},
    Name{"PureAnswer", 4}, Name{"ActivityVideo", 5}, Name{"NewPlayer", kGamecoreNewPlayer},
};

// Compares exactly, case included, so "dragredpack" finds nothing. Since 0 is the answer for a
// miss, no table entry may carry the number 0: callers could not tell it from an unknown name.
template <size_t N>
int Find(const std::array<Name, N>& names, std::string_view name) {
  for (const Name& n : names) {
    if (n.first == name) return n.second;
  }
  return 0;
}

template <size_t N>
std::string List(const std::array<Name, N>& names) {
  std::string out;
  for (const Name& n : names) {
    // The separator goes before each name but the first, so the text has no trailing comma.
    if (!out.empty()) out += ", ";
    out += n.first;
  }
  return out;
}

}  // namespace

int WithDrawTypeValue(std::string_view name) { return Find(kWithDrawTypes, name); }
int VideoRedpackValue(std::string_view name) { return Find(kVideoRedpacks, name); }
int GamecoreValue(std::string_view name) { return Find(kGamecores, name); }
std::string WithDrawTypeNames() { return List(kWithDrawTypes); }
std::string VideoRedpackNames() { return List(kVideoRedpacks); }
std::string GamecoreNames() { return List(kGamecores); }

}  // namespace iq_server
