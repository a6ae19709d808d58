#pragma once
// Which server a build talks to. `Noraml` (spelled as the settings assets spell it) takes the
// production URL column chosen by UrlMode; `Test` and `Local` take the test column.

enum class EServerType : int {
  Test = 0,
  Noraml = 1,
  Local = 2,
};
