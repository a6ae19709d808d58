#pragma once
// STAND-IN for the analytics events (EAnalyticsType) until the analytics layer is written: only
// the members the network and SDK code send, with their numbers. Replace this file with the full
// enum (same names, same numbers); nothing else changes.

enum class EAnalyticsType : int {
  WeChatLoginResult = 9,
  WithDrawTipPopup = 26,
  WeChatClick = 54,
  SessIdSend = 78,
  SessIdCallback = 79,
};
