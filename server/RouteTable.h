#pragma once
// Where each command lives: the method and path of its row in the game's own network request
// table (Json/TableNetworkRequest), so the server answers exactly the URLs the client builds.
// Path placeholders are not used by any command; a row that has one is refused at start-up.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "protocol/Cmd.h"
#include "platform/base/Result.h"

namespace iq_server {

struct Route {
  Cmd cmd = Cmd::LoginGuest;
  std::string method;  // "POST"
  std::string path;    // "/api/v1/login/guest"
};

class RouteTable {
public:
  // The table file of the game's content (assets/Json/TableNetworkRequest.json).
  static platform::Result<RouteTable> Load(const std::string& file);
  // The same from the table's text.
  static platform::Result<RouteTable> FromText(std::string_view text);

  // The route of a request path (without its query); null for none.
  const Route* Find(std::string_view path) const;
  // The route of a command; null when the table has no row for it.
  const Route* Of(Cmd cmd) const;
  // Every route in table order.
  const std::vector<Route>& All() const { return _routes; }

private:
  std::vector<Route> _routes;
  std::unordered_map<std::string, size_t> _byPath;
};

}  // namespace iq_server
