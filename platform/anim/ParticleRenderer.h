#pragma once
// Draws the ParticleSystem on the same node: one square per live particle, sized and tinted
// over its life, turned by its rotation, tinted again by this Graphic's colour. It does not catch
// pointer rays by default, so particles over a button never swallow taps.

#include <string>
#include <vector>

#include "platform/render/Mesh.h"

#include "platform/Math.h"
#include "platform/ui/Graphic.h"

namespace platform {

class ParticleSystem;

// One particle ready to draw: canvas-space corners and a colour. Corners run counter-clockwise
// from the particle's own lower left (before its rotation); the triangles are (0, 1, 2) and
// (0, 2, 3), and corner i takes texture coordinate kUv[i] (v grows downwards in an image).
struct ParticleQuad {
  Vec2 corners[4];
  Color color;
  static constexpr Vec2 kUv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
};

class ParticleRenderer : public Copyable<ParticleRenderer, Graphic> {
public:
  ParticleRenderer();

  // The quads of `system` as it is now: emitter pivot at `origin` (canvas space), each colour
  // multiplied by `tint`; quads whose centre lies outside the settings' clip rectangle are left out.
  static std::vector<ParticleQuad> BuildQuads(const ParticleSystem& system, Vec2 origin, Color tint);
  // The quads of the ParticleSystem on this node (none when it has none).
  std::vector<ParticleQuad> Quads() const;
  // The sprite the quads are textured with (the system's; empty: plain squares).
  std::string SpriteName() const;

  // Draws every quad in one triangle list, textured with the system's sprite when it has one.
  void Draw(DrawContext& ctx) override;
  // Particles are decoration: never hit.
  bool HitTest(Vec2) const override { return false; }
  // The version and the system's changes: live particles move every frame.
  uint64_t DrawSignature() const override;

private:
  // Reused frame to frame so drawing a burst allocates nothing once warmed up.
  std::vector<Vertex> _vertices;
  std::vector<int> _indices;
};

}  // namespace platform
