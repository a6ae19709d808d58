#pragma once
// Reads the data of a reply into its record for the player model and the screens that cache
// replies. A reply the model relies on must be a JSON object holding the members named; anything
// else leaves the caller's state alone and logs one line, so a broken or cut-down reply never
// half-writes a record.
//
//   std::optional<Net_CB_LoginGuest> reply = ReadReply<Net_CB_LoginGuest>("LoginGuest", data, {"usersecret"});
//   if (!reply) return;

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "config/DDebug.h"
#include "platform/base/Json.h"

template <class T>
std::optional<T> ReadReply(std::string_view what, const std::string& data,
                           std::initializer_list<std::string_view> required = {}) {
  std::string missing;
  bool isObject = false;
  platform::Result<void> parsed = platform::Json::Visit(data, [&](const platform::JsonReader& root) {
    if (root.Type() != platform::JsonType::Object) return;
    isObject = true;
    for (std::string_view member : required) {
      std::optional<platform::JsonReader> m = root.FindMember(member);
      if (!m || m->IsNull()) {
        missing = member;
        return;
      }
    }
  });
  if (!parsed || !isObject) {
    // Not echoed: a reply may carry the user secret.
    DDebug::LogError("~~~", what, ": reply ignored: not a JSON object (", data.size(), " bytes)");
    return std::nullopt;
  }
  if (!missing.empty()) {
    DDebug::LogError("~~~", what, ": reply ignored: it has no ", missing);
    return std::nullopt;
  }
  T value{};
  if (platform::Result<void> r = platform::Json::Read(data, value); !r) {
    DDebug::LogError("~~~", what, ": reply ignored: ", r.error());
    return std::nullopt;
  }
  return value;
}
