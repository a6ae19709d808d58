/*
 * Keeps two shared tables, name to colour and name to number, and fills them from a JSON object.
 * Load fetches the asset and hands its text to LoadFromText, which replaces both tables. Lookups
 * return nothing for an unknown name, and ParseColor goes through the colour table when a string
 * starts with "$".
 */
#include "platform/ui/Theme.h"

#include <cstdlib>

#include "platform/AssetLoader.h"
#include "platform/base/Json.h"
#include "platform/base/Log.h"

namespace platform {

std::map<std::string, Color>& Theme::Colors() {
  static std::map<std::string, Color> colors;
  return colors;
}

std::map<std::string, float>& Theme::Numbers() {
  static std::map<std::string, float> numbers;
  return numbers;
}

bool Theme::Load(const std::string& resourcePath) {
  auto asset = AssetLoader::LoadText(resourcePath);
  if (!asset) {
    Log::Error(Cat("theme '", resourcePath, "' is missing: templates fall back to their own values"));
    return false;
  }
  return LoadFromText(asset->text(), resourcePath);
}

bool Theme::LoadFromText(const std::string& text, const std::string& sourceName) {
  auto parsed = Json::Parse(text);
  if (!parsed || !parsed->IsObject()) {
    Log::Error(Cat("theme '", sourceName, "' is not a JSON object: ", parsed ? "wrong shape" : parsed.error()));
    return false;
  }
  // Reached only once the text has parsed as an object, so a bad file leaves the current theme in
  // place. From here on a bad entry is logged and skipped, and the load still returns true.
  Clear();
  for (const auto& m : parsed->Get("colors").Members()) {
    // A "$name" value can refer to a colour this loop has already stored; one that comes later is
    // not found yet and is reported.
    if (auto c = ParseColor(m.value)) Colors()[m.key] = *c;
    else Log::Error(Cat("theme '", sourceName, "': colour '", m.key, "' is not #rrggbb[aa]"));
  }
  // Font sizes, radii and spacings share one number space; the groups only keep the file tidy.
  for (const char* group : {"fontSizes", "radii", "sizes"})
    for (const auto& m : parsed->Get(group).Members()) {
      // The groups are read in the order listed, so a name in both "fontSizes" and "sizes" ends up
      // with the value from "sizes".
      if (m.value.IsNumber()) Numbers()[m.key] = static_cast<float>(m.value.AsDouble());
      else Log::Error(Cat("theme '", sourceName, "': '", m.key, "' in ", group, " is not a number"));
    }
  return true;
}

void Theme::Clear() {
  Colors().clear();
  Numbers().clear();
}

std::optional<Color> Theme::FindColor(const std::string& name) {
  auto it = Colors().find(name);
  if (it == Colors().end()) return std::nullopt;
  return it->second;
}

std::optional<float> Theme::FindNumber(const std::string& name) {
  auto it = Numbers().find(name);
  if (it == Numbers().end()) return std::nullopt;
  return it->second;
}

std::optional<Color> Theme::ParseHexColor(const std::string& text) {
  if (text.size() != 7 && text.size() != 9) return std::nullopt;
  if (text[0] != '#') return std::nullopt;
  for (size_t i = 1; i < text.size(); ++i)
    if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
  // The digits were checked above, so strtoul always gets valid hex. "#ff8000" yields 255, 128 and
  // 0, which become 1, about 0.502 and 0, with alpha 1 because there is no fourth pair.
  auto byte = [&](size_t at) { return static_cast<float>(std::strtoul(text.substr(at, 2).c_str(), nullptr, 16)) / 255.f; };
  return Color{byte(1), byte(3), byte(5), text.size() == 9 ? byte(7) : 1.f};
}

std::optional<Color> Theme::ParseColor(const JsonValue& value) {
  if (value.IsString()) {
    std::string s = value.AsString();
    if (!s.empty() && s[0] == '$') return FindColor(s.substr(1));
    return ParseHexColor(s);
  }
  if (value.IsArray() && (value.Size() == 3 || value.Size() == 4)) {
    Color c;
    for (size_t i = 0; i < value.Size(); ++i)
      if (!value.At(i).IsNumber()) return std::nullopt;
    // Array channels are taken as they are, neither divided by 255 nor clamped; a missing fourth
    // one means opaque.
    c.r = static_cast<float>(value.At(0).AsDouble());
    c.g = static_cast<float>(value.At(1).AsDouble());
    c.b = static_cast<float>(value.At(2).AsDouble());
    c.a = value.Size() == 4 ? static_cast<float>(value.At(3).AsDouble()) : 1.f;
    return c;
  }
  return std::nullopt;
}

}  // namespace platform
