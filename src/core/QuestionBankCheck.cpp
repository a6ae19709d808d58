/*
 * Walks the build profiles, finds the answer table each one plays and gathers faults and totals
 * into one report. Profiles that play the same table share one loaded bank: its rows are checked
 * against the idiom and poem tables when it is first loaded, while the media pass runs again for
 * each profile, because the folder differs. The per-table summaries come last, when every bank
 * knows all the profiles that play it. Faults are collected rather than thrown, so one bad row or
 * file does not hide the next.
 */
#include "core/QuestionBankCheck.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <set>

#include "config/EBuildApp.h"
#include "platform/AssetLoader.h"
#include "platform/base/Json.h"
#include "platform/base/Log.h"
#include "platform/base/Utf8.h"
#include "platform/audio/AudioClip.h"
#include "platform/render/Texture.h"
#include "tables/DataModule.h"
#include "tables/DataModuleManager.h"
#include "tables/JsonPath.h"

using platform::AssetKind;
using platform::AssetLoader;
using platform::Cat;
namespace fs = std::filesystem;

namespace {

// Values from the content are shown short and escaped.
std::string Excerpt(std::string_view text) { return platform::Json::Excerpt(text); }

// The build profiles are the EBuildApp members after None.
constexpr int kFirstProfile = static_cast<int>(EBuildApp::Pelvane);
// Run walks every value between the two bounds, so a profile added after this one is checked only
// once the bound is moved.
constexpr int kLastProfile = static_cast<int>(EBuildApp::Oplinde);
// More missing files than this in one profile folder are counted, not listed.
constexpr int kListedPerFolder = 8;

// One answer table as loaded, with the names of the profiles that play it; the names serve only
// the summary line.
struct Bank {
  std::string asset;  // "Json/TableAnswerInfo_Pelvane"
  TableAnswerInfoData::Dictionary rows;
  std::vector<std::string> profiles;
};

class BankChecker {
public:
  QuestionBankCheck::Report report;

  void Run() {
    const DataModuleManager& m = DataModuleManager::instance();
    for (int value = kFirstProfile; value <= kLastProfile; ++value) {
      const std::string profile = to_string(static_cast<EBuildApp>(value));
      const TableBuildAppData* app = m.TableBuildAppData_Dictionary().Find(value);
      if (!app) {
        Broken("TableBuildApp", Cat("profile ", profile, " has no row, so its media folder is unknown"));
        continue;
      }
      const std::string own = Cat(JsonPath::JSON_PATH, "TableAnswerInfo_", profile);
      // Resolve only asks whether the profile has a table of its own; without one the profile
      // shares the default bank.
      Bank* bank = Load(AssetLoader::Resolve(own, AssetKind::Text) ? own : Cat(JsonPath::JSON_PATH, "TableAnswerInfo"));
      if (!bank) continue;
      bank->profiles.push_back(profile);
      Media(*bank, profile, app->ProductEnName);
    }
    for (const auto& bank : _banks) Summarize(*bank);
  }

private:
  // The index into kinds is the question's Type for 1 to 3, and 0 for any other value. Rows
  // without exactly one valid answer are left out of first and second, so those two can add up to
  // less than the row count.
  struct Counts {
    int kinds[4] = {0, 0, 0, 0};  // other, explanation, picture, poem
    int first = 0, second = 0;
  };

  void Broken(const std::string& where, const std::string& what) { report.broken.push_back(where + ": " + what); }

  // [SECTION] Tables

  Bank* Load(const std::string& asset) {
    // A bank already loaded is returned as it is, which keeps its rule faults from being reported
    // once per profile.
    for (auto& bank : _banks)
      if (bank->asset == asset) return bank.get();
    auto text = AssetLoader::LoadText(asset);
    auto bank = std::make_unique<Bank>();
    bank->asset = asset;
    if (!text) {
      Broken(asset, "the answer table is missing");
      return nullptr;
    }
    // Read as the game reads it, so its bad rows are named with every other table's.
    auto read = datamodule_detail::ReadTable<TableAnswerInfoData::Dictionary>(asset, text->text());
    AssetLoader::Unload(asset);  // read once; a cached copy would only hold memory
    if (!read) {
      Broken(asset, Cat("the answer table does not parse: ", read.error()));
      return nullptr;
    }
    bank->rows = std::move(*read.value());
    _counts[asset] = Rules(*bank);
    _banks.push_back(std::move(bank));
    return _banks.back().get();
  }

