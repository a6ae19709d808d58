/*
 * Gathers particle systems and mask materials below a node and gives them all one clip rectangle.
 * Start, OnEnable, the delayed call and AddNewItem all end in Collect, which fills the two lists
 * without duplicates and then calls ApplyArea. The area is computed only at that moment, so a clip
 * node that moves later has no effect until the next collection.
 */
#include "SUIFW/ParticleMask.h"

#include <algorithm>

#include "SUIFW/CanvasMask.h"
#include "SUIFW/Helps/LayoutNow.h"
#include "core/MethodExeTool.h"
#include "platform/GameObject.h"
#include "platform/base/Log.h"
#include "platform/anim/ParticleSystem.h"

using platform::GameObject;
using platform::ParticleSystem;
using SUIFW::Helps::LayoutNow;

ParticleMask::ParticleMask(const ParticleMask& o)
    : platform::Copyable<ParticleMask>(o),
      isStart(o.isStart),
      isEnable(o.isEnable),
      isDelay(o.isDelay),
      delayTime(o.delayTime),
      _isAbsolutePosition(o._isAbsolutePosition),
      m_rectTrans(o.m_rectTrans),
      _rectRef(o._rectRef) {}

// [SECTION] Lifecycle

void ParticleMask::Awake() {
  // With no pending reference, a node set through SetRectTrans stays in place. A pending one is
  // resolved once and then cleared.
  if (_rectRef.Empty()) return;
  m_rectTrans = _rectRef.Resolve(GetGameObject(), "ParticleMask");
  _rectRef = {};
}

void ParticleMask::RemapReferences(const platform::CloneMap& map) {
  // A clone can be made before Awake, with the reference still pending, or after it, with the node
  // already held, so both are remapped.
  if (GameObject* r = m_rectTrans.Get()) m_rectTrans = map.Map(r);
  _rectRef.Remap(map);
}

void ParticleMask::Start() {
  // With isEnable on, collection belongs to OnEnable, and Start stays out so that it does not run
  // twice.
  if (isEnable) return;
  if (isDelay) {
    MethodExeTool::Invoke(MethodExeTool::Handler(this, &ParticleMask::CollectSelf), delayTime);
    if (isStart) CollectSelf();
  } else {
    CollectSelf();
  }
}

void ParticleMask::OnEnable() {
  if (!isEnable) return;
  if (isDelay) MethodExeTool::Invoke(MethodExeTool::Handler(this, &ParticleMask::CollectSelf), delayTime);
  else CollectSelf();
}

// [SECTION] Collection

void ParticleMask::AddNewItem(GameObject* obj) {
  if (!obj) return;
  Collect(obj);
}

void ParticleMask::CollectSelf() {
  if (GetGameObject()) Collect(GetGameObject());
}

void ParticleMask::Collect(GameObject* root) {
  // Systems clipped by an earlier pass are skipped here too, but they stay in m_particleList, so
  // ApplyArea still updates their area.
  for (ParticleSystem* system : root->GetComponentsInChildren<ParticleSystem>(true))
    if (!system->Settings().clipRect) TakeOver(system);
  for (CanvasMask* mask : root->GetComponentsInChildren<CanvasMask>(true)) {
    // The graphic may not have made its material yet, so Init is called first and the result
    // checked again.
    if (!mask->mat) mask->Init();
    if (mask->mat) TakeOver(mask->mat);
  }
  ApplyArea();
}

void ParticleMask::TakeOver(const std::shared_ptr<MaskMaterial>& material) {
  if (std::find(m_materialList.begin(), m_materialList.end(), material) == m_materialList.end())
    m_materialList.push_back(material);
  // The check keeps the suffix from piling up over repeated passes: "UI" becomes "UIMask" and then
  // stays so.
  if (!material->IsMasking()) material->shader += "Mask";
}

void ParticleMask::TakeOver(ParticleSystem* system) {
  // A pass that found no clip node leaves its systems without a clip rectangle, so the next pass
  // offers them again and this check keeps them from being listed twice.
  for (auto& taken : m_particleList)
    if (taken.Get() == system) return;
  m_particleList.emplace_back(system);
}

std::vector<ParticleSystem*> ParticleMask::ParticleSystems() const {
  std::vector<ParticleSystem*> out;
  for (auto& taken : m_particleList)
    if (ParticleSystem* s = taken.Get()) out.push_back(s);
  return out;
}

void ParticleMask::ApplyArea() {
  GameObject* rect = m_rectTrans.Get();
  // What was collected stays in the lists, so a later collection with a clip node set gives it its
  // area.
  if (!rect) {
    platform::Log::Warning(platform::Cat("*****ParticleMask on '", GetGameObject()->Path(),
                                         "': no clip node; set its 'rect' on the template"));
    return;
  }
  const platform::ResolvedRect resolved = LayoutNow::Resolve(rect);
  const platform::Rect world = resolved.World();
  float minX = world.x, minY = world.y, maxX = world.xMax(), maxY = world.yMax();
  if (_isAbsolutePosition) {
    // The clip node's pivot height in the canvas over its bottom, plus its height in its parent.
    const platform::Vec2 pivot = resolved.toCanvas.Apply({0, 0});
    float localY = pivot.y;
    // With no parent, or a parent transform that cannot be inverted, localY stays the pivot's
    // canvas height.
    if (GameObject* parent = rect->Parent())
      if (auto inverse = LayoutNow::Resolve(parent).toCanvas.Inverse()) localY = inverse->Apply(pivot).y;
    // With the pivot at 300, minY 200, maxY 400 and localY 50, e is 100 + 50 = 150, and the area
    // moves to 50..250 with its height unchanged.
    const float e = (pivot.y - minY) + localY;
    minY -= e;
    maxY -= e;
  }
  // Materials take the area as its edges and particle systems as origin and size; both describe
  // the same rectangle.
  for (auto& material : m_materialList) material->SetClip(minX, minY, maxX, maxY);
  const platform::Rect area{minX, minY, maxX - minX, maxY - minY};
  for (auto& taken : m_particleList)
    if (ParticleSystem* s = taken.Get()) s->EditSettings().clipRect = area;
}
