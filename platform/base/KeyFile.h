#pragma once
// Key files: a secret a program makes on its first start and must find again on every later one
// (the wrapping keys shared by SDK and server, the server's user-secret key). New ones are written
// whole through AtomicFile, readable by their owner only.
//
// At start, a missing key file is made. One that is empty or does not read:
//  - when nothing made with the key holds data yet (the caller names those files: a database, a
//    save), it is moved aside (an empty one removed) and a new one is made, with a warning;
//  - otherwise start stops with an error that says what to do, because a silent new key would
//    orphan that data.
// Key text is wiped from memory once read.

#include <functional>
#include <string>
#include <vector>

#include "platform/base/Result.h"

namespace platform {

struct KeyFile {
  struct Spec {
    std::string path;
    std::string what = "key file";        // how messages name it: "user secret key file"
    std::vector<std::string> madeWithIt;  // files made with the key; one holding data puts the key in use
  };
  enum class Outcome { Loaded, Made, Replaced };

  // `read` takes a file's text and keeps the key (its error says what is wrong with the text);
  // `make` gives the text of a new key file. Errors name the file, never its contents.
  static Result<Outcome> LoadOrCreate(const Spec& spec, const std::function<Result<void>(const std::string&)>& read,
                                      const std::function<Result<std::string>()>& make);
};

}  // namespace platform
