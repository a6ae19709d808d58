#pragma once
// The game's event bus. Logic sends an EEventID with an optional payload; screens subscribe
// callbacks per id while they are shown. Sent events are queued and delivered in the bus's
// per-frame pass, newest first; events queued by callbacks during a pass are dropped with it.
//
//   GL_GameEvent::instance().RegisterEvent(EEventID::RefreshCurrency, EventCallBack(this, &UI_IF_MainUp::OnRefresh));
//   GL_GameEvent::instance().SendEvent(EEventID::RefreshCurrency, MakeEventParam(EFlyItemType::Coin));
//
// A callback that throws is logged with its event id and the delivery goes on with the rest.

#include <array>
#include <memory>
#include <vector>

#include "core/EEventID.h"
#include "core/EventParam.h"
#include "core/PersistentSingleton.h"
#include "platform/Delegate.h"

// A bus callback; the payload may be null. Comparable, so it can be unregistered.
using EventCallBack = platform::Delegate<void(EventParamPtr)>;

class GL_GameEvent : public PersistentSingleton<GL_GameEvent> {
public:
  struct EventInfo {
    EEventID _eventID;
    EventParamPtr _param;
  };

  // Appends `func` to the one-shot (isSingle) or persistent callbacks of `eventID`; registering
  // the same callback twice makes it run twice.
  void RegisterEvent(EEventID eventID, EventCallBack func, bool isSingle = false);
  // Removes the last-registered occurrence of `func` from that slot; nothing when it is absent.
  void UnregisterEvent(EEventID eventID, const EventCallBack& func, bool isSingle = false);
  // Delivers now (isImmediately) or queues the event for the next pass.
  void SendEvent(EEventID eventID, EventParamPtr param = nullptr, bool isImmediately = false);
  // Delivers one event: persistent callbacks, then the one-shot callbacks (which are then removed).
  void DoLogic(EEventID eventID, const EventParamPtr& param);

  // The per-frame pass: delivers the events queued before it, newest first, then empties the queue.
  void Update(float dt) override;

private:
  // A slot's callbacks in registration order. Never changed in place: registering or removing
  // makes a new list, so a delivery walks the list as it was when the delivery began.
  using CallbackList = std::shared_ptr<const std::vector<EventCallBack>>;

  static bool IsValid(EEventID eventID, const char* what);
  static void Invoke(const std::vector<EventCallBack>& list, EEventID eventID, const EventParamPtr& param);

  std::array<CallbackList, kEventIDCount> _callbackList{};
  std::array<CallbackList, kEventIDCount> _singleCallbackList{};
  std::vector<EventInfo> _pendingList;
};
