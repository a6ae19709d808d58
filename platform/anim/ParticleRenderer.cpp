/*
 * Turns the live particles of the ParticleSystem on the same node into textured triangles. Draw
 * asks Quads for the current squares; Quads finds the system and passes it to BuildQuads, which is
 * static and works from its arguments alone, so it needs no node of its own. Draw then fits the
 * texture coordinates to the sprite's region and submits everything in one call. DrawSignature
 * combines this component's version with the system's identity and change count.
 */
#include "platform/anim/ParticleRenderer.h"

#include "platform/render/DrawContext.h"
#include "platform/render/FrameSignature.h"
#include "platform/render/SpriteLoader.h"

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
    // A Local particle stores its offset from the emitter, so the origin is added here; a World
    // particle already had it added in ParticleSystem::Emit.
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
      // Turns the corner counter-clockwise about the centre: at 90 degrees (half, -half) becomes
      // (half, half).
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

uint64_t ParticleRenderer::DrawSignature() const {
  const ParticleSystem* system = GetGameObject() ? GetGameObject()->GetComponent<ParticleSystem>() : nullptr;
  FrameSignature sig;
  sig.Add(Version());
  // Two systems can have equal change counts, so the pointer keeps a swap of one for the other
  // from going unnoticed.
  sig.Add(static_cast<const void*>(system));
  if (system) sig.Add(system->Changes());
  return sig.Value();
}

void ParticleRenderer::Draw(DrawContext& ctx) {
  const std::vector<ParticleQuad> quads = Quads();
  if (quads.empty()) return;
  // A sprite may be a region of a larger texture: map the quad's corners onto that region.
  std::shared_ptr<Sprite> sprite;
  if (std::string name = SpriteName(); !name.empty()) sprite = SpriteLoader::Load(name);
  const Texture* texture = sprite ? sprite->GetTexture() : nullptr;
  platform::Rect uvRect{0, 0, 1, 1};
  if (texture && texture->Width() > 0 && texture->Height() > 0) {
    platform::Rect r = sprite->TextureRect();
    // Scales the region to 0..1: one 64 wide at x = 128 in a 256-wide texture spans u from 0.5 to
    // 0.75.
    uvRect = {r.x / texture->Width(), r.y / texture->Height(), r.width / texture->Width(), r.height / texture->Height()};
  }
  _vertices.clear();
  _indices.clear();
  _vertices.reserve(quads.size() * 4);
  _indices.reserve(quads.size() * 6);
  for (const ParticleQuad& q : quads) {
    // Indices count from the start of the whole list, so the second quad has base 4 and adds 4, 5,
    // 6, 4, 6, 7.
    const int base = static_cast<int>(_vertices.size());
    for (int i = 0; i < 4; ++i) {
      Vec2 uv{uvRect.x + ParticleQuad::kUv[i].x * uvRect.width, uvRect.y + ParticleQuad::kUv[i].y * uvRect.height};
      _vertices.push_back({q.corners[i], q.color, uv});
    }
    for (int k : {0, 1, 2, 0, 2, 3}) _indices.push_back(base + k);
  }
  ctx.DrawTriangles(texture, _vertices, _indices, VertexSpace::Canvas);
}

}  // namespace platform
