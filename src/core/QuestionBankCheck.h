#pragma once
// The question-bank part of `idiom-quiz --check-assets`: every build profile's answer table (its
// own, else the default one) and the media its players download, under the assets root's
// "media/<ProductEnName>/" folder (what the embedded server serves at /media/).
//
// A table is checked once however many profiles play it: every right answer is choice 1 or 2,
// the choices differ, the idiom and poem rows a question names exist and hold its right choice (an
// explanation does not name its idiom; a wrong poem line keeps the length and last character the
// blank shows), no question repeats another
// (the same kind with the same prompt, or with the same two choices), and row n has the id n (the
// voice-over is downloaded by row number and played by id). For every profile, each question's
// picture (Picture/<Picture>.png) and voice-over (Audio/LevelAudio<Audio><n>.mp3) must exist and
// decode; a file reached through several profile folders is decoded once. The summary gives each
// table's kinds and how often the right answer is the first or the second choice.

#include <string>
#include <vector>

class QuestionBankCheck {
public:
  struct Report {
    std::vector<std::string> summary;
    std::vector<std::string> broken;
  };
  // Runs over the tables already loaded by DataModuleManager and the profile tables on disk.
  static Report Run();
};
