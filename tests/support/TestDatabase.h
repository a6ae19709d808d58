#pragma once
// The databases the server's tests run on. SQLite needs nothing but a scratch folder; PostgreSQL
// needs a running server, which scripts/with-postgres starts for a command (CI runs the whole
// suite through it) and names in IQ_TEST_POSTGRES. Each test then gets a schema of its own in
// that database, so tests run side by side without seeing each other's players.
//
// A test program registered a second time with IQ_TEST_BACKEND=postgresql (tests/CMakeLists.txt)
// runs its servers on PostgreSQL; without IQ_TEST_POSTGRES those tests skip with kNoPostgres.

#include <string>

namespace iqtest {

inline constexpr const char* kNoPostgres =
    "PostgreSQL is not available: run the tests through scripts/with-postgres, which starts one and sets "
    "IQ_TEST_POSTGRES";

// True when IQ_TEST_BACKEND asks for PostgreSQL.
bool WantsPostgres();
// The tests' PostgreSQL database (IQ_TEST_POSTGRES); "" when there is none.
std::string PostgresUrl();

// A fresh schema in the tests' PostgreSQL database, dropped with everything in it when this goes
// (after the storage that uses it).
class PostgresSchema {
public:
  PostgresSchema();
  ~PostgresSchema();
  PostgresSchema(const PostgresSchema&) = delete;
  PostgresSchema& operator=(const PostgresSchema&) = delete;

  // False when there is no database or the schema could not be made (Why says which).
  bool ok() const { return !_url.empty(); }
  // The database URL whose connections work in this schema.
  const std::string& Url() const { return _url; }
  const std::string& Why() const { return _why; }

private:
  std::string _name;
  std::string _url;
  std::string _why;
};

}  // namespace iqtest
