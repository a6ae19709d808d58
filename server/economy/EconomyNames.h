#pragma once
// The game's kind names the configuration uses as keys ("CashWithDraw", "DragRedpack",
// "NewbieSign") and their wire numbers, so the file reads like the game and not like a list of
// numbers.

#include <string>
#include <string_view>

namespace iq_server {

// EWithDrawType value of a name ("CashWithDraw" -> 3); 0 for None or an unknown name.
int WithDrawTypeValue(std::string_view name);
// EVideoRedpackType value of a name ("DragRedpack" -> 2); 0 for None or an unknown name.
int VideoRedpackValue(std::string_view name);
// EGamecoreType value of a name ("NewbieSign" -> 2); 0 for an unknown name.
int GamecoreValue(std::string_view name);

// The accepted names, for error messages ("Normal, CashWithDraw, ...").
std::string WithDrawTypeNames();
std::string VideoRedpackNames();
std::string GamecoreNames();

// The gamecore activity numbers the services treat specially.
constexpr int kGamecoreNewPlayer = 10;

// Payouts that are not an EWithDrawType are recorded under their command's number.
constexpr int kGoldenpigPayoutKind = 70101;
constexpr int kProducePayoutKind = 80502;

}  // namespace iq_server
