#pragma once
// The game's JSON entry points: records to and from text, and single members of a reply.
// Failures give a default result and an error line starting with "~~~", as the game's logs
// mark data problems.

#include <string>

#include "platform/base/Json.h"
#include "platform/base/Log.h"

struct JsonHelper {
  // The record read from `json`, leniently; a default T (and a "~~~" error line) when the text
  // is not JSON or not the right kind of value.
  template <class T>
  static T FromJson(const std::string& json) {
    T value{};
    platform::Result<void> r = platform::Json::Read(json, value);
    if (!r) {
      LogFailure(platform::Cat("FromJson<", platform::Json::TypeName<T>(), ">"), r.error());
      return T{};
    }
    return value;
  }

  // The compact JSON text of `value`.
  template <class T>
  static std::string ToJson(const T& value) {
    return platform::Json::Write(value);
  }

  // Member `key` of the JSON object `json` as text: a string without its quotes, anything else as
  // compact JSON. "" when the member is missing or null; "" and an error line when `json` is not an
  // object.
  static std::string GetJsonValue(const std::string& json, const std::string& key);

private:
  // Logs "~~~ JsonHelper.<call>: <error>".
  static void LogFailure(const std::string& call, const std::string& error);
};
