#pragma once
// The test-script commands that need the game itself (docs/scripts.md):
//   wait-state SECONDS STATE   runs frames until the game state is STATE (GameMain, Loading...),
//                              failing after SECONDS of real time
// and what `wait-idle` counts beside HTTP: requests parked for a session id. Registered at boot.

struct GameScriptVerbs {
  static void Register();
};
