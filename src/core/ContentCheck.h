#pragma once
// The content check behind `idiom-quiz --check-assets`: loads every settings asset, table and
// template the build ships and follows every cross-reference between them. It prints one
// summary line per kind and names each broken reference.

#include <string>
#include <vector>

class ContentCheck {
public:
  struct Report {
    std::vector<std::string> summary;  // one line per kind
    std::vector<std::string> broken;   // one line per broken reference
    bool ok() const { return broken.empty(); }
  };
  // Runs every check against the current assets root.
  static Report Run();
};
