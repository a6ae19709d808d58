#pragma once
// The one look of the game: named colours, font sizes and corner radii, read from the theme asset
// ("UI/Theme"). Templates refer to them as "$name", so the whole game changes in one place.

#include <map>
#include <optional>
#include <string>

#include "platform/Math.h"

namespace platform {

class JsonValue;

class Theme {
public:
  // Loads the theme asset (resource path); false and an error line when it is missing or bad.
  static bool Load(const std::string& resourcePath = "UI/Theme");
  // Replaces the theme with one read from JSON text (tests, tools).
  static bool LoadFromText(const std::string& text, const std::string& sourceName);
  static void Clear();

  // The named colour, or nothing when the theme has no such colour.
  static std::optional<Color> FindColor(const std::string& name);
  // The named number (font size or radius or spacing), or nothing.
  static std::optional<float> FindNumber(const std::string& name);

  // Parses "#rrggbb", "#rrggbbaa", "$themeName" or an array [r, g, b, a] (0..1).
  static std::optional<Color> ParseColor(const JsonValue& value);
  static std::optional<Color> ParseHexColor(const std::string& text);

private:
  static std::map<std::string, Color>& Colors();
  static std::map<std::string, float>& Numbers();
};

}  // namespace platform
