#pragma once
// The test-script commands that need the game itself (docs/scripts.md):
//   wait-state SECONDS STATE   runs frames until the game state is STATE (GameMain, Loading...),
//                              failing after SECONDS of real time
//   agree-start SECONDS        runs the start-up to the main state as a player who agrees to all
//                              it asks: the privacy notice agreed, the login button pressed and
//                              the SDK's WeChat sheet allowed whenever they show
// and what `wait-idle` counts beside HTTP: requests parked for a session id. Registered at boot.

struct GameScriptVerbs {
  static void Register();
};
