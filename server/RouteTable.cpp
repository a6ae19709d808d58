/*
 * Turns the JSON request table into a vector of routes and a map from each path to its index in
 * that vector. Load reads the file and passes its text to FromText, which refuses the whole table
 * at the first bad row, so a table that loads has only known commands, unique plain paths and
 * non-empty methods. Find goes through the map, while Of scans the vector.
 */
#include "server/RouteTable.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/base/Json.h"
#include "platform/base/Log.h"
#include "protocol/NetworkRequestRow.h"

namespace iq_server {

platform::Result<RouteTable> RouteTable::Load(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return platform::Error{platform::Cat("network request table '", file, "' cannot be read")};
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto table = FromText(text);
  if (!table) return platform::Error{platform::Cat("network request table '", file, "': ", table.error())};
  return table;
}

platform::Result<RouteTable> RouteTable::FromText(std::string_view text) {
  auto rows = platform::Json::Read<platform::OrderedTable<int, NetworkRequestRow>>(text);
  if (!rows) return platform::Error{rows.error()};
  RouteTable table;
  for (const NetworkRequestRow& row : rows->Rows()) {
    auto known = std::find_if(kAllCmds.begin(), kAllCmds.end(), [&](Cmd c) { return static_cast<int>(c) == row.ID; });
    if (known == kAllCmds.end()) return platform::Error{platform::Cat("row ", row.ID, " is no command")};
    // Find compares whole paths, so a placeholder such as "/user/{id}" would match only its own
    // literal text.
    if (row.JointURL.empty() || row.JointURL[0] != '/' || row.JointURL.find_first_of("{}?#") != std::string::npos)
      return platform::Error{platform::Cat("row ", row.ID, " has path '", row.JointURL, "', not a plain path")};
    if (row.Method.empty()) return platform::Error{platform::Cat("row ", row.ID, " has no method")};
    // The index is the vector's size before the push below: the first row's path maps to 0. Keep
    // the two steps together and in this order.
    if (!table._byPath.emplace(row.JointURL, table._routes.size()).second)
      return platform::Error{platform::Cat("path '", row.JointURL, "' is used twice")};
    table._routes.push_back(Route{*known, row.Method, row.JointURL});
  }
  return table;
}

const Route* RouteTable::Find(std::string_view path) const {
  auto it = _byPath.find(std::string(path));
  return it == _byPath.end() ? nullptr : &_routes[it->second];
}

const Route* RouteTable::Of(Cmd cmd) const {
  auto it = std::find_if(_routes.begin(), _routes.end(), [cmd](const Route& r) { return r.cmd == cmd; });
  return it == _routes.end() ? nullptr : &*it;
}

}  // namespace iq_server
