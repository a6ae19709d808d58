/*
 * Takes an icon from template to pool and back. Init fills a map of prototypes by kind, MainUpFly
 * only announces a reward through the RefreshCurrency event, and CreateFlyItem later draws an icon
 * from the pool and puts it in the live list. DoUpdate walks that list and is the step that
 * recycles icons.
 */
#include "reward/Fly_Manager.h"

#include "SUIFW/UIManager.h"
#include "config/DDebug.h"
#include "core/EventParam.h"
#include "core/GL_GameEvent.h"
#include "media/GL_LoadAssetMgr.h"
#include "media/GL_ResourcePool.h"
#include "platform/GameObject.h"
#include "reward/Fly_MainUp.h"

namespace Logic::Fly {

void Fly_Manager::Init() {
  if (_initialized) return;
  // Set before loading, so a template that fails is not tried again by a second call.
  _initialized = true;
  const std::pair<EFlyItemType, const char*> templates[] = {
      {EFlyItemType::Coin, kCoinTemplate}, {EFlyItemType::Bogus, kBogusTemplate},
      {EFlyItemType::CashCoupon, kCashCouponTemplate}};
  for (const auto& [type, path] : templates) {
    // A failed load leaves no entry, which CreateFlyItem treats as an unknown kind.
    if (Fly_ItemBase* item = GL_LoadAssetMgr::instance().Load<Fly_ItemBase>(path)) _flyItemPathDic[type] = item;
  }
}

void Fly_Manager::MainUpFly(EFlyItemType type, platform::Vec3 startPos, bool isActiveFly) {
  // Counted before the event goes out, so the burst is already on the books when the bar hears of
  // it.
  if (isActiveFly) MainUp::Fly_MainUp::instance().AddMainUpFly();
  if (SUIFW::UIManager* manager = SUIFW::UIManager::Current()) {
    if (SUIFW::BaseUIForm* bar = manager->GetMainUp()) {
      if (!bar->GetGameObject()->ActiveSelf()) bar->GetGameObject()->SetActive(true);
    }
  }
  GL_GameEvent::instance().SendEvent(EEventID::RefreshCurrency, MakeEventParam(type, startPos, isActiveFly));
}

// Whenever this returns null, `onEnd` is dropped without being run, so a caller that counts
// landings must allow for it.
Fly_ItemBase* Fly_Manager::CreateFlyItem(EFlyItemType type, platform::GameObject* parent, platform::Vec3 bornPos,
                                         platform::Vec3 target, std::function<void()> onEnd) {
  auto found = _flyItemPathDic.find(type);
  Fly_ItemBase* prototype = found == _flyItemPathDic.end() ? nullptr : found->second.Get();
  if (!prototype) {
    DDebug::LogWarning("没有这个类型");
    return nullptr;
  }
  auto* item = GL_ResourcePool::instance().TakeObject<Fly_ItemBase>(prototype);
  if (!item) return nullptr;
  platform::GameObject* obj = item->GetGameObject();
  obj->SetParent(parent);
  obj->SetAsLastSibling();
  obj->Rect().SetLocalScale({1, 1, 1});
  item->SetPos(bornPos);
  item->ToPos(target, std::move(onEnd));
  _flyItems.emplace_back(item);
  return item;
}

void Fly_Manager::DoUpdate(float dt) {
  // Going backwards, an erase shifts only icons already advanced: removing index 1 of 3 moves
  // index 2 down, and index 0 is still next.
  for (size_t i = _flyItems.size(); i-- > 0;) {
    Fly_ItemBase* item = _flyItems[i].Get();
    if (item && item->DoUpdate(dt)) continue;
    // An icon destroyed elsewhere reads as null here; its entry is erased with nothing to recycle.
    if (item) item->Resource_Destory();
    _flyItems.erase(_flyItems.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

}  // namespace Logic::Fly
