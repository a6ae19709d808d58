#pragma once
// The reply envelope's `code`.

enum class EResponseCode : int {
  Succeed = 200,
  TokenInvalid = 302,  // the user secret is no longer valid: log in again as a guest
  LoginFail = 301,
  BlackUser = 402,  // the player is banned: the game quits
  WithdrawFailure = 601,
  TipsADS = 603,
  MoneyGrow = 604,
  WithDrawCheck = 605,
};
