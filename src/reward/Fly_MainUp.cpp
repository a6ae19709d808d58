/*
 * Sends bursts of coin or cash icons to their targets on the top bar. Attach must come first: it
 * stores the bar and works out where icons come to rest. FlyCoin and FlyBogus zero their hit
 * counter and start Burst, which has CreateIcon pass the icons to Fly_Manager one by one. For
 * activity bursts the arrivals are counted, and the last one calls CloseMainUp.
 */
#include "reward/Fly_MainUp.h"

#include "config/DDebug.h"
#include "core/MethodExeTool.h"
#include "platform/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/UILayout.h"
#include "reward/Fly_Manager.h"
#include "reward/IF_MainUp.h"

namespace Logic::MainUp {

using Fly::EFlyItemType;
using platform::Vec3;

Fly_MainUp& Fly_MainUp::Attach(IF_MainUp& bar) {
  Fly_MainUp& fly = instance();
  // The first bar stays attached; further calls while it is set change nothing.
  if (fly._objMainUp) return fly;
  fly._objMainUp = &bar;
  // Each target's own position in its own space: where an icon parented to it comes to rest.
  auto own = [](platform::GameObject* target) {
    if (!target) return Vec3{};
    const platform::Rect world = target->Rect().WorldRect();
    const platform::Vec2 centre = platform::Screen::CanvasSize() * 0.5f;
    // ToLocal expects an offset from the canvas centre. On a 1080 by 1920 canvas a target centred
    // at (900, 1800) gives (360, 840), and ToLocal adds (540, 960) back.
    const platform::Vec2 at = world.Center() - centre;
    return ToLocal(target, {at.x, at.y, 0});
  };
  fly._coinTargetPos = own(bar.GetCoinTargetPos());
  fly._bogusTargetPos = own(bar.GetBogusTargetPos());
  return fly;
}

Vec3 Fly_MainUp::ToLocal(platform::GameObject* node, Vec3 fromCentre) {
  if (!node) return fromCentre;
  const platform::Vec2 canvas = platform::Screen::CanvasSize() * 0.5f + fromCentre.xy();
  auto inverse = platform::UILayout::LocalToCanvas(node).Inverse();
  if (!inverse) return {};  // a node scaled to nothing: every point is its centre
  // Subtracting the rectangle's centre makes (0, 0) the middle of the node, wherever its pivot
  // lies.
  const platform::Vec2 local = inverse->Apply(canvas) - node->Rect().LocalRect().Center();
  return {local.x, local.y, fromCentre.z};
}

void Fly_MainUp::FlyCoin(int count, Vec3 bornPos, bool isActivityMainUp) {
  _coinHitCount = 0;
  MethodExeTool::StartRoutine(Burst(EFlyItemType::Coin, count, bornPos, isActivityMainUp));
}

void Fly_MainUp::FlyBogus(int count, Vec3 bornPos, bool isActivityMainUp) {
  _bogusHitCount = 0;
  MethodExeTool::StartRoutine(Burst(EFlyItemType::Bogus, count, bornPos, isActivityMainUp));
}

platform::Routine Fly_MainUp::Burst(EFlyItemType type, int count, Vec3 bornPos, bool isActivityMainUp) {
  co_await platform::NextFrame{};
  for (int made = 0; made < count; ++made) {
    // Only icons after the first wait, so a burst of 5 has 4 intervals.
    if (made > 0) co_await platform::WaitSeconds{kInterval};
    // The bar may be gone (tests tear the game down); the rest of the burst goes with it.
    Fly_MainUp* fly = _();
    if (!fly) co_return;
    fly->CreateIcon(type, count, bornPos, isActivityMainUp);
  }
}

void Fly_MainUp::CreateIcon(EFlyItemType type, int count, Vec3 bornPos, bool isActivityMainUp) {
  const bool coin = type == EFlyItemType::Coin;
  platform::GameObject* target = coin ? _objMainUp->GetCoinTargetPos() : _objMainUp->GetBogusTargetPos();
  if (!target) return;
  // A start within 0.001 of the centre (squared length below 1e-6) is snapped to it, and its z is
  // dropped too.
  if (bornPos.xy().SqrMagnitude() < 1e-6f) bornPos = {};
  const Vec3 start = ToLocal(target, bornPos);
  const Vec3 end = coin ? _coinTargetPos : _bogusTargetPos;
  Fly::Fly_Manager::instance().CreateFlyItem(type, target, start, end, [type, count, isActivityMainUp] {
    // Looked up again on arrival rather than captured, because the instance may be gone by then.
    Fly_MainUp* fly = _();
    if (!fly || !isActivityMainUp) return;
    if (type == EFlyItemType::Coin) {
      ++fly->_coinHitCount;
      DDebug::Log("!!!!", fly->_coinHitCount, "---", count);
      // With a count of 3, arrivals one and two only raise the counter; the third closes.
      if (fly->_coinHitCount == count) fly->CloseMainUp();
    } else if (++fly->_bogusHitCount == count) {
      fly->CloseMainUp();
    }
  });
}

void Fly_MainUp::CloseMainUp() {
  // Stops at zero, so an extra close cannot make the count negative and block the test for 0
  // below.
  if (_mainUpFlyCount > 0) --_mainUpFlyCount;
  if (!_objMainUp) return;
  platform::GameObject* bar = _objMainUp->BarObject();
  // The bar is hidden only on a page that hides it and once no counted flight remains: a count of
  // 2 drops to 1 and the bar stays, the next close reaches 0 and hides it.
  if (bar && bar->ActiveSelf() && _objMainUp->IsBarHiddenPage() && _mainUpFlyCount == 0) bar->SetActive(false);
}

}  // namespace Logic::MainUp
