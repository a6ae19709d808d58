#pragma once
// How a build enters the quiz: `WaitServer` lets the server's app configuration decide;
// the other two override it (`PureVersion` also never asks the server).

enum class EGameEnterType : int {
  WaitServer = 0,
  PureVersion = 1,
  OfficialVersion = 2,
};