  Counts Rules(const Bank& bank) {
    const DataModuleManager& m = DataModuleManager::instance();
    const auto& idioms = m.TableIdiomInfoData_Dictionary();
    const auto& poems = m.TableAncientPoetryData_Dictionary();
    static const std::regex poemRef(R"(([0-9]+)-([1-4]))");
    std::map<std::string, int> prompts, pairs;
    Counts counts;
    for (size_t i = 0; i < bank.rows.size(); ++i) {
      const TableAnswerInfoData& q = bank.rows.RowAt(i);
      // Rows count from 1, as ids do: the row at index 0 must have ID 1.
      const int row = static_cast<int>(i) + 1;
      const std::string at = Cat(bank.asset, "[", q.ID, "]");
      if (q.ID != row)
        Broken(at, Cat("stands in row ", row, ": its voice-over is downloaded for row ", row, " but played for id ", q.ID));
      const bool oneAnswer = q.CorrectAnswer.size() == 1 && (q.CorrectAnswer[0] == 1 || q.CorrectAnswer[0] == 2);
      if (!oneAnswer) Broken(at, "CorrectAnswer must hold exactly one of 1 and 2");
      else ++(q.CorrectAnswer[0] == 1 ? counts.first : counts.second);
      if (q.Select1.empty() || q.Select2.empty() || q.Select1 == q.Select2) Broken(at, "the two choices must differ");
      if (q.Audio.empty()) Broken(at, "has no voice-over (its Audio tag is empty, so nothing is downloaded)");
      // Left empty when the answer itself is invalid. The comparisons below also test oneAnswer,
      // so such a row is not blamed a second time for a wrong choice.
      const std::string right = oneAnswer ? (q.CorrectAnswer[0] == 1 ? q.Select1 : q.Select2) : std::string();

      std::smatch match;
      // An explanation question always needs an idiom row; a picture question needs one only when
      // its TitleText is filled in.
      if (q.Type == 1 || (q.Type == 2 && !q.TitleText.empty())) {
        // At most eight digits are accepted, so the largest value, 99999999, fits an int and
        // std::stoi cannot throw. Any other text skips the lookup and is reported as a missing
        // row.
        bool digits = !q.TitleText.empty() && q.TitleText.size() < 9 &&
                      q.TitleText.find_first_not_of("0123456789") == std::string::npos;
        const TableIdiomInfoData* idiom = digits ? idioms.Find(std::stoi(q.TitleText)) : nullptr;
        if (!idiom) Broken(at, Cat("idiom row ", Excerpt(q.TitleText), " is missing"));
        else if (oneAnswer && idiom->Text != right)
          Broken(at, Cat("the right choice ", Excerpt(right), " is not idiom ", idiom->ID, " ", Excerpt(idiom->Text)));
        else if (q.Type == 1 && idiom->Explain.find(idiom->Text) != std::string::npos)
          Broken(at, Cat("the explanation of idiom ", idiom->ID, " names it"));
      }
      if (q.Type == 1) {
        ++counts.kinds[1];
      } else if (q.Type == 2) {
        ++counts.kinds[2];
        if (q.Picture.empty()) Broken(at, "a picture question needs a Picture");
      } else if (q.Type == 3) {
        ++counts.kinds[3];
        const TableAncientPoetryData* poem = nullptr;
        if (std::regex_match(q.TitleText, match, poemRef) && match[1].length() < 9)
          poem = poems.Find(std::stoi(match[1].str()));
        if (!poem) {
          Broken(at, Cat("poem line ", Excerpt(q.TitleText), " names no poem row"));
        } else if (oneAnswer) {
          // The pattern admits only 1 to 4 as the line number, so the index stays within 0 to 3;
          // "12-3" picks lines[2], TheThird.
          const std::string* lines[] = {&poem->TheFirst, &poem->TheSecond, &poem->TheThird, &poem->TheFourth};
          const std::string& line = *lines[std::stoi(match[2].str()) - 1];
          const std::string& wrong = q.CorrectAnswer[0] == 1 ? q.Select2 : q.Select1;
          // Lengths are compared in decoded characters, since a UTF-8 byte count would differ for
          // lines of equal length that mix one-byte and three-byte characters. The size and empty
          // tests must stay ahead of back(), which is undefined on an empty string.
          const std::u32string shown = platform::Utf8::Decode(line), other = platform::Utf8::Decode(wrong);
          if (line != right) {
            Broken(at, Cat("the right choice ", Excerpt(right), " is not line ", match[2].str(), " ", Excerpt(line)));
          } else if (other.size() != shown.size() || other.empty() || other.back() != shown.back()) {
            // The blank shows how long the line is and its last character.
            Broken(at, Cat("the wrong line ", Excerpt(wrong), " must have the length and the last character of ",
                           Excerpt(line)));
          }
        }
      } else {
        ++counts.kinds[0];
        Broken(at, Cat("unknown question type ", q.Type, " (the game would show only its two choices)"));
      }

      // The Type prefix keeps kinds apart, so a poem and an explanation with equal text do not
      // clash. Picture questions are told apart by their picture, the others by their TitleText.
      const std::string prompt = Cat(q.Type, "|", q.Type == 2 ? q.Picture : q.TitleText);
      // Sorting the two choices makes their order irrelevant: "A" then "B" and "B" then "A" both
      // give "1|A|B" for type 1.
      const std::string pair = Cat(q.Type, "|", std::min(q.Select1, q.Select2), "|", std::max(q.Select1, q.Select2));
      // emplace leaves an existing entry alone, so the message names the first question that used
      // the key. A row gets at most one repeat message, the prompt being tried before the choices.
      if (auto [it, added] = prompts.emplace(prompt, q.ID); !added)
        Broken(at, Cat("repeats question ", it->second, " (the same prompt)"));
      else if (auto [it2, added2] = pairs.emplace(pair, q.ID); !added2)
        Broken(at, Cat("repeats question ", it2->second, " (the same two choices)"));
    }
    return counts;
  }

