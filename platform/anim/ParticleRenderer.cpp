#include "platform/anim/ParticleRenderer.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/anim/ParticleSystem.h"

namespace platform {

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

ParticleRenderer::ParticleRenderer() { SetRaycastTarget(false); }

std::vector<ParticleQuad> ParticleRenderer::BuildQuads(const ParticleSystem& system, Vec2 origin, Color tint) {
  const ParticleSettings& s = system.Settings();
  const bool local = s.space == SimulationSpace::Local;
  const Color base = Multiply(s.startColor, tint);
  std::vector<ParticleQuad> quads;
  quads.reserve(system.ParticleCount());
  for (const Particle& p : system.Particles()) {
    const Vec2 centre = local ? origin + p.position : p.position;
    if (s.clipRect && !s.clipRect->Contains(centre)) continue;
    const float life = p.lifetime > 0 ? p.age / p.lifetime : 1.0f;
    const float size = p.startSize * (s.sizeOverLife.Empty() ? 1.0f : s.sizeOverLife.Evaluate(life));
    const float half = size / 2;
    const float c = std::cos(p.rotation * kDegToRad), sn = std::sin(p.rotation * kDegToRad);
    ParticleQuad q;
    const Vec2 offsets[4] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
    for (int i = 0; i < 4; ++i) {
      const Vec2 o = offsets[i];
      q.corners[i] = centre + Vec2{o.x * c - o.y * sn, o.x * sn + o.y * c};
    }
    q.color = Multiply(base, s.colorOverLife.Evaluate(life));
    quads.push_back(q);
  }
  return quads;
}

std::vector<ParticleQuad> ParticleRenderer::Quads() const {
  const ParticleSystem* system = GetGameObject() ? GetGameObject()->GetComponent<ParticleSystem>() : nullptr;
  if (!system) return {};
  return BuildQuads(*system, system->EmitterOrigin(), GetColor());
}

std::string ParticleRenderer::SpriteName() const {
  const ParticleSystem* system = GetGameObject() ? GetGameObject()->GetComponent<ParticleSystem>() : nullptr;
  return system ? system->Settings().sprite : std::string();
}

void ParticleRenderer::Draw(DrawContext& ctx) {
  (void)ctx;
  // FIXME: draw through the context once DrawContext is merged: look up SpriteName() (null
  // texture when empty), then for every quad of Quads() push four vertices {corners[i], color,
  // ParticleQuad::kUv[i]} and the indices (0, 1, 2), (0, 2, 3) offset by the quad's first vertex,
  // and make one DrawTriangles call for the whole list. The canvas group alpha is the context's.
}

}  // namespace platform
