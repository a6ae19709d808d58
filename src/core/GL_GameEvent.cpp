/*
 * Keeps two callback tables indexed by event id, persistent and one-shot, plus a queue of waiting
 * events. Registering and unregistering swap a slot's list for a changed copy, and an emptied slot
 * returns to null. SendEvent either runs DoLogic within the caller's own call or leaves the event
 * for Update to pass to DoLogic later.
 */
#include "core/GL_GameEvent.h"

#include <algorithm>
#include <exception>

#include "platform/base/Log.h"

using platform::Cat;
using platform::Log;

namespace {

std::vector<EventCallBack> CopyOf(const std::shared_ptr<const std::vector<EventCallBack>>& list) {
  return list ? *list : std::vector<EventCallBack>{};
}

}  // namespace

bool GL_GameEvent::IsValid(EEventID eventID, const char* what) {
  int id = static_cast<int>(eventID);
  // The id indexes fixed arrays, and a cast can put any int into the enum: 15 passes, while 16 and
  // -1 are logged and refused.
  if (id >= 0 && id < kEventIDCount) return true;
  Log::Error(Cat("*****GL_GameEvent.", what, ": event id ", id, " is not an EEventID; ignored"));
  return false;
}

void GL_GameEvent::RegisterEvent(EEventID eventID, EventCallBack func, bool isSingle) {
  if (!IsValid(eventID, "RegisterEvent")) return;
  if (!func) {
    Log::Warning(
        Cat("*****GL_GameEvent.RegisterEvent: empty callback for event ", static_cast<int>(eventID), "; ignored"));
    return;
  }
  CallbackList& slot = (isSingle ? _singleCallbackList : _callbackList)[static_cast<int>(eventID)];
  auto next = CopyOf(slot);
  next.push_back(std::move(func));
  slot = std::make_shared<const std::vector<EventCallBack>>(std::move(next));
}

void GL_GameEvent::UnregisterEvent(EEventID eventID, const EventCallBack& func, bool isSingle) {
  if (!IsValid(eventID, "UnregisterEvent")) return;
  CallbackList& slot = (isSingle ? _singleCallbackList : _callbackList)[static_cast<int>(eventID)];
  if (!slot) return;
  auto it = std::find(slot->rbegin(), slot->rend(), func);
  if (it == slot->rend()) return;
  auto next = *slot;
  // Turns the reverse match into a forward index: removing A from {A, B, A} gives distance 3,
  // minus 1 is index 2, the last A.
  next.erase(next.begin() + (std::distance(it, slot->rend()) - 1));
  slot = next.empty() ? nullptr : std::make_shared<const std::vector<EventCallBack>>(std::move(next));
}

void GL_GameEvent::SendEvent(EEventID eventID, EventParamPtr param, bool isImmediately) {
  if (!IsValid(eventID, "SendEvent")) return;
  if (isImmediately) DoLogic(eventID, param);
  else _pendingList.push_back(EventInfo{eventID, std::move(param)});
}

void GL_GameEvent::Invoke(const std::vector<EventCallBack>& list, EEventID eventID, const EventParamPtr& param) {
  for (const EventCallBack& cb : list) {
    try {
      cb(param);
    } catch (const std::exception& e) {
      Log::Error(Cat("*****GL_GameEvent: a callback of event ", static_cast<int>(eventID), " threw: ", e.what()));
    } catch (...) {
      Log::Error(Cat("*****GL_GameEvent: a callback of event ", static_cast<int>(eventID), " threw"));
    }
  }
}

void GL_GameEvent::DoLogic(EEventID eventID, const EventParamPtr& param) {
  if (!IsValid(eventID, "DoLogic")) return;
  const int id = static_cast<int>(eventID);
  // Held by value: the lists stay alive and unchanged whatever the callbacks register or remove.
  if (CallbackList persistent = _callbackList[id]) Invoke(*persistent, eventID, param);
  // Read only after the persistent callbacks ran, so a one-shot that one of them registers for
  // this event still runs in this delivery.
  CallbackList single = _singleCallbackList[id];
  if (!single) return;
  Invoke(*single, eventID, param);
  // Remove exactly the callbacks that just ran; one-shots registered meanwhile stay for the next delivery.
  CallbackList& slot = _singleCallbackList[id];
  // Every change installs a new list and `single` keeps the old one alive, so equal pointers prove
  // that nothing was registered or removed meanwhile.
  if (slot == single) {
    slot = nullptr;
    return;
  }
  if (!slot) return;
  auto next = *slot;
  // Erases one occurrence per callback run: if {A, B} ran and B registered A again, {A, B, A}
  // shrinks to {A}.
  for (const EventCallBack& ran : *single)
    if (auto it = std::find(next.begin(), next.end(), ran); it != next.end()) next.erase(it);
  slot = next.empty() ? nullptr : std::make_shared<const std::vector<EventCallBack>>(std::move(next));
}

void GL_GameEvent::Update(float /*dt*/) {
  const size_t n = _pendingList.size();
  // Tests before decrementing, so the unsigned index stops cleanly: n = 3 visits 2, 1, 0 and n = 0
  // visits nothing.
  for (size_t i = n; i-- > 0;) {
    // Moved out: a callback may queue more events and move the list.
    EventInfo info = std::move(_pendingList[i]);
    DoLogic(info._eventID, info._param);
  }
  // Whatever the callbacks queued meanwhile goes too.
  _pendingList.clear();
}
