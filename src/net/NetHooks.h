#pragma once
// Where the request pipeline reaches parts of the game that are built elsewhere: the toast queue,
// the player model, the save record and the game root. Boot sets each hook once; an unset hook is
// skipped with a log line, so the pipeline also runs alone (tests, tools).
//
//   NetHooks::showHint = [](const std::string& text) { UI_HintMessage::ShowMessage(text); };
//   NetHooks::loginGuest = [] { GL_PlayerData::instance().SendLoginGuest(); };

#include <functional>
#include <string>

struct Net_RequesetCommon;

struct NetHooks {
  // Shows a server message to the player (envelope codes 601, 603, 605).
  static inline std::function<void(const std::string& message)> showHint;
  // Logs in again as a guest (envelope code 302).
  static inline std::function<void()> loginGuest;
  // Tells a blocked player why (envelope code 402, the server's message, maybe empty) and quits
  // once they have read it. Unset: the game quits at once.
  static inline std::function<void(const std::string& message)> blocked;
  // Saves the game data (after a remote image was cached).
  static inline std::function<void()> saveData;
  // The game root's common information; null until the SDK delivered it.
  static inline std::function<const Net_RequesetCommon*()> commonInfo;
  // The player's user secret; "" before the first guest login.
  static inline std::function<std::string()> userSecret;

  // Unsets every hook. Tests only.
  static void ResetForTests() {
    showHint = nullptr;
    loginGuest = nullptr;
    blocked = nullptr;
    saveData = nullptr;
    commonInfo = nullptr;
    userSecret = nullptr;
  }
};
