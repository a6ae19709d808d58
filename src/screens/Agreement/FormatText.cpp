/*
 * Reads a text asset into a string and fills numbered placeholders by plain text replacement, one
 * value after another.
 */
#include "screens/Agreement/FormatText.h"

#include "platform/AssetLoader.h"
#include "platform/TextAsset.h"

namespace SUIFW::Diplomats::Agreement {

std::string FormatText::Load(const std::string& path) {
  std::shared_ptr<const platform::TextAsset> asset = platform::AssetLoader::LoadText(path);
  return asset ? asset->text() : std::string();
}

std::string FormatText::Fill(std::string text, const std::vector<std::string>& values) {
  for (size_t i = 0; i < values.size(); ++i) text = ReplaceAll(std::move(text), "{" + std::to_string(i) + "}", values[i]);
  return text;
}

std::string FormatText::ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  // An empty `from` matches at every position, so the loop below would never end.
  if (from.empty()) return text;
  // The search resumes behind the inserted text, so a `to` that contains `from` is not replaced
  // again.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

}  // namespace SUIFW::Diplomats::Agreement
