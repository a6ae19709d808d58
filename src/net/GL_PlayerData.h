#pragma once
// Stand-in until the player model lands: records the configuration requests the game root makes,
// in order, so the boot and main-state refresh can be checked.

#include <string>
#include <vector>

#include "core/Singleton.h"
#include "reward/EVideoRedpackType.h"
#include "withdraw/EWithDrawType.h"

class GL_PlayerData : public Singleton<GL_PlayerData> {
public:
  void InitVideoRedpack() { _requests.push_back("InitVideoRedpack"); }
  void SendWithDrawConfig(EWithDrawType type) {
    _requests.push_back("WithDrawConfig:" + std::to_string(static_cast<int>(type)));
  }
  void SendVideoRedpackConfig(EVideoRedpackType type) {
    _requests.push_back("VideoRedpackConfig:" + std::to_string(static_cast<int>(type)));
  }
  void SendSystemConfig() { _requests.push_back("SystemConfig"); }
  const std::vector<std::string>& RequestsForTests() const { return _requests; }

private:
  std::vector<std::string> _requests;
};
