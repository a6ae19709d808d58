#pragma once
// The kinds of game mode; the quiz is the only one.

enum class EGameModeType : int {
  Answer = 0,
};
