/*
 * Checks what ReadTableRows keeps and what it reports when table text is damaged. It fills a table
 * and a list of findings, and the tests compare the findings as described text. Damage inside a
 * row still returns true with one finding per fault; text that is not a complete object of rows
 * returns false.
 */
#include "tables/TableReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tables/TableAnswerInfoData.h"
#include "tables/TableTextData.h"

namespace tabletest {
namespace {

// Keeps the order of the findings, so comparing the whole list also catches an extra, missing or
// reordered one.
std::vector<std::string> Describe(const std::vector<TableFinding>& findings) {
  std::vector<std::string> lines;
  for (const TableFinding& f : findings) lines.push_back(TableFindings::Describe(f));
  return lines;
}

TEST(TableReaderTest, EachKindOfDamagedRowIsNamedByRowAndMemberAndTheRestIsRead) {
  struct Case {
    const char* damage;
    std::string rows;  // the members of the table object after a good row 1
    std::string finding;
  };
  // One byte past the limit: 4096 + 1 gives the 4097 in the expected finding. That text spells out
  // both numbers, so changing kMaxString means changing it too.
  const std::string huge(table_reader_detail::kMaxString + 1, 'x');
  const Case cases[] = {
      {"wrong type", R"("2":{"ID":2,"Select1":7})", "row 2, member Select1: 7 where a string belongs"},
      {"null", R"("2":{"ID":2,"Type":null})", "row 2, member Type: null where a whole number in range belongs"},
      {"list element", R"("2":{"ID":2,"CorrectAnswer":[1,"2"]})",
       R"(row 2, member CorrectAnswer[1]: a string "2" where a whole number in range belongs)"},
      {"missing id", R"("2":{"Type":1})", "row 2, member ID: missing"},
      {"another id", R"("2":{"ID":3})", "row 2, member ID: 3, not the row's key"},
      {"id of the wrong type", R"("2":{"ID":"2"})", R"(row 2, member ID: a string "2" where a whole number in range belongs)"},
      {"row not an object", R"("2":[1,2])", "row 2: a list of 2 items where a row object belongs"},
      {"key not a number", R"("two":{"ID":2})", "row two: the row key is not a whole number; the row is left out"},
      {"repeated key", R"("1":{"ID":1,"TitleText":"again"})", "row 1: a second row with this key; the first one is kept"},
      {"string over the limit", R"("2":{"ID":2,"Audio":")" + huge + R"("})",
       "row 2, member Audio: a string of 4097 bytes, longer than the limit of 4096; refused"},
      {"hostile key", R"("\u001b[31m":{"ID":2})",
       R"(row "\u001b[31m": the row key is not a whole number; the row is left out)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damage);
    TableAnswerInfoData::Dictionary table;
    std::vector<TableFinding> findings;
    // The good row 1 always comes first. In the repeated key case the text holds "1" twice, with
    // titles "first" and "again", and the lookup below must still find "first".
    const std::string text = R"({"1":{"ID":1,"TitleText":"first"},)" + c.rows + "}";
    ASSERT_TRUE(ReadTableRows(text, table, findings));
    EXPECT_EQ(Describe(findings), std::vector<std::string>{c.finding});
    // Ends the test if row 1 is gone, because the next line dereferences the pointer.
    ASSERT_NE(table.Find(1), nullptr);
    EXPECT_EQ(table.Find(1)->TitleText, "first");
  }
}

TEST(TableReaderTest, TextKeyedRowsAreCheckedAgainstTheirTextIds) {
  TableTextData::Dictionary table;
  std::vector<TableFinding> findings;
  ASSERT_TRUE(ReadTableRows(R"({"a.b":{"ID":"a.b","CN":"好"},"c":{"ID":"d"},"e":{"CN":"x"}})", table, findings));
  // The extra parentheses keep the macro from splitting its arguments at the comma inside the
  // braces.
  EXPECT_EQ(Describe(findings), (std::vector<std::string>{R"(row c, member ID: a string "d", not the row's key)",
                                                          "row e, member ID: missing"}));
  // A wrong or missing ID is reported but does not drop the row: "a.b", "c" and "e" all count.
  EXPECT_EQ(table.size(), 3u);
}

TEST(TableReaderTest, TextThatIsNotOneObjectOfRowsIsAnError) {
  // In order: a list at the top level, a bare string, an object cut off after its first key, and
  // no text at all.
  for (const char* text : {"[{\"ID\":1}]", "\"rows\"", "{\"1\":", ""}) {
    TableAnswerInfoData::Dictionary table;
    std::vector<TableFinding> findings;
    EXPECT_FALSE(ReadTableRows(text, table, findings)) << text;
  }
}

}  // namespace
}  // namespace tabletest
