/*
 * Extracts one member of a JSON object as text and writes the error lines for JsonHelper's
 * failures.
 */
#include "tables/JsonHelper.h"

#include "platform/base/JsonWriter.h"

namespace {
std::string Call(const std::string& key) { return platform::Cat("GetJsonValue(\"", key, "\")"); }
}  // namespace

// For {"a":"x","b":[1,2]}, key "a" gives x and "b" gives [1,2]. An empty result can also mean an
// empty string member.
std::string JsonHelper::GetJsonValue(const std::string& json, const std::string& key) {
  std::string out;
  platform::Result<void> r = platform::Json::Visit(json, [&](const platform::JsonReader& root) {
    if (root.Type() != platform::JsonType::Object) {
      LogFailure(Call(key), platform::Cat("expected an object, got ", to_string(root.Type())));
      return;
    }
    std::optional<platform::JsonReader> member = root.FindMember(key);
    if (!member || member->IsNull()) return;
    std::string_view text;
    if (member->GetString(text)) {
      out.assign(text.data(), text.size());
      return;
    }
    platform::JsonWriter writer;
    member->WriteTo(writer);
    out = writer.Take();
  });
  // Covers text that does not parse; a root that is not an object was already logged inside the
  // callback.
  if (!r) LogFailure(Call(key), r.error());
  return out;
}

void JsonHelper::LogFailure(const std::string& call, const std::string& error) {
  // The text itself is not logged: replies can carry tokens.
  platform::Log::Error(platform::Cat("~~~ JsonHelper.", call, ": ", error));
}
