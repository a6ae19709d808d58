#pragma once
// Where the game keeps what must outlive a run (preferences, caches, downloads), and safe ways to
// build file names inside it. On Linux that is the XDG data folder; a phone backend answers with
// the app's private files folder instead.

#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct Paths {
  // The persistent data folder, created (with its parents) on first use after each change. It is
  // the folder given to SetPersistentDataPath, else $XDG_DATA_HOME/idiom-quiz, else
  // $HOME/.local/share/idiom-quiz. A folder that cannot be created is logged once and still returned.
  static std::string PersistentDataPath();
  // Overrides the persistent data folder (the --data-dir option); a relative dir is made absolute
  // now. An empty dir drops the override.
  static void SetPersistentDataPath(const std::string& dir);

  // Joins two path parts with exactly one '/' between them; an empty part yields the other.
  static std::string Join(std::string_view base, std::string_view relative);
  // base/relative when `relative` names a file strictly inside `base`: not empty, not absolute, no
  // ".." component, no backslash or NUL. "." and repeated slashes are dropped. Else nullopt
  // (not logged: the caller knows what was refused and says so).
  static std::optional<std::string> SafeJoin(std::string_view base, std::string_view relative);
};

}  // namespace platform
