#pragma once
// Clips the particles and the maskable graphics of its subtree to a rectangle (a scroll view's
// viewport, a card's frame), so effects inside a list do not spill over its edges.
//
// Our renderer has no shaders or materials, so "taking over a material" maps as follows:
//   - a particle system: its settings' clip rectangle (canvas space). A system that already has
//     one is masked by someone else (or by its template) and is not taken over again; the
//     systems taken over are kept in m_particleList.
//   - a maskable graphic (CanvasMask): its MaskMaterial, kept in m_materialList; the graphic is
//     drawn through the material's clip once "_IsClip" is set.
// Trail and mesh renderers do not exist here. The area is the clip node's bounds in canvas space.
//
// Collection over the subtree (inactive objects included) takes over what it finds, then sets
// the area on everything taken over so far. It runs when the component starts (when `isEnable`
// is off) or each time it is enabled (when `isEnable` is on), at once or `delayTime` seconds
// later (game time) with `isDelay`; with `isDelay` and `isStart` at start it runs both at once
// and later. AddNewItem collects over an object added to the subtree afterwards.

#include <memory>
#include <vector>

#include "SUIFW/MaskMaterial.h"
#include "platform/Component.h"
#include "platform/ui/NodeRef.h"

namespace platform {
class ParticleSystem;
}

class ParticleMask : public platform::Copyable<ParticleMask> {
public:
  ParticleMask() = default;
  // A copy keeps its switches and its clip node (in the copied tree) and takes over nothing yet.
  ParticleMask(const ParticleMask& o);

  // [SECTION] Template switches

  bool isStart = false;
  bool isEnable = false;
  bool isDelay = false;
  float delayTime = 0.5f;
  bool _isAbsolutePosition = false;

  // The node whose rectangle is the clip.
  void SetRectTrans(platform::GameObject* node) { m_rectTrans = node; }
  void SetRectTransRef(platform::NodeRef ref) { _rectRef = std::move(ref); }
  platform::GameObject* RectTrans() const { return m_rectTrans.Get(); }

  // [SECTION] Collection

  // Collects over `obj` (an object added to the clipped subtree after the mask started).
  void AddNewItem(platform::GameObject* obj);
  // The graphic materials taken over, without duplicates.
  const std::vector<std::shared_ptr<MaskMaterial>>& Materials() const { return m_materialList; }
  // The particle systems taken over, without duplicates.
  std::vector<platform::ParticleSystem*> ParticleSystems() const;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void RemapReferences(const platform::CloneMap& map) override;

private:
  // Collects over the mask's own subtree (also the delayed call).
  void CollectSelf();
  void Collect(platform::GameObject* root);
  void TakeOver(const std::shared_ptr<MaskMaterial>& material);
  void TakeOver(platform::ParticleSystem* system);
  // Sets "_IsClip" and "_Area" on everything taken over.
  void ApplyArea();

  platform::Weak<platform::GameObject> m_rectTrans;
  platform::NodeRef _rectRef;
  std::vector<std::shared_ptr<MaskMaterial>> m_materialList;
  std::vector<platform::Weak<platform::ParticleSystem>> m_particleList;
};
