/*
 * Connects a clip's curves to the objects they write, then sets their values for a given time.
 * Bind does the lookups once, finding children and components and warning about curves it can't
 * place; Apply then only evaluates and writes. Targets point into the clip's curve list, so the
 * clip must stay alive and its curves unchanged until Clear or the next Bind.
 */
#include "platform/anim/ClipBinding.h"

#include "platform/GameObject.h"
#include "platform/base/Log.h"
#include "platform/ui/Graphic.h"

namespace platform {

void ClipBinding::Bind(const AnimationClip* clip, GameObject* root) {
  Clear();
  // Recorded even when curves are skipped below, so IsBoundTo still holds and a caller that checks
  // it does not repeat the lookups and warnings for each pose.
  _clip = clip;
  _root = root;
  if (!clip || !root) return;
  for (const ClipCurve& curve : clip->Curves()) {
    GameObject* node = curve.path.empty() ? root : root->Find(curve.path);
    if (!node) {
      Log::Warning(Cat("Animation clip '", clip->Name(), "' on '", root->Path(), "': no child '", curve.path,
                       "'; its ", AnimationClip::PropertyName(curve.property), " curve is skipped"));
      continue;
    }
    Target t;
    t.curve = &curve;
    t.object = node;
    switch (curve.property) {
      case AnimProperty::Alpha:
        t.alpha = AlphaTarget::Of(node);
        if (!t.alpha.Valid()) {
          Log::Warning(Cat("Animation clip '", clip->Name(), "': '", node->Path(),
                           "' has no Graphic or group to fade; add one or drop the alpha curve"));
          continue;
        }
        break;
      case AnimProperty::ColorR:
      case AnimProperty::ColorG:
      case AnimProperty::ColorB:
      case AnimProperty::ColorA:
        t.graphic = node->GetComponent<Graphic>();
        if (!t.graphic) {
          Log::Warning(Cat("Animation clip '", clip->Name(), "': '", node->Path(),
                           "' has no Graphic to tint; add one or drop the colour curve"));
          continue;
        }
        break;
      default: break;
    }
    _targets.push_back(std::move(t));
  }
}

bool ClipBinding::IsBoundTo(const AnimationClip* clip, const GameObject* root) const {
  // The last test matters after Clear, when a null clip and a null root would otherwise count as
  // bound.
  return _clip == clip && _root.Get() == root && root;
}

void ClipBinding::Apply(float time) const {
  // Targets keep the clip's curve order, so of two curves on the same property the later one wins.
  for (const Target& t : _targets) {
    GameObject* node = t.object.Get();
    if (!node) continue;  // the child was destroyed while the clip played
    const float v = t.curve->curve.Evaluate(time);
    RectTransform& rect = node->Rect();
    switch (t.curve->property) {
      // Writes one axis and reads the other back, so separate x and y curves on one object
      // combine.
      case AnimProperty::PositionX: rect.SetAnchoredPosition({v, rect.AnchoredPosition().y}); break;
      case AnimProperty::PositionY: rect.SetAnchoredPosition({rect.AnchoredPosition().x, v}); break;
      case AnimProperty::ScaleX: {
        Vec3 s = rect.LocalScale();
        rect.SetLocalScale({v, s.y, s.z});
        break;
      }
      case AnimProperty::ScaleY: {
        Vec3 s = rect.LocalScale();
        rect.SetLocalScale({s.x, v, s.z});
        break;
      }
      case AnimProperty::Rotation: rect.SetLocalRotation(v); break;
      case AnimProperty::Alpha: t.alpha.Set(v); break;
      case AnimProperty::ColorR:
      case AnimProperty::ColorG:
      case AnimProperty::ColorB:
      case AnimProperty::ColorA:
        if (Graphic* g = t.graphic.Get()) {
          Color c = g->GetColor();
          // Relies on the colour values being consecutive in AnimProperty, in r, g, b, a order:
          // ColorB minus ColorR is 2, which selects c.b.
          float* channel[] = {&c.r, &c.g, &c.b, &c.a};
          *channel[static_cast<int>(t.curve->property) - static_cast<int>(AnimProperty::ColorR)] = v;
          g->SetColor(c);
        }
        break;
    }
  }
}

void ClipBinding::Clear() {
  _clip = nullptr;
  _root.Reset();
  _targets.clear();
}

}  // namespace platform
