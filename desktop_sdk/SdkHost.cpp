#include "desktop_sdk/SdkHost.h"

#include <utility>

#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"

namespace desktop_sdk {

SdkHost* SdkHost::Create(Tick tick) {
  platform::GameObject* object = platform::GameObject::Create(kObjectName);
  // It stretches over the screen so that what is built under it has the whole canvas.
  object->Rect().SetStretch();
  platform::SceneManager::DontDestroyOnLoad(object);
  SdkHost* host = object->AddComponent<SdkHost>();
  host->_tick = std::move(tick);
  return host;
}

void SdkHost::Update(float /*dt*/) {
  if (_tick) _tick(platform::Time::UnscaledDeltaTime());
}

}  // namespace desktop_sdk
