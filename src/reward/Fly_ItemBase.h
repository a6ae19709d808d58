#pragma once
// Base of a flying icon: a pooled object the fly manager moves each frame until it reports that
// it has finished. Taking it from the pool or giving it back forgets its arrival action.

#include <functional>

#include "media/GL_ObjectBase.h"
#include "platform/Math.h"

namespace platform {
class Sprite;
}

namespace Logic::Fly {

// How an icon travels; the icons of this game all follow their curves.
enum class EFlyPathType { Curve = 0 };

class Fly_ItemBase : public platform::Copyable<Fly_ItemBase, GL_ObjectBase> {
public:
  // Runs once when the icon reaches its end.
  std::function<void()> OnEnd;

  // The burst this icon belongs to has all arrived. Nothing by default.
  virtual void FinishTargetCount() {}
  virtual void SetIcon(const std::shared_ptr<platform::Sprite>& /*sprite*/) {}
  // Places the icon (its anchored position) before it starts.
  virtual void SetPos(platform::Vec3 /*pos*/) {}
  virtual void SetEndPos(platform::Vec3 /*pos*/) {}
  virtual void SetRote(platform::Vec3 /*rotation*/) {}
  // Starts the flight to `pos`; `onEnd` runs on arrival.
  virtual void ToPos(platform::Vec3 /*pos*/, std::function<void()> onEnd) { OnEnd = std::move(onEnd); }
  virtual void ToPos(platform::Vec3 pos, std::function<void()> onEnd, EFlyPathType /*pathType*/) {
    ToPos(pos, std::move(onEnd));
  }
  virtual void OnFixedUpdate() {}
  virtual void SetFlyTimer(float /*seconds*/) {}
  virtual void SetDelayTimer(float /*seconds*/) {}

  void Resource_Activate() override;
  void Resource_Hide() override;
};

}  // namespace Logic::Fly
