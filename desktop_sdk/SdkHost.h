#pragma once
// The desktop SDK's place in the scene: a persistent object ("DesktopSdk") that the SDK's
// overlays, strips and notices live under, and whose Update gives the SDK its frame tick.

#include <functional>

#include "platform/Component.h"

namespace desktop_sdk {

class SdkHost : public platform::Component {
public:
  // Receives the real seconds of each frame.
  using Tick = std::function<void(float realSeconds)>;

  static constexpr const char* kObjectName = "DesktopSdk";

  // A new host object in the persistent scene, ticking `tick` every frame.
  static SdkHost* Create(Tick tick);

  void Update(float dt) override;

private:
  Tick _tick;
};

}  // namespace desktop_sdk
