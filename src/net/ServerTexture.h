#pragma once
// A remote picture (a WeChat head image and the like) as GL_ServerCommunication delivers it: the
// encoded image file, as downloaded and as cached under ServerTexture/. Decoding it into a drawable
// texture is the renderer's job.

#include <cstdint>
#include <string>
#include <vector>

struct ServerTexture {
  std::string url;                  // where it came from
  std::string path;                 // its cache file
  std::vector<std::uint8_t> bytes;  // PNG, JPEG, GIF, BMP or WebP
};
