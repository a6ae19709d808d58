/*
 * Turns resource paths such as "ui/Main" into files under one assets root and loads them as text
 * or bytes. Text is cached by resource path, and the synchronous and asynchronous loads share that
 * cache. An asynchronous load only joins a queue; Pump, called once per frame, opens and reads the
 * queued files within a byte budget and then runs the completion callbacks. Paths are checked for
 * form before they touch the disk. The root, cache, queue and budget live in one static state that
 * has no lock, so calls must not overlap between threads.
 */
#include "platform/AssetLoader.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <exception>
#include <filesystem>
#include <fstream>
#include <set>
#include <unordered_map>
#include <utility>

#include "platform/base/Log.h"

#ifndef IQ_ASSETS_DIR
#define IQ_ASSETS_DIR "assets"
#endif

namespace fs = std::filesystem;

namespace platform {

// What the loader may do to a request that its users may not.
struct AssetRequestAccess {
  static std::shared_ptr<AssetRequest> Make(const std::string& path) {
    return std::shared_ptr<AssetRequest>(new AssetRequest(path));
  }
  static void SetProgress(AssetRequest& r, float progress) { r.SetProgress(progress); }
  static void Finish(AssetRequest& r, std::shared_ptr<const TextAsset> asset) { r.Finish(std::move(asset)); }
  static AssetRequest::Callback TakeCallback(AssetRequest& r) { return r.TakeCallback(); }
};

namespace {

// 1u << 20 is 1,048,576 bytes, the most that one Pump reads by default across the whole queue.
constexpr size_t kDefaultPumpBudget = 1u << 20;

// An asynchronous text load between LoadTextAsync and the Pump that completes it.
struct PendingRead {
  std::shared_ptr<AssetRequest> request;
  bool started = false;
  bool finished = false;
  // Stays open between Pumps, so each chunk continues where the stream stopped.
  std::ifstream file;
  size_t size = 0;
  std::string data;
};

struct LoaderState {
  // Empty until SetRoot or the first call of Root fills it.
  std::optional<std::string> root;
  std::unordered_map<std::string, std::shared_ptr<const TextAsset>> cache;
  std::deque<PendingRead> pending;
  size_t budget = kDefaultPumpBudget;
  bool pumping = false;
};

LoaderState& State() {
  static LoaderState state;
  return state;
}

// Why `path` is not a resource path, or null when it is one.
const char* PathProblem(std::string_view path) {
  if (path.empty()) return "it is empty";
  if (path.find('\\') != std::string_view::npos) return "it contains a backslash";
  if (path.find('\0') != std::string_view::npos) return "it contains a NUL byte";
  if (path.find(':') != std::string_view::npos) return "it contains a drive or scheme ':'";
  if (path.front() == '/') return "it is absolute";
  size_t start = 0;
  // Checks one part between slashes per turn. For "a/" the first part is "a", then start is 2, the
  // end of the text, and the empty rest is refused; "a/b" ends at its last part with null.
  while (true) {
    size_t slash = path.find('/', start);
    std::string_view part = path.substr(start, slash == std::string_view::npos ? slash : slash - start);
    if (part.empty()) return "it has an empty part";
    if (part == "..") return "it contains '..'";
    if (part == ".") return "it has a '.' part";
    if (slash == std::string_view::npos) return nullptr;
    start = slash + 1;
  }
}

// True for a resource path; otherwise logs why it was refused.
bool CheckPath(std::string_view path) {
  const char* problem = PathProblem(path);
  if (!problem) return true;
  Log::Error(Cat("AssetLoader: refused resource path '", path, "': ", problem,
                 "; resource paths are relative to the assets root and use '/'"));
  return false;
}

bool HasExtension(std::string_view path) {
  size_t slash = path.rfind('/');
  size_t dot = path.rfind('.');
  size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
  // The dot must come after the first character of the last part. "v1.2/readme" has its dot in a
  // folder and ".hidden" starts with one, so neither counts as having an extension.
  return dot != std::string_view::npos && dot > nameStart;
}

bool IsFile(const fs::path& p) {
  std::error_code ec;
  // The error_code overload does not throw; a file that cannot be queried reads as absent.
  return fs::is_regular_file(p, ec);
}

// Resolution of a path already checked.
std::optional<std::string> ResolveChecked(const std::string& path, AssetKind kind) {
  fs::path base = fs::path(AssetLoader::Root()) / path;
  // A name with an extension is tried exactly as given, whatever the kind. If there is no such
  // file the search goes on, so "level.1" can still find "level.1.json".
  if (HasExtension(path) && IsFile(base)) return base.string();
  // The order of the extensions decides between files of the same name: for text, "a.json" wins
  // over "a.txt".
  for (const std::string& ext : AssetLoader::Extensions(kind)) {
    fs::path candidate = base;
    candidate += ext;
    if (IsFile(candidate)) return candidate.string();
  }
  return std::nullopt;
}

std::string Tried(AssetKind kind) {
  std::string list;
  for (const std::string& ext : AssetLoader::Extensions(kind)) list += (list.empty() ? "" : " ") + ext;
  return list;
}

void ReportMissing(const std::string& path, AssetKind kind) {
  Log::Warning(Cat("AssetLoader: no ", to_string(kind), " asset '", path, "' under '",
                   AssetLoader::Root(), "' (tried ", Tried(kind), ")"));
}

Result<std::string> ReadFile(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::error_code ec;
  auto size = fs::file_size(file, ec);
  // Checked before the buffer is made, because file_size returns a huge value when it fails.
  if (!in || ec) return Error{Cat("cannot open '", file, "'")};
  std::string data(static_cast<size_t>(size), '\0');
  in.read(data.data(), static_cast<std::streamsize>(data.size()));
  if (static_cast<size_t>(in.gcount()) != data.size()) return Error{Cat("cannot read '", file, "'")};
  return data;
}

// The cached asset for `path`, or a new one made from `content` and cached.
std::shared_ptr<const TextAsset> CacheText(const std::string& path, std::string content) {
  auto& cache = State().cache;
  auto it = cache.find(path);
  // A synchronous load may have cached this path while an asynchronous one was still reading. The
  // first asset is kept and the new content dropped, so both callers share one object.
  if (it != cache.end()) return it->second;
  auto asset = std::make_shared<const TextAsset>(path, std::move(content));
  cache.emplace(path, asset);
  return asset;
}

// Marks the entry for removal and frees its file and buffer. A null asset means failure. The
// callback waits until Pump has gone through the queue.
void Finish(PendingRead& read, std::shared_ptr<const TextAsset> asset) {
  AssetRequestAccess::Finish(*read.request, std::move(asset));
  read.finished = true;
  read.file.close();
  read.data.clear();
}

// Opens the file of a request on its first Pump; finishes it at once when no reading is needed.
void Start(PendingRead& read) {
  read.started = true;
  const std::string& path = read.request->path();
  if (!CheckPath(path)) return Finish(read, nullptr);
  auto& cache = State().cache;
  // A cached asset completes the request without using any of the budget.
  if (auto it = cache.find(path); it != cache.end()) return Finish(read, it->second);
  auto file = ResolveChecked(path, AssetKind::Text);
  if (!file) {
    ReportMissing(path, AssetKind::Text);
    return Finish(read, nullptr);
  }
  std::error_code ec;
  auto size = fs::file_size(*file, ec);
  read.file.open(*file, std::ios::binary);
  if (ec || !read.file) {
    Log::Error(Cat("AssetLoader: cannot open '", *file, "' for text asset '", path, "'"));
    return Finish(read, nullptr);
  }
  // The size is fixed here; Advance reads up to it and treats an earlier end of file as an error.
  read.size = static_cast<size_t>(size);
  read.data.reserve(read.size);
}

// Reads at most `budget` bytes of a started request, completing it when all is read.
void Advance(PendingRead& read, size_t& budget) {
  if (!read.started) Start(read);
  if (read.finished) return;
  // With the default budget, a 3 MiB file at the head of the queue takes three Pumps: progress is
  // set to 1/3, then 2/3, and the third completes it.
  size_t chunk = std::min(read.size - read.data.size(), budget);
  // Pump calls in only with budget left, so a chunk of zero means an empty file. That file
  // completes below, before the progress division could divide by zero.
  if (chunk > 0) {
    size_t old = read.data.size();
    read.data.resize(old + chunk);
    read.file.read(read.data.data() + old, static_cast<std::streamsize>(chunk));
    if (static_cast<size_t>(read.file.gcount()) != chunk) {
      Log::Error(Cat("AssetLoader: text asset '", read.request->path(),
                     "' ended early while loading; was the file changed?"));
      return Finish(read, nullptr);
    }
    budget -= chunk;
  }
  if (read.data.size() == read.size)
    return Finish(read, CacheText(read.request->path(), std::move(read.data)));
  AssetRequestAccess::SetProgress(*read.request, static_cast<float>(read.data.size()) / static_cast<float>(read.size));
}

}  // namespace

const char* to_string(AssetKind kind) {
  switch (kind) {
    case AssetKind::Text: return "text";
    case AssetKind::Sprite: return "sprite";
    case AssetKind::Audio: return "audio";
  }
  return "?";
}

// [SECTION] Root and resolution

void AssetLoader::SetRoot(const std::string& dir) {
  auto& s = State();
  s.root = dir;
  // The keys leave out the root, so entries kept from the old root would answer for files of the
  // new one.
  s.cache.clear();
}

std::string AssetLoader::Root() {
  auto& s = State();
  // The environment is read once and the result kept. An empty IQ_ASSETS counts as unset and falls
  // back to the built-in folder.
  if (!s.root) {
    const char* env = std::getenv("IQ_ASSETS");
    s.root = env && *env ? std::string(env) : std::string(IQ_ASSETS_DIR);
  }
  return *s.root;
}

// The lists are static, so the returned reference stays valid. Their order is the search order.
const std::vector<std::string>& AssetLoader::Extensions(AssetKind kind) {
  static const std::vector<std::string> text{".json", ".txt", ".md", ".script"};
  static const std::vector<std::string> sprite{".svg", ".png"};
  static const std::vector<std::string> audio{".ogg", ".wav", ".mp3"};
  switch (kind) {
    case AssetKind::Sprite: return sprite;
    case AssetKind::Audio: return audio;
    case AssetKind::Text: break;
  }
  return text;
}

bool AssetLoader::IsValidPath(std::string_view path) { return PathProblem(path) == nullptr; }

std::optional<std::string> AssetLoader::Resolve(const std::string& path, AssetKind kind) {
  // A malformed path is logged, but a missing file is not: the caller gets nullopt and decides
  // whether it matters.
  if (!CheckPath(path)) return std::nullopt;
  return ResolveChecked(path, kind);
}

// [SECTION] Synchronous loads

std::shared_ptr<const TextAsset> AssetLoader::LoadText(const std::string& path) {
  if (!CheckPath(path)) return nullptr;
  auto& cache = State().cache;
  // A hit skips the disk, so a changed file is seen only after its entry is unloaded or the cache
  // is cleared.
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  auto file = ResolveChecked(path, AssetKind::Text);
  if (!file) {
    ReportMissing(path, AssetKind::Text);
    return nullptr;
  }
  auto content = ReadFile(*file);
  if (!content) {
    Log::Error(Cat("AssetLoader: text asset '", path, "': ", content.error()));
    return nullptr;
  }
  return CacheText(path, std::move(*content));
}

// Reads the disk on each call, since only text is cached. Failures go back in the Result for the
// caller to report.
Result<std::vector<std::uint8_t>> AssetLoader::LoadBytes(const std::string& path, AssetKind kind) {
  if (!CheckPath(path)) return Error{Cat("malformed resource path '", path, "'")};
  auto file = ResolveChecked(path, kind);
  if (!file)
    return Error{Cat("no ", to_string(kind), " asset '", path, "' (tried ", Tried(kind), ")")};
  auto content = ReadFile(*file);
  if (!content) return Error{content.error()};
  return std::vector<std::uint8_t>(content->begin(), content->end());
}

// [SECTION] Asynchronous loads

std::shared_ptr<AssetRequest> AssetLoader::LoadTextAsync(const std::string& path,
                                                         AssetRequest::Callback onCompleted) {
  // The path is not checked or opened yet. A bad path fails during a Pump and reaches the callback
  // as a null asset, like any other failed load.
  auto request = AssetRequestAccess::Make(path);
  if (onCompleted) request->OnCompleted(std::move(onCompleted));
  PendingRead read;
  // The queue shares ownership, so the load completes even if the caller drops the returned
  // request.
  read.request = request;
  State().pending.push_back(std::move(read));
  return request;
}

void AssetLoader::Pump() {
  auto& s = State();
  if (s.pumping) {
    Log::Warning("AssetLoader: Pump called from a completion callback; the engine pumps once per frame");
    return;
  }
  s.pumping = true;
  // Only the requests queued before this call: callbacks below may queue more, for the next frame.
  size_t count = s.pending.size();
  size_t budget = s.budget;
  // The oldest requests go first and share one budget. Once it is spent the rest wait for the next
  // Pump, even those whose asset is already cached.
  for (size_t i = 0; i < count && budget > 0; ++i) Advance(s.pending[i], budget);

  // Finished requests are copied out and their entries erased before any callback runs. Callbacks
  // can then queue new loads without disturbing this pass, and the shared pointers keep the
  // requests alive.
  std::vector<std::shared_ptr<AssetRequest>> done;
  for (size_t i = 0; i < count; ++i)
    if (s.pending[i].finished) done.push_back(s.pending[i].request);
  std::erase_if(s.pending, [](const PendingRead& r) { return r.finished; });
  s.pumping = false;

  // A callback that throws is logged; the other completions of this frame still run.
  for (const auto& request : done) {
    auto callback = AssetRequestAccess::TakeCallback(*request);
    if (!callback) continue;
    try {
      callback(*request);
    } catch (const std::exception& e) {
      Log::Error(Cat("AssetLoader: the completion of '", request->path(), "' threw: ", e.what()));
    } catch (...) {
      Log::Error(Cat("AssetLoader: the completion of '", request->path(), "' threw an unknown exception"));
    }
  }
}

// At least one byte, because with a budget of zero the loop in Pump would not advance any request.
void AssetLoader::SetPumpBudget(size_t bytes) { State().budget = std::max<size_t>(bytes, 1); }

size_t AssetLoader::PendingRequests() { return State().pending.size(); }

// [SECTION] Listing and cache

std::vector<std::string> AssetLoader::ListFiles(const std::string& folder, AssetKind kind) {
  // An empty folder means the whole root, although an empty path is refused elsewhere.
  if (!folder.empty() && !CheckPath(folder)) return {};
  const fs::path root = Root();
  const fs::path dir = folder.empty() ? root : root / folder;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    Log::Warning(Cat("AssetLoader: no asset folder '", folder, "' under '", root.string(), "'"));
    return {};
  }
  const auto& extensions = Extensions(kind);
  // The set sorts the names and merges duplicates: "a.json" and "a.txt" are both listed once, as
  // "a".
  std::set<std::string> found;
  fs::recursive_directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec);
  // An error ends the walk without throwing; the names found so far are still returned, after a
  // warning.
  for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    const fs::path& p = it->path();
    // Hidden files and folders (editor and VCS droppings) are never content.
    if (p.filename().string().starts_with('.')) {
      // Skipping the entry alone would still descend into a hidden folder.
      if (it->is_directory(ec)) it.disable_recursion_pending();
      continue;
    }
    if (!it->is_regular_file(ec)) continue;
    std::string ext = p.extension().string();
    // The comparison is case-sensitive, so "a.JSON" is not listed.
    if (std::find(extensions.begin(), extensions.end(), ext) == extensions.end()) continue;
    // With the root "assets", "assets/ui/Main.json" becomes "ui/Main.json" and, without its
    // five-character extension, "ui/Main", which the loads accept.
    std::string rel = p.lexically_relative(root).generic_string();
    rel.erase(rel.size() - ext.size());
    // A file whose name could not be asked for (a ':' or backslash in it) is not listed.
    if (IsValidPath(rel)) found.insert(std::move(rel));
  }
  if (ec)
    Log::Warning(Cat("AssetLoader: listing '", folder, "' stopped early: ", ec.message()));
  return {found.begin(), found.end()};
}

// Drops only the loader's reference; assets that callers still hold stay valid.
void AssetLoader::Unload(const std::string& path) { State().cache.erase(path); }

void AssetLoader::ClearCache() { State().cache.clear(); }

void AssetLoader::ResetForTests() {
  auto& s = State();
  // The next call of Root reads the environment again.
  s.root.reset();
  s.cache.clear();
  // Requests still queued are dropped without running their callbacks.
  s.pending.clear();
  s.budget = kDefaultPumpBudget;
  s.pumping = false;
}

}  // namespace platform
