/*
 * Runs a flight in three phases, delay, movement and linger, with _timer as the countdown of each
 * in turn. SetPos and SetRote prepare the icon, ToPos arms the flight, and DoUpdate then advances
 * it frame by frame until it returns false.
 */
#include "reward/Fly_Item.h"

#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/ui/Image.h"

namespace Logic::Fly {

void Fly_Item::SetIcon(const std::shared_ptr<platform::Sprite>& sprite) {
  iconSprite = sprite;
  if (auto* image = GetGameObject()->GetComponent<platform::Image>()) image->SetSprite(sprite);
}

void Fly_Item::Place(platform::Vec3 pos) {
  // The rectangle takes only x and y, so z is kept here for Position to return.
  _z = pos.z;
  GetGameObject()->Rect().SetAnchoredPosition(pos.xy());
}

platform::Vec3 Fly_Item::Position() const {
  const platform::Vec2 p = GetGameObject()->Rect().AnchoredPosition();
  return {p.x, p.y, _z};
}

void Fly_Item::SetPos(platform::Vec3 pos) {
  Place(pos);
  _curCurveX = isRandom && !randomsCurves.empty() ? platform::Random::Range(0, static_cast<int>(randomsCurves.size())) : -1;
}

void Fly_Item::SetRote(platform::Vec3 rotation) {
  _startRot = rotation.z;
  GetGameObject()->Rect().SetLocalRotation(rotation.z);
}

void Fly_Item::ToPos(platform::Vec3 pos, std::function<void()> onEnd) {
  OnEnd = std::move(onEnd);
  _endPos = pos;
  // Derived from the start angle, so SetRote has to come before ToPos.
  _endRot = _startRot + spin;
  _isEndDelay = false;
  _isDelay = true;
  _timer = delay;
}

const platform::AnimationCurve& Fly_Item::CurveX() const {
  return _curCurveX >= 0 && _curCurveX < static_cast<int>(randomsCurves.size()) ? randomsCurves[_curCurveX]
                                                                               : moveXCurve;
}

bool Fly_Item::DoUpdate(float dt) {
  if (_isDelay) {
    _timer -= dt;
    if (_timer > 0) return true;
    // Read when the delay ends, not in ToPos, so the flight starts from wherever the icon is by
    // then.
    _startPos = Position();
    _isDelay = false;
    _timer = flyTimer;
    return true;
  }
  if (!_isEndDelay) {
    _timer -= dt;
    // Avoids a division by zero when flyTimer is 0 or less.
    const float length = flyTimer > 0 ? flyTimer : 1;
    // With flyTimer 2 and 0.5 seconds left this is timeCurve at 1 - 0.25 = 0.75; the result then
    // feeds both axis curves and the rotation.
    const float s = timeCurve.Evaluate(platform::Clamp01(1 - _timer / length));
    if (_timer > 0) {
      Place({_startPos.x + CurveX().Evaluate(s) * (_endPos.x - _startPos.x),
             _startPos.y + moveYCurve.Evaluate(s) * (_endPos.y - _startPos.y), _startPos.z});
      if (isRotate) GetGameObject()->Rect().SetLocalRotation(platform::Lerp(_startRot, _endRot, s));
      return true;
    }
    // Sets the exact end, even if a curve does not finish at 1.
    Place({_endPos.x, _endPos.y, _startPos.z});
    if (isRotate) GetGameObject()->Rect().SetLocalRotation(_endRot);
    // Moved out and cleared first, so the action runs once per flight and the icon keeps none of
    // its captures.
    if (std::function<void()> end = std::move(OnEnd)) {
      OnEnd = nullptr;
      end();
    }
    _isEndDelay = true;
    _timer = endDelay;  // the arrival frame counts towards the wait below
  }
  // Later frames skip straight to here. An endDelay of 0 finishes in the arrival frame; with 0.5
  // and a dt of 0.1, 0.4 seconds remain and the icon stays.
  _timer -= dt;
  return _timer > 0;
}

}  // namespace Logic::Fly
