#pragma once
// The events of the game bus. The numbers are fixed: ids without a sender today keep theirs.

enum class EEventID : int {
  GameState = 0,                  // EventParam<EGameState>: the new state
  GameMode = 1,
  RefreshCurrency = 2,            // EventParam<EFlyItemType>, EventParam<EFlyItemType, platform::Vec3, bool>, or null
  RefreshGameMode = 3,            // null
  RefreshFreeTip = 4,
  RefreshEventPage = 5,
  RefreshBogus = 6,
  RefreshGameMainArpuBubble = 7,
  RefreshPosition = 8,            // null
  RefreshWaitWithDraw = 9,
  RefreshNewbieSignUI = 10,       // EventParam<ENewbieSignState>: the new state
  RefreshGrowMoney = 11,          // null
  RefreshLogin = 12,              // null
  EID_ChangeLanguage = 13,        // EventParam<ELanguage>: the new language
  UIOpen = 14,                    // EventParam<BaseUIForm*>: the form shown
  UIClose = 15,                   // EventParam<BaseUIForm*>: the form hidden
};

// Number of members of EEventID; the bus keeps one slot per member.
inline constexpr int kEventIDCount = 16;
