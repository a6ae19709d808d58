#pragma once
// A build asset (settings asset or data table) that is missing or malformed. Boot cannot go on
// without it, so this is the one exception the game throws: main reports it and exits non-zero.

#include <stdexcept>
#include <string>

class BuildError : public std::runtime_error {
public:
  explicit BuildError(const std::string& message) : std::runtime_error(message) {}
};
