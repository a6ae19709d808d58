#include "support/TestDatabase.h"

#include <libpq-fe.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <random>

namespace iqtest {

namespace {

// Runs one statement on a connection of its own; "" on success, else the error.
std::string Execute(const std::string& url, const std::string& sql) {
  PGconn* conn = PQconnectdb(url.c_str());
  std::string why;
  if (PQstatus(conn) != CONNECTION_OK) {
    why = PQerrorMessage(conn);
  } else {
    PQsetNoticeProcessor(conn, [](void*, const char*) {}, nullptr);  // "drop cascades to ..."
    PGresult* r = PQexec(conn, sql.c_str());
    if (PQresultStatus(r) != PGRES_COMMAND_OK) why = PQresultErrorMessage(r);
    PQclear(r);
  }
  PQfinish(conn);
  return why;
}

}  // namespace

bool WantsPostgres() {
  const char* backend = std::getenv("IQ_TEST_BACKEND");
  return backend && std::string(backend) == "postgresql";
}

std::string PostgresUrl() {
  const char* url = std::getenv("IQ_TEST_POSTGRES");
  return url ? url : "";
}

PostgresSchema::PostgresSchema() {
  const std::string base = PostgresUrl();
  if (base.empty()) {
    _why = kNoPostgres;
    return;
  }
  static std::atomic<int> counter{0};
  std::random_device random;
  _name = "t" + std::to_string(getpid()) + "_" + std::to_string(++counter) + "_" + std::to_string(random() % 100000);
  _why = Execute(base, "CREATE SCHEMA " + _name);
  if (!_why.empty()) return;
  // libpq passes `options` to the server: every connection of this URL works in the schema.
  _url = base + (base.find('?') == std::string::npos ? "?" : "&") + "options=-csearch_path%3D" + _name;
}

PostgresSchema::~PostgresSchema() {
  if (_url.empty()) return;
  Execute(PostgresUrl(), "DROP SCHEMA " + _name + " CASCADE");
}

}  // namespace iqtest
