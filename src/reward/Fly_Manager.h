#pragma once
// Stand-in until the fly effects land: the game root initialises it at boot.

#include "core/Singleton.h"

namespace Logic::Fly {

class Fly_Manager : public Singleton<Fly_Manager> {
public:
  void Init() { _initialized = true; }
  bool IsInitialized() const { return _initialized; }

private:
  bool _initialized = false;
};

}  // namespace Logic::Fly
