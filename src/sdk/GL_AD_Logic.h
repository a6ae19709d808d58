#pragma once
// Stand-in until the advertising system lands: the game root only creates it, and the host
// monitor asks whether an ad is showing.

#include "core/Singleton.h"

class GL_AD_Logic : public Singleton<GL_AD_Logic> {
public:
  bool _isShowAD = false;  // an ad is on screen
};