  void Summarize(const Bank& bank) {
    const Counts& c = _counts[bank.asset];
    std::string played;
    for (const auto& p : bank.profiles) played += (played.empty() ? "" : ", ") + p;
    std::string kinds = Cat(c.kinds[1], " explanation, ", c.kinds[2], " picture, ", c.kinds[3], " poem");
    if (c.kinds[0]) kinds += Cat(", ", c.kinds[0], " of unknown kind");
    report.summary.push_back(Cat("questions ", bank.asset, " (", played, "): ", bank.rows.size(), " (", kinds,
                                 "); the right answer is first ", c.first, " times, second ", c.second, " times"));
  }

  // [SECTION] Media

  void Media(const Bank& bank, const std::string& profile, const std::string& folderName) {
    const fs::path folder = fs::path(AssetLoader::Root()) / "media" / folderName;
    const std::string shown = "media/" + folderName;
    int pictures = 0, voices = 0, missing = 0, listed = 0;
    // Counts a good file under its kind, or reports why it is bad. The listed counter keeps rising
    // past the limit, which gives the closing line its number: with 11 bad files, 8 are named and
    // 3 are only counted.
    auto check = [&](const fs::path& file, bool image, const std::string& at) {
      std::string problem = Problem(file, image);
      if (problem.empty()) {
        ++(image ? pictures : voices);
        return;
      }
      ++missing;
      if (listed++ < kListedPerFolder)
        Broken(at, Cat(image ? "picture '" : "voice-over '", shown, "/", fs::relative(file, folder).generic_string(), "' ",
                       problem));
    };
    for (size_t i = 0; i < bank.rows.size(); ++i) {
      const TableAnswerInfoData& q = bank.rows.RowAt(i);
      const std::string at = Cat(bank.asset, "[", q.ID, "] for ", profile);
      // Any row that names a picture is checked, whatever its type. Empty names are passed over
      // here because Rules already reports the ones a question needs.
      if (!q.Picture.empty()) check(folder / "Picture" / (q.Picture + ".png"), true, at);
      // The number in the file name is the row, not the ID: tag "A" in the seventh row gives
      // LevelAudioA7.mp3.
      if (!q.Audio.empty()) check(folder / "Audio" / Cat("LevelAudio", q.Audio, i + 1, ".mp3"), false, at);
    }
    if (listed > kListedPerFolder)
      Broken(shown, Cat(listed - kListedPerFolder, " more missing or broken files are not listed"));
    report.summary.push_back(Cat("media ", shown, " (", profile, "): ", pictures, " pictures and ", voices,
                                 " voice-overs load", missing ? Cat(", ", missing, " BROKEN") : std::string()));
  }

  // Why `file` cannot be shown or played, or "" when it can; decoded once per real file.
  std::string Problem(const fs::path& file, bool image) {
    std::error_code ec;
    // canonical resolves symbolic links, so folders that link to the same file lead to one cache
    // entry. With the error code it reports a missing file instead of throwing.
    const fs::path real = fs::canonical(file, ec);
    if (ec) return "is missing";
    // The new entry starts as an empty string, which already means no problem; only a failed
    // decode overwrites it.
    auto [it, added] = _decoded.try_emplace(real.string());
    if (!added) return it->second;
    if (image) {
      auto texture = platform::Texture::Load(real.string());
      if (!texture) it->second = "does not load: " + texture.error();
    } else {
      auto clip = platform::AudioClip::TryLoadFile(real.string());
      if (!clip) it->second = "does not play: " + clip.error();
      else if (clip.value()->Length() <= 0) it->second = "is silent";
    }
    return it->second;
  }

  // Held by pointer because Load hands out Bank addresses, which must stay valid when the vector
  // grows.
  std::vector<std::unique_ptr<Bank>> _banks;
  // Keyed by asset name and filled by Load before the bank is stored, so Summarize finds an entry
  // for each bank.
  std::map<std::string, Counts> _counts;
  std::map<std::string, std::string> _decoded;  // real path -> problem ("" when fine)
};

}  // namespace

QuestionBankCheck::Report QuestionBankCheck::Run() {
  BankChecker checker;
  checker.Run();
  return checker.report;
}
