#pragma once
// Stand-in until the newbie sign-in lands: initialised by the second boot phase.

#include "core/Singleton.h"

class GL_NewbieSign : public Singleton<GL_NewbieSign> {
public:
  void Init() { _initialized = true; }
  bool IsInitialized() const { return _initialized; }

private:
  bool _initialized = false;
};
