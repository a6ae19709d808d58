/*
 * Runs the question bank checker on a small set of tables and media files under an asset root of
 * its own. SetUp builds a set without faults; a test then reads the summary, or spoils something
 * and looks in the report for the line that names it. Four profile folders are links to folder A,
 * so a change in A shows up in several of them.
 */
#include "core/QuestionBankCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "core/CoreFixture.h"
#include "platform/base/Log.h"
#include "support/ScratchDir.h"
#include "tables/TableAssets.h"

namespace fs = std::filesystem;

namespace {

// Three questions, one of each kind, played by every profile but Faldine, whose own table has
// the poem line only. Profile folders: A (Pelvane) holds the files, B, D, E and F are links to it
// (they play the same table), C (Faldine) has its own voice-over.
const char* kDefaultTable = R"({
  "1": {"ID": 1, "Type": 1, "TitleText": "1", "Select1": "画蛇添足", "Select2": "画龙点睛", "CorrectAnswer": [1], "Picture": "", "Audio": "q"},
  "2": {"ID": 2, "Type": 2, "TitleText": "2", "Select1": "狡兔三窟", "Select2": "守株待兔", "CorrectAnswer": [2], "Picture": "tu", "Audio": "q"},
  "3": {"ID": 3, "Type": 3, "TitleText": "1-4", "Select1": "低头思故乡", "Select2": "低头念故乡", "CorrectAnswer": [1], "Picture": "", "Audio": "q"}
})";
// The same poem question with its choices swapped, so the answer moves to 2. As the only row, it
// leaves folder C with one voice-over and no picture.
const char* kPoetryTable = R"({
  "1": {"ID": 1, "Type": 3, "TitleText": "1-4", "Select1": "低头念故乡", "Select2": "低头思故乡", "CorrectAnswer": [2], "Picture": "", "Audio": "p"}
})";

class QuestionBankCheckTest : public coretest::CoreFixture {
protected:
  void SetUp() override {
    CoreFixture::SetUp();
    // Builds one JSON object with rows 1 to 6 whose product names run from A to F; id 3, for
    // example, gives 'A' + 2 = C. A comma precedes each row but the first.
    std::string apps = "{";
    for (int id = 1; id <= 6; ++id)
      apps += platform::Cat(id > 1 ? "," : "", "\"", id, "\":{\"ID\":", id, ",\"ProductEnName\":\"", char('A' + id - 1), "\"}");
    apps += "}";
    _assets = std::make_unique<tabletest::TableAssets>(std::map<std::string, std::string>{
        {"TableBuildApp", apps},
        {"TableIdiomInfo", R"({"1":{"ID":1,"Text":"画蛇添足"},"2":{"ID":2,"Text":"守株待兔"},"3":{"ID":3,"Text":"画龙点睛"}})"},
        {"TableAncientPoetry", R"({"1":{"ID":1,"Name":"静夜思","TheFirst":"床前明月光","TheSecond":"疑是地上霜",)"
                               R"("TheThird":"举头望明月","TheFourth":"低头思故乡"}})"},
        {"TableAnswerInfo", kDefaultTable},
        {"TableAnswerInfo_Pelvane", kDefaultTable},
        {"TableAnswerInfo_Faldine", kPoetryTable}});
    // Real files from the shipped media stand for a picture and a voice-over.
    const fs::path shipped = fs::path(IQ_ASSETS_DIR) / "media" / "IdiomScholar";
    const fs::path media = fs::path(_assets->Root()) / "media";
    fs::create_directories(media / "A" / "Picture");
    fs::create_directories(media / "A" / "Audio");
    fs::create_directories(media / "C" / "Audio");
    fs::copy_file(shipped / "Picture" / "shou_zhu_dai_tu.png", media / "A" / "Picture" / "tu.png");
    // A voice-over is named LevelAudio, then the Audio column, then the question's ID: q and 2
    // give LevelAudioq2.mp3. One shipped recording serves for all three; canonical() follows links
    // to the real file.
    for (const char* name : {"LevelAudioq1.mp3", "LevelAudioq2.mp3", "LevelAudioq3.mp3"})
      fs::copy_file(fs::canonical(shipped / "Audio" / "LevelAudioq1.mp3"), media / "A" / "Audio" / name);
    fs::copy_file(media / "A" / "Audio" / "LevelAudioq3.mp3", media / "C" / "Audio" / "LevelAudiop1.mp3");
    // The target A is relative to the link's own folder, so it resolves to media/A wherever the
    // root lies.
    for (const char* link : {"B", "D", "E", "F"}) fs::create_directory_symlink("A", media / link);
  }
  void TearDown() override {
    _assets.reset();
    CoreFixture::TearDown();
  }

