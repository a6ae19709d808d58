/*
 * Counts finger releases and, when the count passes the limit, restarts it and requests an
 * interstitial.
 */
#include "sdk/FF_Interstitial.h"

#include "config/DDebug.h"
#include "sdk/GL_AD_Interface.h"
#include "sdk/GL_AD_Logic.h"

void FF_Interstitial::Init() {
  _onclickTimes = 0;
  _initialized = true;
}

void FF_Interstitial::Sweep() {
  DDebug::Log("抬起点击");
  _onclickTimes += 1;
  if (_onclickTimes <= kTapsBeforeAd) return;
  DDebug::Log("*****  播放低价值被动插屏，当前点击累计次数：", _onclickTimes);
  _onclickTimes = 0;
  GL_AD_Logic::instance().PlayAD(GL_AD_Interface::AD_Interstitial_AllDialog);
}

void FF_Interstitial::Minus() {
  // Only a count above 8 changes: 9 becomes 8, so the next release plays nothing.
  if (_onclickTimes > kTapsBeforeAd - 1) _onclickTimes -= 1;
}
