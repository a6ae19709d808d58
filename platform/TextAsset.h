#pragma once
// A text file from the assets folder, as loaded by AssetLoader: a table, a template, a script.

#include <cstdint>
#include <span>
#include <string>

namespace platform {

class TextAsset {
public:
  // `path` is the resource path ("Json/TableAudio"); `content` the file's bytes.
  TextAsset(std::string path, std::string content);

  // The last part of the resource path ("TableAudio").
  const std::string& name() const { return _name; }
  // The resource path it was loaded from.
  const std::string& path() const { return _path; }
  // The file's text, UTF-8, without a leading byte-order mark.
  const std::string& text() const { return _text; }
  // The same text as bytes.
  std::span<const std::uint8_t> bytes() const {
    return {reinterpret_cast<const std::uint8_t*>(_text.data()), _text.size()};
  }

private:
  std::string _path;
  std::string _name;
  std::string _text;
};

}  // namespace platform
