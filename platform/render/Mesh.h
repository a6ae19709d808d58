#pragma once
// Triangle lists as Graphics hand them to the DrawContext: positions, per-vertex colours and
// texture coordinates (normalised, (0,0) the top-left corner of the texture).

#include <cstdint>
#include <vector>

#include "platform/Math.h"

namespace platform {

struct Vertex {
  Vec2 position;
  Color color = Color::White();
  Vec2 uv{};
};

struct Mesh {
  std::vector<Vertex> vertices;
  std::vector<int> indices;

  void Clear() {
    vertices.clear();
    indices.clear();
  }
  // Adds a quad from four corners (bottom-left, bottom-right, top-right, top-left) and their uvs.
  void AddQuad(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, Vec2 uv0, Vec2 uv1, Vec2 uv2, Vec2 uv3, Color c = Color::White()) {
    int base = static_cast<int>(vertices.size());
    vertices.push_back({p0, c, uv0});
    vertices.push_back({p1, c, uv1});
    vertices.push_back({p2, c, uv2});
    vertices.push_back({p3, c, uv3});
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  // Adds an axis-aligned rectangle with uv rectangle (u0,v0 top-left .. u1,v1 bottom-right).
  void AddRect(Rect r, float u0, float v0, float u1, float v1, Color c = Color::White()) {
    AddQuad({r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}, {u0, v1}, {u1, v1}, {u1, v0},
            {u0, v0}, c);
  }
};

}  // namespace platform
