#pragma once
// "NetLoading": covers the screen while a server reply is awaited, so nothing can be pressed
// twice. Opened when a request starts and closed when its reply (or failure) arrives. Its spinner
// turns by the template's own clip. A reply that never comes must not lock the player out: after
// kTimeoutSeconds of real time the cover closes by itself with the toast kTimeoutHint, and the
// screen under it works again.

#include "SUIFW/BaseUIForm.h"

namespace SUIFW::Diplomats::Common {

class UI_IF_NetLoading : public platform::Copyable<UI_IF_NetLoading, BaseUIForm> {
public:
  // Longer than a request's own time-out (5 s), so a failed request is reported first.
  static constexpr float kTimeoutSeconds = 8;
  static constexpr const char* kTimeoutHint = "网络繁忙，请稍后再试";

  void Init() override;
  // Each display starts the time-out again.
  void Refresh(bool) override { _waited = 0; }
  void onUpdate() override;

  // Real seconds the cover has been up.
  float Waited() const { return _waited; }

private:
  float _waited = 0;
};

}  // namespace SUIFW::Diplomats::Common
