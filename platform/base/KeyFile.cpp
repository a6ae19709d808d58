/*
 * Loads a key file, or makes one when that cannot orphan existing data. LoadOrCreate reads the
 * file and passes its text to the caller's `read`; a missing file leads straight to makeNew. A
 * blank or rejected file is replaced only after the dependents are found to hold no content and
 * the old file is out of the way. Whatever text ends up in use has gone through `read`, so the
 * caller's key matches the returned outcome.
 */
#include "platform/base/KeyFile.h"

#include <openssl/crypto.h>

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/base/AtomicFile.h"
#include "platform/base/Cat.h"
#include "platform/base/Log.h"

namespace platform {

namespace {

// Text that held a key is wiped when it goes.
struct WipedText {
  std::string text;
  // OPENSSL_cleanse is used because a plain memset on memory about to be freed may be optimized
  // away.
  ~WipedText() { OPENSSL_cleanse(text.data(), text.size()); }
};

enum class ReadState { Read, Missing, Failed };

ReadState ReadWhole(const std::string& path, std::string& out, std::string& reason) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    const int err = errno;
    // Only ENOENT counts as missing. Any other open error, such as denied permission, must stop
    // the start, or a key that exists but cannot be opened would be treated as absent.
    if (err == ENOENT) return ReadState::Missing;
    reason = std::strerror(err);
    return ReadState::Failed;
  }
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) {
    reason = "read error";
    return ReadState::Failed;
  }
  return ReadState::Read;
}

// Quotes and joins the paths for a message: three paths give 'a', 'b' and 'c'.
std::string List(const std::vector<std::string>& paths) {
  std::string out;
  for (size_t i = 0; i < paths.size(); ++i) out += Cat(i == 0 ? "" : i + 1 == paths.size() ? " and " : ", ", "'", paths[i], "'");
  return out;
}

}  // namespace

Result<KeyFile::Outcome> KeyFile::LoadOrCreate(const Spec& spec,
                                               const std::function<Result<void>(const std::string&)>& read,
                                               const std::function<Result<std::string>()>& make) {
  const std::string named = Cat(spec.what, " '", spec.path, "'");
  // A new file, or the one another process made a moment before us.
  auto makeNew = [&](Outcome made) -> Result<Outcome> {
    auto text = make();
    if (!text) return Error{Cat(named, " cannot be made: ", text.error())};
    WipedText fresh{std::move(text.value())};
    auto created = AtomicFile::Create(spec.path, fresh.text);
    if (!created) return Error{created.error()};
    // False means another process's file got there first. Its text replaces ours, so both
    // processes use the key on disk; the swap leaves our unused text in `theirs`, which wipes it.
    if (!*created) {
      WipedText theirs;
      std::string reason;
      if (ReadWhole(spec.path, theirs.text, reason) != ReadState::Read)
        return Error{Cat(named, " cannot be read: ", reason.empty() ? "it went away" : reason)};
      fresh.text.swap(theirs.text);
    }
    if (auto r = read(fresh.text); !r) return Error{Cat(named, " ", r.error())};
    return made;
  };

  WipedText file;
  std::string reason;
  switch (ReadWhole(spec.path, file.text, reason)) {
    case ReadState::Missing: return makeNew(Outcome::Made);
    case ReadState::Failed: return Error{Cat(named, " cannot be read: ", reason)};
    case ReadState::Read: break;
  }
  std::string problem;
  if (file.text.find_first_not_of(" \t\r\n") == std::string::npos) {
    problem = "is empty";
  } else if (auto r = read(file.text); !r) {
    problem = Cat("does not read (", r.error(), ")");
  } else {
    return Outcome::Loaded;
  }

  // This check comes before any change to the key file, so the error return leaves it in place.
  std::vector<std::string> inUse;
  for (const std::string& dependent : spec.madeWithIt)
    if (AtomicFile::HasContent(dependent)) inUse.push_back(dependent);
  if (!inUse.empty()) {
    return Error{Cat(named, " ", problem, ", and ", List(inUse), " ", inUse.size() == 1 ? "was" : "were",
                     " made with the key it held. Restore the key file from a backup; or, to start over without "
                     "that data, move the key file and ",
                     List(inUse), " aside")};
  }
  std::string kept;
  // A file holding just a newline is reported as empty too, but has bytes, so it is moved aside
  // rather than removed.
  if (file.text.empty()) {
    ::unlink(spec.path.c_str());
  } else {
    auto aside = AtomicFile::MoveAside(spec.path, "broken");
    if (!aside) return Error{Cat(named, " ", problem, ", and ", aside.error())};
    kept = Cat("; kept it as '", aside.value(), "'");
  }
  Log::Warning(Cat(named, " ", problem, " and nothing was made with it yet: made a new one", kept));
  return makeNew(Outcome::Replaced);
}

}  // namespace platform
