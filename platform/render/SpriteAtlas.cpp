/*
 * Indexes a folder once, then turns names into sprites on demand. LoadFolder fills the
 * name-to-path map without opening any image; FindSprite later loads the texture, reads its
 * borders and stores either the sprite or the reason it failed. GetSprite wraps FindSprite and
 * adds the logging. Both outcomes are remembered for the atlas's lifetime, so each name touches
 * the disk for at most one attempt.
 */
#include "platform/render/SpriteAtlas.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/base/Log.h"

namespace platform {

namespace {

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

// Order is left, bottom, right, top, separated by whitespace. `out` is written only after all four
// parse and none is negative, so a caller's zero borders survive bad text.
bool ParseBorder(const std::string& text, SpriteBorder& out) {
  std::istringstream in(text);
  SpriteBorder b;
  if (!(in >> b.left >> b.bottom >> b.right >> b.top)) return false;
  if (b.left < 0 || b.bottom < 0 || b.right < 0 || b.top < 0) return false;
  out = b;
  return true;
}

// The value of data-slice on the root <svg> element, if any. Only the opening tag is scanned.
std::optional<std::string> SvgSliceAttribute(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string head(4096, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  // A file shorter than the buffer ends the read early; gcount trims the unused zero bytes before
  // the searches.
  head.resize(static_cast<size_t>(in.gcount()));
  size_t tag = head.find("<svg");
  if (tag == std::string::npos) return std::nullopt;
  size_t end = head.find('>', tag);
  size_t attr = head.find("data-slice=\"", tag);
  // A match past the closing '>' belongs to a child element, not to the root.
  if (attr == std::string::npos || (end != std::string::npos && attr > end)) return std::nullopt;
  attr += 12;
  size_t close = head.find('"', attr);
  if (close == std::string::npos) return std::nullopt;
  return head.substr(attr, close - attr);
}

}  // namespace

Result<std::shared_ptr<SpriteAtlas>> SpriteAtlas::LoadFolder(const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return Error{Cat("sprite atlas folder '", folder, "' does not exist")};
  auto atlas = std::make_shared<SpriteAtlas>();
  atlas->_folder = folder;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    std::string ext = Lower(it->path().extension().string());
    if (ext != ".svg" && ext != ".png") continue;
    std::string name = it->path().stem().string();
    // An SVG wins over a PNG of the same name: it is the source the PNG would be made from.
    auto found = atlas->_files.find(name);
    // Directory order is unspecified: a PNG met second is skipped here, and one met first is
    // overwritten below.
    if (found != atlas->_files.end() && ext == ".png") continue;
    atlas->_files[name] = it->path().string();
  }
  if (ec) return Error{Cat("cannot read sprite atlas folder '", folder, "': ", ec.message())};
  return atlas;
}

std::vector<std::string> SpriteAtlas::Names() const {
  std::vector<std::string> names;
  for (auto& [name, path] : _files) names.push_back(name);
  return names;
}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(const std::string& name, float svgScale) {
  // Must be read before FindSprite, which records a new failure in _failed; afterwards even a
  // first failure would look already known.
  const bool known = _failed.count(name) != 0;
  auto sprite = FindSprite(name, svgScale);
  if (sprite) return *sprite;
  if (!known) Log::Error(sprite.error());
  return nullptr;
}

Result<std::shared_ptr<Sprite>> SpriteAtlas::FindSprite(const std::string& name, float svgScale) {
  // A loaded sprite is returned whatever `svgScale` is; the scale matters only on the first load.
  if (auto it = _loaded.find(name); it != _loaded.end()) return it->second;
  if (auto it = _failed.find(name); it != _failed.end()) return Error{it->second};
  auto file = _files.find(name);
  if (file == _files.end()) return Error{_failed[name] = Cat("sprite '", name, "' is not in atlas '", _folder, "'")};
  auto tex = Texture::Load(file->second, svgScale);
  if (!tex) return Error{_failed[name] = Cat("sprite '", name, "' of atlas '", _folder, "': ", tex.error())};
  auto sprite = Sprite::Whole(tex.value(), name, ReadBorder(file->second));
  _loaded[name] = sprite;
  return sprite;
}

SpriteBorder SpriteAtlas::ReadBorder(const std::string& path) {
  SpriteBorder border;
  namespace fs = std::filesystem;
  if (Lower(fs::path(path).extension().string()) == ".svg") {
    if (auto attr = SvgSliceAttribute(path)) {
      // An SVG with the attribute stops here even if it does not parse: borders stay zero and the
      // sidecar is not consulted.
      if (!ParseBorder(*attr, border)) Log::Warning(Cat("'", path, "': data-slice needs four numbers: ", *attr));
      return border;
    }
  }
  fs::path sidecar = fs::path(path).replace_extension(".slice");
  std::ifstream in(sidecar);
  if (!in) return border;
  std::stringstream text;
  text << in.rdbuf();
  if (!ParseBorder(text.str(), border)) Log::Warning(Cat("'", sidecar.string(), "' needs four numbers"));
  return border;
}

}  // namespace platform
