#pragma once
// Reads a data table row by row so that damaged content is named instead of passing for default
// values: a member of the wrong type, a row without its ID (or with another one than its key), a
// row that is not an object, a key that is not a whole number, a repeated key, and any string
// longer than kMaxString (refused: no cell of ours comes near it, and a huge one only costs memory
// and floods logs). Each finding names the row and the member; values appear only as short
// escaped excerpts. The rows are read as leniently as before: what is wrong keeps its default.
//
// Findings of every table read so far are kept (TableFindings) for `--check-assets`; a boot logs one
// error line per table that has any.

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Json.h"
#include "platform/base/JsonIssues.h"
#include "platform/base/OrderedTable.h"
#include "platform/base/Result.h"

struct TableFinding {
  std::string row;     // the row key (excerpted when it is not plain)
  std::string member;  // "Select1", "CorrectAnswer[0]"; empty for the row itself
  std::string what;    // "a number 5 where a string belongs"
};

struct TableFindings {
  // Keeps the findings of the table at `path` (replacing earlier ones) and, when there are any,
  // logs one error line naming the table, how many there are and the first one.
  static void Record(const std::string& path, std::vector<TableFinding> findings);
  // Every table with findings, by path.
  static const std::map<std::string, std::vector<TableFinding>>& All();
  // One line for a finding: "row 12, member Select1: a number 5 where a string belongs".
  static std::string Describe(const TableFinding& finding);
  // Forgets every finding (tests; registered with SingletonRegistry).
  static void ResetForTests();
};

namespace table_reader_detail {

// Strings in a table cell are at most this long (bytes).
constexpr size_t kMaxString = 4096;

// The row key as a finding shows it.
std::string RowName(std::string_view key);
// A finding from an issue met while reading row `key`.
TableFinding FindingOf(std::string_view key, const platform::JsonIssues::Issue& issue);
// The error for a table whose text is JSON but not an object.
platform::Error NotAnObject(const platform::JsonReader& root);

}  // namespace table_reader_detail

// Reads the rows of `text` into `table` (cleared first) and appends what was wrong with them to
// `findings`. Errors: the text is not JSON, or not one object of rows.
template <class Key, class Row>
platform::Result<void> ReadTableRows(std::string_view text, platform::OrderedTable<Key, Row>& table,
                                     std::vector<TableFinding>& findings) {
  namespace detail = table_reader_detail;
  table.Clear();
  platform::JsonIssues issues(detail::kMaxString);
  std::optional<platform::Error> notObject;
  platform::Result<void> parsed = platform::Json::Visit(text, [&](const platform::JsonReader& root) {
    if (root.Type() != platform::JsonType::Object) {
      notObject = detail::NotAnObject(root);
      return;
    }
    root.ForEachMember([&](std::string_view name, const platform::JsonReader& value) {
      const size_t first = issues.size();
      issues.EnterMember(name);
      Key key{};
      if (!platform::json_detail::ParseKey(name, key)) {
        issues.Note("the row key is not a whole number; the row is left out");
      } else if (value.Type() != platform::JsonType::Object) {
        issues.WrongType(value, "a row object");
      } else {
        Row row{};
        platform::JsonCodec<Row>::Read(value, row);
        std::optional<platform::JsonReader> id = value.FindMember("ID");
        bool idReported = false;
        for (size_t i = first; i < issues.size(); ++i)
          idReported = idReported || detail::FindingOf(name, issues.List()[i]).member == "ID";
        if (!id) {
          issues.EnterMember("ID");
          issues.Note("missing");
          issues.Leave();
        } else if (!idReported && !(row.ID == key)) {
          issues.EnterMember("ID");
          issues.Note(platform::JsonIssues::Describe(*id) + ", not the row's key");
          issues.Leave();
        }
        if (!table.Add(std::move(key), std::move(row)))
          issues.Note("a second row with this key; the first one is kept");
      }
      issues.Leave();
      for (size_t i = first; i < issues.size(); ++i) findings.push_back(detail::FindingOf(name, issues.List()[i]));
    });
  });
  if (!parsed) return parsed;
  if (notObject) return *notObject;
  return {};
}
