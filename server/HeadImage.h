#pragma once
// The head pictures the server hands out with WeChat profiles: a small symmetric pattern in a
// colour of its own for each player, drawn from the account id alone (nothing secret in it),
// as PNG because that is what the game's image cache accepts.

#include <cstdint>
#include <string>

namespace iq_server {

struct HeadImage {
  static constexpr int kSize = 120;  // pixels, square
  // The PNG bytes of the picture for `accountId`; the same id always gives the same bytes.
  static std::string Png(std::int64_t accountId);
};

}  // namespace iq_server
