#pragma once
// Content lookup: a resource path ("SUIFW/Prefab/Common/HintMessage", "Json/TableAudio") names a
// file under the assets root, found by trying the extensions of its kind in order.
//
// A resource path is relative, separated by '/', and never contains "..", a backslash, empty or
// "." parts: it can only name something inside the root. Anything else is refused with an error.
//
// Main thread only. Asynchronous loads are read in Pump, which the engine calls once per frame at
// the start of its platform-events phase; the work is spread over frames by a byte budget.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AssetRequest.h"
#include "platform/base/Result.h"
#include "platform/TextAsset.h"

namespace platform {

enum class AssetKind { Text, Sprite, Audio };

// Lower-case name of the kind ("text", "sprite", "audio").
const char* to_string(AssetKind kind);

class AssetLoader {
public:
  // [SECTION] Root and resolution

  // Uses `dir` as the assets root from now on, and empties the text cache.
  static void SetRoot(const std::string& dir);
  // The assets root: the last SetRoot, else $IQ_ASSETS when set, else the build's assets folder.
  static std::string Root();
  // The extensions tried for a kind, in order (".json", ".txt", ...).
  static const std::vector<std::string>& Extensions(AssetKind kind);
  // True when `path` is a well-formed resource path (see the top of this file). Does not log.
  static bool IsValidPath(std::string_view path);
  // The full file path for a resource: the exact path when it has an extension and exists, else the
  // path plus the first of the kind's extensions that exists. Nullopt when none exists (silently)
  // or when the path is malformed (with an error line).
  static std::optional<std::string> Resolve(const std::string& path, AssetKind kind);

  // [SECTION] Synchronous loads

  // The text asset at `path`, cached by path; null and one warning when it is missing.
  static std::shared_ptr<const TextAsset> LoadText(const std::string& path);
  // The raw bytes of a resource of `kind`, uncached; an error result (not logged, the caller
  // decides) when it is missing or unreadable. A malformed path is still logged.
  static Result<std::vector<std::uint8_t>> LoadBytes(const std::string& path, AssetKind kind);

  // [SECTION] Asynchronous loads

  // Starts loading a text asset; the request completes during a later Pump (never this frame),
  // with a null asset and the same warning as LoadText when it is missing.
  static std::shared_ptr<AssetRequest> LoadTextAsync(const std::string& path,
                                                     AssetRequest::Callback onCompleted = {});
  // Advances the requests made before this call: reads up to the byte budget, completes the ones
  // read fully and runs their callbacks. Requests made by those callbacks wait for the next Pump.
  static void Pump();
  // Bytes Pump may read per call, across all requests (at least 1). Default: 1 MiB.
  static void SetPumpBudget(size_t bytes);
  // How many requests have not completed yet.
  static size_t PendingRequests();

  // [SECTION] Listing and cache

  // The resource paths of every `kind` file under `folder` ("" for the root), recursively, sorted,
  // without extensions and without duplicates; empty and a warning when the folder is missing.
  static std::vector<std::string> ListFiles(const std::string& folder, AssetKind kind);
  // Drops the cached text asset at `path` (holders keep their copy); the next load reads the file.
  static void Unload(const std::string& path);
  // Drops every cached text asset.
  static void ClearCache();
  // Back to the default root, default budget, empty cache and no pending requests (tests only:
  // dropped requests never complete).
  static void ResetForTests();
};

}  // namespace platform