  QuestionBankCheck::Report Run() {
    platform::Log::Capture quiet;
    return QuestionBankCheck::Run();
  }
  static std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& l : lines) all += l + "\n";
    return all;
  }

public:  // the fault cases below reach the fixture's files
  // Public because the spoil functions get a QuestionBankCheckTest&: a derived test may not use
  // protected members through a reference to its base.
  fs::path Media(const std::string& rel) const { return fs::path(_assets->Root()) / "media" / rel; }
  std::unique_ptr<tabletest::TableAssets> _assets;
};

TEST_F(QuestionBankCheckTest, ASharedBankPassesThroughEveryProfileFolderAndPrintsTheBalance) {
  QuestionBankCheck::Report r = Run();
  EXPECT_TRUE(r.broken.empty()) << Joined(r.broken);
  const std::string summary = Joined(r.summary);
  // The right answers are 1, 2 and 1, hence first 2 times and second 1 time. The two profiles with
  // a table of their own are not in this list.
  EXPECT_NE(summary.find("questions Json/TableAnswerInfo (Quorret, Hemvoll, Trevask, Oplinde): 3 (1 explanation, "
                         "1 picture, 1 poem); the right answer is first 2 times, second 1 times"),
            std::string::npos)
      << summary;
  EXPECT_NE(summary.find("media media/D (Hemvoll): 1 pictures and 3 voice-overs load"), std::string::npos) << summary;
  EXPECT_NE(summary.find("media media/C (Faldine): 0 pictures and 1 voice-overs load"), std::string::npos) << summary;
}

