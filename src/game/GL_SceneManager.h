#pragma once
// Stand-in until the quiz mode lands: initialised by the second boot phase, asked to clear the
// level when the main state is entered.

#include "core/Singleton.h"

class GL_SceneManager : public Singleton<GL_SceneManager> {
public:
  void Init() { _initialized = true; }
  void ClearLevel() { ++_clearCount; }
  bool IsInitialized() const { return _initialized; }
  int ClearCount() const { return _clearCount; }

private:
  bool _initialized = false;
  int _clearCount = 0;
};
