#pragma once
// The texts of the documents and settings: a text asset read whole, and its "{0}", "{1}"...
// filled in (the product name, the company).

#include <string>
#include <string_view>
#include <vector>

namespace SUIFW::Diplomats::Agreement {

struct FormatText {
  // The text asset at `path`; "" (and a log line) when it is missing.
  static std::string Load(const std::string& path);
  // `text` with every "{i}" replaced by values[i].
  static std::string Fill(std::string text, const std::vector<std::string>& values);
  static std::string ReplaceAll(std::string text, std::string_view from, std::string_view to);
};

}  // namespace SUIFW::Diplomats::Agreement
