#pragma once
// Stand-in until the guide lands: initialised by the second boot phase; no guide ever runs.

#include "core/Singleton.h"

class GL_GuideManager : public Singleton<GL_GuideManager> {
public:
  void Init() { _initialized = true; }
  bool IsInitialized() const { return _initialized; }
  // The guide's server check after the first refresh; the guide issue fills it in.
  void CheckGuideConfig() {}
  bool _isGuide = false;  // a guide step is showing

private:
  bool _initialized = false;
};
