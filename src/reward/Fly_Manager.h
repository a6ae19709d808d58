#pragma once
// Makes, moves and recycles the flying icons. Each kind that flies has an icon template, loaded
// once at game start; icons come from the object pool, move once per frame while the top bar is
// shown (it calls DoUpdate) and go back to the pool when they are done.
//
//   Fly_Manager::instance().MainUpFly(EFlyItemType::Coin, {0, 0, 0}, false);  // a burst to the bar

#include <functional>
#include <map>
#include <vector>

#include "core/Singleton.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "reward/EFlyItemType.h"
#include "reward/Fly_ItemBase.h"

namespace platform {
class GameObject;
}

namespace Logic::Fly {

class Fly_Manager : public Singleton<Fly_Manager> {
public:
  static constexpr const char* kCoinTemplate = "Prefab/FlyItem/Fly_Coin";
  static constexpr const char* kBogusTemplate = "Prefab/FlyItem/Fly_Bogus";
  static constexpr const char* kCashCouponTemplate = "Prefab/FlyItem/Fly_CashCoupon";

  // Loads the icon templates (a boot step). A template that does not load is logged; that kind
  // then flies nothing.
  void Init();
  bool IsInitialized() const { return _initialized; }

  // A reward of `type` appeared at `startPos` (canvas units from the screen's centre): shows the
  // top bar's object when it is hidden, counts a burst that brings it up (`isActiveFly`), and
  // tells the bar, which rolls its counter and sends the burst.
  void MainUpFly(EFlyItemType type, platform::Vec3 startPos, bool isActiveFly);
  // A new icon of `type` under `parent` at `bornPos`, flying to `target`; `onEnd` runs when it
  // lands. Null (logged "没有这个类型") for a kind without a template.
  Fly_ItemBase* CreateFlyItem(EFlyItemType type, platform::GameObject* parent, platform::Vec3 bornPos,
                              platform::Vec3 target, std::function<void()> onEnd);
  // Advances every live icon, last first; the finished ones go back to the pool.
  void DoUpdate(float dt);
  // Icons in flight (or lingering after they landed).
  size_t LiveCount() const { return _flyItems.size(); }

private:
  std::map<EFlyItemType, platform::Weak<Fly_ItemBase>> _flyItemPathDic;
  std::vector<platform::Weak<Fly_ItemBase>> _flyItems;
  bool _initialized = false;
};

}  // namespace Logic::Fly
