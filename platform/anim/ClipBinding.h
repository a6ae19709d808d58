#pragma once
// A clip's curves resolved against one animated object: which node, Graphic and alpha target
// each curve writes. Resolved once when a clip starts, not on every frame.

#include <vector>

#include "platform/Object.h"
#include "platform/anim/AlphaTarget.h"
#include "platform/anim/AnimationClip.h"

namespace platform {

class GameObject;
class Graphic;

class ClipBinding {
public:
  ClipBinding() = default;
  // Copies start unbound: the targets belong to the original's tree.
  ClipBinding(const ClipBinding&) {}
  ClipBinding& operator=(const ClipBinding&) {
    Clear();
    return *this;
  }

  // Resolves `clip` (which must outlive the binding) against `root`. A missing child, or a
  // colour or alpha curve on a node with nothing to tint, is logged and that curve skipped.
  void Bind(const AnimationClip* clip, GameObject* root);
  // True when bound to exactly this clip and object.
  bool IsBoundTo(const AnimationClip* clip, const GameObject* root) const;
  // Writes every bound curve's value at `time` (seconds from the clip's start).
  void Apply(float time) const;
  void Clear();

private:
  struct Target {
    const ClipCurve* curve = nullptr;
    Weak<GameObject> object;
    Weak<Graphic> graphic;
    AlphaTarget alpha;
  };
  const AnimationClip* _clip = nullptr;
  Weak<GameObject> _root;
  std::vector<Target> _targets;
};

}  // namespace platform