TEST_F(QuestionBankCheckTest, NamesEachFaultOfATableOrItsMedia) {
  struct Case {
    const char* name;
    std::function<void(QuestionBankCheckTest&)> spoil;
    const char* expected;  // part of a broken line
  };
  // Changes the first match of from in a copy of kDefaultTable and writes it as the shared table;
  // the table of folder A's profile stays as it was. The text must occur exactly, spaces included,
  // or find returns npos and replace throws.
  auto rewrite = [](const char* from, const char* to) {
    return [=](QuestionBankCheckTest& t) {
      std::string table = kDefaultTable;
      table.replace(table.find(from), std::string(from).size(), to);
      t._assets->Write("TableAnswerInfo", table);
    };
  };
  // Swapping the choices of row 1 leaves CorrectAnswer at 1, which then points at idiom 3. The
  // poem case matches up to the closing brace on the next line, because row 1 has the same ending
  // as row 3 but is followed by a comma. 低头思故里 has the right 5 characters and fails on the last
  // one.
  const Case cases[] = {
      {"missing picture", [](QuestionBankCheckTest& t) { fs::remove(t.Media("A/Picture/tu.png")); },
       "picture 'media/B/Picture/tu.png' is missing"},
      {"voice-over that is not audio",
       [](QuestionBankCheckTest& t) { ScratchDir::Write(t.Media("A/Audio/LevelAudioq2.mp3").string(), "not mp3"); },
       "voice-over 'media/B/Audio/LevelAudioq2.mp3' does not play"},
      {"picture that is not an image",
       [](QuestionBankCheckTest& t) { ScratchDir::Write(t.Media("A/Picture/tu.png").string(), "not png"); },
       "picture 'media/A/Picture/tu.png' does not load"},
      {"broken profile link", [](QuestionBankCheckTest& t) { fs::remove(t.Media("E")); },
       "voice-over 'media/E/Audio/LevelAudioq1.mp3' is missing"},
      {"answer outside 1 and 2", rewrite("\"CorrectAnswer\": [2]", "\"CorrectAnswer\": [3]"), "exactly one of 1 and 2"},
      {"wrong right choice", rewrite("\"Select1\": \"画蛇添足\", \"Select2\": \"画龙点睛\"",
                                     "\"Select1\": \"画龙点睛\", \"Select2\": \"画蛇添足\""),
       R"(TableAnswerInfo[1]: the right choice "画龙点睛" is not idiom 1 "画蛇添足")"},
      {"wrong poem line", rewrite("\"CorrectAnswer\": [1], \"Picture\": \"\", \"Audio\": \"q\"}\n}",
                                  "\"CorrectAnswer\": [2], \"Picture\": \"\", \"Audio\": \"q\"}\n}"),
       R"(the right choice "低头念故乡" is not line 4 "低头思故乡")"},
      {"wrong line that the blank gives away", rewrite("\"Select2\": \"低头念故乡\"", "\"Select2\": \"低头思故里\""),
       R"(the wrong line "低头思故里" must have the length and the last character of "低头思故乡")"},
      {"explanation naming its idiom",
       [](QuestionBankCheckTest& t) {
         t._assets->Write("TableIdiomInfo", R"({"1":{"ID":1,"Text":"画蛇添足","Explain":"画蛇添足，多此一举。"},)"
                                            R"("2":{"ID":2,"Text":"守株待兔"},"3":{"ID":3,"Text":"画龙点睛"}})");
       },
       "the explanation of idiom 1 names it"},
      {"id out of its row", rewrite("\"3\": {\"ID\": 3", "\"3\": {\"ID\": 7"), "stands in row 3"},
      {"unknown kind", rewrite("\"Type\": 3", "\"Type\": 7"), "unknown question type 7"},
      {"no voice-over", rewrite("\"Picture\": \"tu\", \"Audio\": \"q\"", "\"Picture\": \"tu\", \"Audio\": \"\""),
       "TableAnswerInfo[2]: has no voice-over"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Rebuilds tables and folders so that one case's damage does not reach the next; gtest itself
    // runs SetUp and TearDown only once around the whole test.
    TearDown();
    SetUp();
    c.spoil(*this);
    QuestionBankCheck::Report r = Run();
    EXPECT_NE(Joined(r.broken).find(c.expected), std::string::npos) << Joined(r.broken);
  }
}

TEST_F(QuestionBankCheckTest, ARepeatedQuestionIsNamedWithTheOneItRepeats) {
  // Row 4 asks row 1 again with its choices swapped; row 5 shows row 2's picture again; row 6 asks
  // another idiom with the same two choices as row 1.
  std::string table = kDefaultTable;
  // The last } closes the table. The new rows take its place, start with a comma, and end in }} to
  // close row 6 and the table again.
  table.replace(table.rfind('}'), 1,
                R"(, "4": {"ID": 4, "Type": 1, "TitleText": "1", "Select1": "画龙点睛", "Select2": "画蛇添足", )"
                R"("CorrectAnswer": [2], "Picture": "", "Audio": "q"})"
                R"(, "5": {"ID": 5, "Type": 2, "TitleText": "2", "Select1": "守株待兔", "Select2": "坐井观天", )"
                R"("CorrectAnswer": [1], "Picture": "tu", "Audio": "q"})"
                R"(, "6": {"ID": 6, "Type": 1, "TitleText": "3", "Select1": "画龙点睛", "Select2": "画蛇添足", )"
                R"("CorrectAnswer": [1], "Picture": "", "Audio": "q"}})");
  _assets->Write("TableAnswerInfo", table);
  // Questions 4 to 6 need voice-overs too, or missing files would add to the broken lines.
  fs::copy_file(Media("A/Audio/LevelAudioq1.mp3"), Media("A/Audio/LevelAudioq4.mp3"));
  fs::copy_file(Media("A/Audio/LevelAudioq1.mp3"), Media("A/Audio/LevelAudioq5.mp3"));
  fs::copy_file(Media("A/Audio/LevelAudioq1.mp3"), Media("A/Audio/LevelAudioq6.mp3"));
  QuestionBankCheck::Report r = Run();
  const std::string broken = Joined(r.broken);
  EXPECT_NE(broken.find("TableAnswerInfo[4]: repeats question 1 (the same prompt)"), std::string::npos) << broken;
  EXPECT_NE(broken.find("TableAnswerInfo[5]: repeats question 2 (the same prompt)"), std::string::npos) << broken;
  EXPECT_NE(broken.find("TableAnswerInfo[6]: repeats question 1 (the same two choices)"), std::string::npos) << broken;
  // Row 4 also has row 1's two choices, and row 6 shares them with row 4 as well, yet each repeat
  // is reported once.
  EXPECT_EQ(r.broken.size(), 3u) << broken;
}

}  // namespace
