/*
 * Keeps the problems found in data tables, keyed by table path, and words them for the log.
 * ReadTableRows turns issues into findings through the helpers at the end; Record then takes a
 * table's whole list, replaces the earlier one and logs a single summary line.
 */
#include "tables/TableReader.h"

#include "core/SingletonRegistry.h"
#include "platform/base/JsonReader.h"
#include "platform/base/Cat.h"
#include "platform/base/Log.h"

using platform::Cat;

namespace {

std::map<std::string, std::vector<TableFinding>>& Findings() {
  static std::map<std::string, std::vector<TableFinding>> findings;
  return findings;
}

}  // namespace

void TableFindings::Record(const std::string& path, std::vector<TableFinding> findings) {
  // Tests start each case from nothing; the registry forgets its list at every reset.
  SingletonRegistry::Add(&TableFindings::ResetForTests);
  // A table that now reads without findings loses its old entry, so All() holds just tables with
  // problems.
  if (findings.empty()) {
    Findings().erase(path);
    return;
  }
  size_t rows = 0;
  const std::string* last = nullptr;
  for (const TableFinding& f : findings) {
    // Counts changes of row name, which relies on findings of one row standing together: rows 12,
    // 12, 15 give 3 problems in 2 rows.
    if (!last || *last != f.row) ++rows;
    last = &f.row;
  }
  // One line per table: the rest is for `--check-assets`, which lists every finding.
  platform::Log::Error(Cat("~~~DataModule: data table '", path, "' has ", findings.size(),
                           findings.size() == 1 ? " problem" : " problems", " in ", rows, rows == 1 ? " row" : " rows",
                           ", the first: ", Describe(findings.front()),
                           ". Those members keep their defaults; idiom-quiz --check-assets lists them all"));
  // The move comes last because the log line above still reads the list.
  Findings()[path] = std::move(findings);
}

const std::map<std::string, std::vector<TableFinding>>& TableFindings::All() { return Findings(); }

std::string TableFindings::Describe(const TableFinding& f) {
  return Cat("row ", f.row, f.member.empty() ? "" : ", member " + f.member, ": ", f.what);
}

void TableFindings::ResetForTests() { Findings().clear(); }

namespace table_reader_detail {

// Keys that are empty, longer than 40 bytes or hold other characters are shown as an excerpt,
// which keeps log lines short and readable.
std::string RowName(std::string_view key) {
  bool plain = !key.empty() && key.size() <= 40;
  for (char c : key) {
    const bool ok = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' ||
                    c == '-' || c == '.';
    plain = plain && ok;
  }
  return plain ? std::string(key) : platform::Json::Excerpt(key);
}

// Cutting by the raw key's length works even if the key has dots: "12.Select1" with key "12" drops
// three characters and leaves "Select1".
TableFinding FindingOf(std::string_view key, const platform::JsonIssues::Issue& issue) {
  // The issue's path starts with the raw key: "<key>.<member>", or the key alone for the row.
  std::string member = issue.where.size() > key.size() ? issue.where.substr(key.size() + 1) : std::string();
  return {RowName(key), std::move(member), issue.what};
}

platform::Error NotAnObject(const platform::JsonReader& root) {
  return platform::Error{
      Cat("a table is one JSON object of rows, not ", platform::JsonIssues::Describe(root))};
}

}  // namespace table_reader_detail
