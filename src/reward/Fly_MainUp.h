#pragma once
// Aims the bursts of flying icons at the top bar: a burst of `count` icons, one on the next frame
// and then one every 0.2 s, each from the reward's position to the coin or cash counter. A burst
// that brought the bar up (the withdraw page hides it) hides it again once its last icon landed,
// unless another such burst is still flying.
//
// One instance for the run, made by the bar the first time it is created (Attach).

#include "core/Singleton.h"
#include "platform/Math.h"
#include "platform/Routine.h"
#include "reward/EFlyItemType.h"

namespace platform {
class GameObject;
}

namespace Logic::MainUp {

class IF_MainUp;

class Fly_MainUp : public Singleton<Fly_MainUp> {
public:
  // The instance once a bar attached itself; null before.
  static Fly_MainUp* _() { return HasInstance() && instance()._objMainUp ? &instance() : nullptr; }
  // The bar attaches once: its arrival points are computed from its two target rectangles.
  // Later calls do nothing.
  static Fly_MainUp& Attach(IF_MainUp& bar);

  // Starts a burst of coin / cash icons from `bornPos` (canvas units from the screen's centre).
  void FlyCoin(int count, platform::Vec3 bornPos, bool isActivityMainUp);
  void FlyBogus(int count, platform::Vec3 bornPos, bool isActivityMainUp);
  // A burst that brings the bar up: counted until its icons land.
  void AddMainUpFly() { ++_mainUpFlyCount; }
  // One such burst has landed: the bar hides again on the withdraw page when none is left.
  void CloseMainUp();

  int MainUpFlyCount() const { return _mainUpFlyCount; }
  int CoinHitCount() const { return _coinHitCount; }
  int BogusHitCount() const { return _bogusHitCount; }
  platform::Vec3 CoinTargetPos() const { return _coinTargetPos; }
  platform::Vec3 BogusTargetPos() const { return _bogusTargetPos; }
  IF_MainUp* Bar() const { return _objMainUp; }

  // Seconds between the icons of a burst.
  static constexpr float kInterval = 0.2f;

  // A point in canvas units from the screen's centre, as an anchored position of a child of
  // `node` anchored at its centre.
  static platform::Vec3 ToLocal(platform::GameObject* node, platform::Vec3 fromCentre);

private:
  static platform::Routine Burst(Fly::EFlyItemType type, int count, platform::Vec3 bornPos, bool isActivityMainUp);
  void CreateIcon(Fly::EFlyItemType type, int count, platform::Vec3 bornPos, bool isActivityMainUp);

  [[maybe_unused]] float _ct = kInterval;  // kept as the record has it; the burst times itself
  IF_MainUp* _objMainUp = nullptr;
  int _mainUpFlyCount = 0;
  platform::Vec3 _coinTargetPos;
  platform::Vec3 _bogusTargetPos;
  int _coinHitCount = 0;
  int _bogusHitCount = 0;
};

}  // namespace Logic::MainUp
