#include "platform/TextAsset.h"

#include <utility>

namespace platform {

TextAsset::TextAsset(std::string path, std::string content)
    : _path(std::move(path)), _text(std::move(content)) {
  size_t slash = _path.rfind('/');
  _name = slash == std::string::npos ? _path : _path.substr(slash + 1);
  // Editors on some desktops save UTF-8 with a byte-order mark; the JSON reader would choke on it.
  if (_text.starts_with("\xEF\xBB\xBF")) _text.erase(0, 3);
}

}  // namespace platform
