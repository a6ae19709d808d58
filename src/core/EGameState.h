#pragma once
// The states of the game root. Only None, GameMain, Loading and PureVersion are entered today;
// the others keep their numbers for the screens and saves that name them.

enum class EGameState : int {
  None = 0,          // before boot; the frame routine does nothing
  GameMain = 1,      // the main screen and the quiz
  Playing = 2,
  Settlement = 3,
  Revive = 4,
  Pause = 5,
  Loading = 6,       // the start-up flow owns the game
  Splash = 7,
  LoadSceneing = 8,
  PureVersion = 9,   // the offline quiz
};
