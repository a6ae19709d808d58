#pragma once
// Sprites by name from one folder: every .svg or .png file in it is a sprite named after the file
// without its extension ("btn_yellow.svg" -> "btn_yellow"). Files load on first use.
//
// 9-slice borders (left bottom right top, natural units) come from the file itself for SVGs — a
// `data-slice="24 24 24 24"` attribute on the root <svg> element — or, for any file, from a
// sidecar "<name>.slice" text file holding the four numbers. A folder keeps art diffable and
// lets each piece be edited alone; one texture per sprite costs nothing with this renderer.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Result.h"
#include "platform/render/Sprite.h"

namespace platform {

class SpriteAtlas {
public:
  // Lists the sprites of `folder`; an error when it is not a readable folder.
  static Result<std::shared_ptr<SpriteAtlas>> LoadFolder(const std::string& folder);

  const std::string& Folder() const { return _folder; }
  // Sprite names in the folder, sorted.
  std::vector<std::string> Names() const;
  bool Contains(const std::string& name) const { return _files.count(name) != 0; }
  // True once the named sprite has been loaded.
  bool IsLoaded(const std::string& name) const { return _loaded.count(name) != 0; }
  // The named sprite (loaded now on first use, SVGs at `svgScale`); null and one error line per
  // name when it is absent or unreadable.
  std::shared_ptr<Sprite> GetSprite(const std::string& name, float svgScale = 1);
  // GetSprite without the log line: why the sprite is missing, as often as it is asked for.
  Result<std::shared_ptr<Sprite>> FindSprite(const std::string& name, float svgScale = 1);

  // Reads 9-slice borders for the image at `path`: its SVG data-slice attribute, else a sidecar
  // .slice file beside it; zero borders when neither exists.
  static SpriteBorder ReadBorder(const std::string& path);

private:
  std::string _folder;
  std::map<std::string, std::string> _files;  // name -> file path
  std::map<std::string, std::shared_ptr<Sprite>> _loaded;
  std::map<std::string, std::string> _failed;  // name -> why it is missing
};

}  // namespace platform
