/*
 * Shows queued texts one after another on a single shared toast object. ShowMessage adds a text
 * and starts the display only if the queue then holds one; DisplayHead puts the front text up and
 * starts HoldThenNext, which removes it after the interval and either shows the next or
 * deactivates the object. The front entry stays queued while it is on screen, and the duplicate
 * check and the start condition both rely on that.
 */
#include "SUIFW/UI_HintMessage.h"

#include <algorithm>

#include "SUIFW/SysDefine.h"
#include "SUIFW/UIManager.h"
#include "config/DDebug.h"
#include "media/GL_LoadAssetMgr.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/anim/Animation.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace SUIFW {

using platform::GameObject;

UI_HintMessage& UI_HintMessage::_() {
  if (UI_HintMessage* hint = _instance.Get()) return *hint;
  GameObject* toast = nullptr;
  if (GameObject* proto = GL_LoadAssetMgr::instance().Load<GameObject>(MessagePath))
    toast = GameObject::Instantiate(*proto);
  // A bare object stands in when the template cannot be made, so callers still get a valid
  // reference; the cached text and animation are then null and skipped.
  if (!toast) toast = GameObject::Create("UI_HintMessage");
  toast->SetName("UI_HintMessage");
  UI_HintMessage* hint = toast->AddComponent<UI_HintMessage>();
  hint->Cache(toast);
  platform::SceneManager::DontDestroyOnLoad(toast);
  // Nothing shows until the first text comes.
  toast->SetActive(false);
  _instance = platform::Weak<UI_HintMessage>(hint);
  return *hint;
}

UI_HintMessage* UI_HintMessage::Current() { return _instance.Get(); }

void UI_HintMessage::OnDestroy() {
  // Another instance being destroyed must not clear the shared pointer.
  if (_instance.Get() == this) _instance.Reset();
}

void UI_HintMessage::Cache(GameObject* toast) {
  _text = platform::Weak<platform::Text>(toast->GetComponentInChildren<platform::Text>(true));
  _anim = platform::Weak<platform::Animation>(toast->GetComponentInChildren<platform::Animation>(true));
  for (platform::Canvas* c : toast->GetComponentsInChildren<platform::Canvas>(true)) _canvass.emplace_back(c);
}

void UI_HintMessage::ShowMessage(GameObject*, const std::string& data) { ShowMessage(data); }

void UI_HintMessage::ShowMessage(const std::string& data) {
  if (std::find(_dataQueue.begin(), _dataQueue.end(), data) != _dataQueue.end())
    DDebug::LogWarning("存储队列出现重复添加情况，重复元素：", data, "，请检查。");
  else
    _dataQueue.push_back(data);
  // For example, A gives size 1 and is shown, then B gives size 2 and waits. Sending A again now
  // changes nothing, but with A alone in the queue the size is still 1 and A restarts.
  if (_dataQueue.size() == 1) DisplayHead();
}

std::string UI_HintMessage::ShownText() const {
  platform::Text* text = _text.Get();
  return text ? text->GetText() : std::string();
}

void UI_HintMessage::DisplayHead() {
  if (_dataQueue.empty()) return;
  GameObject* toast = GetGameObject();
  // HoldThenNext deactivates the object when the queue runs out, so it has to be active again
  // before the clip and the timer start.
  toast->SetActive(true);
  if (platform::Text* text = _text.Get()) text->SetText(_dataQueue.front());
  if (UIManager* manager = UIManager::Current(); manager && toast->Parent() != manager->GetGameObject())
    toast->SetParent(manager->GetGameObject());
  if (platform::Animation* anim = _anim.Get()) anim->Play(_animationName);
  for (auto& c : _canvass)
    if (platform::Canvas* canvas = c.Get()) {
      canvas->SetOverrideSorting(true);
      canvas->SetSortingOrder(SysDefine::SortOrder_Hint);
    }
  // A toast shown again starts its second anew.
  StopRoutine(_timer);
  _timer = StartRoutine(HoldThenNext());
}

platform::Routine UI_HintMessage::HoldThenNext() {
  co_await platform::WaitRealSeconds{_intervalTime};
  // Removed only after its time is up; three queued texts therefore take three intervals.
  if (!_dataQueue.empty()) _dataQueue.pop_front();
  if (_dataQueue.empty()) {
    // The clip has faded the toast out by now; put it away so it costs nothing until the next text.
    GetGameObject()->SetActive(false);
    co_return;
  }
  DisplayHead();
}

}  // namespace SUIFW
