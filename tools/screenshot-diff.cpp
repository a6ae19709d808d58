// Compares screenshots of the same steps taken two ways (the headless canvas and a real window):
//   screenshot-diff EXPECTED ACTUAL            two PNG files, or two folders of them
//   screenshot-diff --marked-dir DIR A B       also writes DIR/NAME for each picture that differs
// Every PNG of EXPECTED must have its namesake in ACTUAL. Exit code: 0 when every pair is inside
// the tolerance, 1 when one is not, 2 when a picture is missing or unreadable.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/ImageDiff.h"

namespace fs = std::filesystem;
using platform::ImageDiff;

int main(int argc, char** argv) {
  std::string expected, actual, markedDir;
  platform::ImageTolerance tolerance;
  CLI::App app{"Compares screenshots within a tolerance"};
  app.add_option("expected", expected, "The reference picture, or a folder of them")->required();
  app.add_option("actual", actual, "The picture to check, or a folder holding the same names")->required();
  app.add_option("--threshold", tolerance.threshold, "Channel difference (0-255) still counted as equal")
      ->check(CLI::Range(0, 255));
  app.add_option("--max-differing", tolerance.maxDifferingFraction, "Fraction of pixels that may differ by more")
      ->check(CLI::Range(0.0, 1.0));
  app.add_option("--max-mean", tolerance.maxMean, "Largest mean channel difference")->check(CLI::Range(0.0, 255.0));
  app.add_option("--marked-dir", markedDir, "Write a picture marking the differing pixels here");
  CLI11_PARSE(app, argc, argv);

  std::vector<std::pair<fs::path, fs::path>> pairs;
  std::error_code ec;
  if (fs::is_directory(expected, ec)) {
    for (const auto& entry : fs::directory_iterator(expected, ec))
      if (entry.path().extension() == ".png") pairs.emplace_back(entry.path(), fs::path(actual) / entry.path().filename());
    std::sort(pairs.begin(), pairs.end());
    if (pairs.empty()) {
      std::fprintf(stderr, "screenshot-diff: no PNG in %s\n", expected.c_str());
      return 2;
    }
  } else {
    pairs.emplace_back(expected, actual);
  }
  if (!markedDir.empty()) fs::create_directories(markedDir, ec);

  int worst = 0;
  for (const auto& [a, b] : pairs) {
    auto diff = ImageDiff::CompareFiles(a.string(), b.string(), tolerance.threshold);
    if (!diff) {
      std::fprintf(stderr, "%s: %s\n", a.filename().c_str(), diff.error().c_str());
      worst = 2;
      continue;
    }
    const bool ok = ImageDiff::Within(*diff, tolerance);
    std::printf("%s: %s%s\n", a.filename().c_str(), ImageDiff::Describe(*diff).c_str(), ok ? "" : " -- too different");
    if (ok) continue;
    worst = std::max(worst, 1);
    if (!markedDir.empty() && diff->sameSize) {
      fs::path out = fs::path(markedDir) / a.filename();
      if (auto saved = ImageDiff::SaveMarked(*diff, out.string()); !saved)
        std::fprintf(stderr, "%s\n", saved.error().c_str());
      else
        std::printf("  marked: %s\n", out.c_str());
    }
  }
  return worst;
}
