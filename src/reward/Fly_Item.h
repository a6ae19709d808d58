#pragma once
// The flying icon of every fly template: waits `delay` seconds, then moves from where it was
// placed to its end over `flyTimer` seconds, each axis along its own progress curve (so a burst
// arcs and fans out rather than sliding in a line), runs its arrival action, lingers `endDelay`
// seconds and is done. Positions are anchored positions in its parent's rectangle.
//
// Template properties (FlyComponents): moveXCurve, moveYCurve, timeCurve (an ease name or keys),
// isRotate, flyTimer, delay, endDelay, isRandom, randomsCurves (x curves, one drawn per flight).

#include <memory>
#include <vector>

#include "platform/anim/AnimationCurve.h"
#include "reward/Fly_ItemBase.h"

namespace Logic::Fly {

class Fly_Item : public platform::Copyable<Fly_Item, Fly_ItemBase> {
public:
  // [SECTION] Set on the template
  platform::AnimationCurve moveXCurve = platform::AnimationCurve::Linear(0, 0, 1, 1);
  platform::AnimationCurve moveYCurve = platform::AnimationCurve::Linear(0, 0, 1, 1);
  platform::AnimationCurve timeCurve = platform::AnimationCurve::Linear(0, 0, 1, 1);
  std::shared_ptr<platform::Sprite> iconSprite;
  bool isRotate = false;
  float flyTimer = 2;
  float delay = 0;
  float endDelay = 0;
  bool isRandom = false;
  std::vector<platform::AnimationCurve> randomsCurves;
  // Degrees turned over the flight when isRotate is set.
  float spin = 0;

  // [SECTION] Fly_ItemBase
  void SetIcon(const std::shared_ptr<platform::Sprite>& sprite) override;
  void SetPos(platform::Vec3 pos) override;
  void SetEndPos(platform::Vec3 pos) override { _endPos = pos; }
  void SetRote(platform::Vec3 rotation) override;
  void ToPos(platform::Vec3 pos, std::function<void()> onEnd) override;
  void SetFlyTimer(float seconds) override { flyTimer = seconds; }
  void SetDelayTimer(float seconds) override { delay = seconds; }
  // One frame of the flight; false once the icon has arrived and lingered.
  bool DoUpdate(float dt) override;

  // Where the icon is now (its anchored position, z kept).
  platform::Vec3 Position() const;
  bool IsWaiting() const { return _isDelay; }
  bool HasArrived() const { return _isEndDelay; }

private:
  void Place(platform::Vec3 pos);
  const platform::AnimationCurve& CurveX() const;

  float _timer = 0;
  platform::Vec3 _startPos;
  platform::Vec3 _endPos;
  float _startRot = 0;
  float _endRot = 0;
  bool _isDelay = false;
  bool _isEndDelay = false;
  int _curCurveX = -1;  // the x curve of this flight: an index into randomsCurves, -1 for moveXCurve
  float _z = 0;
};

}  // namespace Logic::Fly
