/*
 * Chooses the database backend from the form of the setting alone and returns it as a plain
 * Storage.
 */
#include "server/OpenStorage.h"

#include "server/PostgresStorage.h"
#include "server/SqliteStorage.h"

namespace iq_server {

bool IsDatabaseUrl(std::string_view db) {
  return db.rfind("postgresql://", 0) == 0 || db.rfind("postgres://", 0) == 0;
}

platform::Result<std::unique_ptr<Storage>> OpenStorage(const std::string& db, int connections) {
  if (IsDatabaseUrl(db)) {
    auto opened = PostgresStorage::Open(db, connections);
    // The error is wrapped anew because the two Results hold different pointer types.
    if (!opened) return platform::Error{opened.error()};
    return std::unique_ptr<Storage>(std::move(opened.value()));
  }
  auto opened = SqliteStorage::Open(db, connections);
  if (!opened) return platform::Error{opened.error()};
  return std::unique_ptr<Storage>(std::move(opened.value()));
}

}  // namespace iq_server
