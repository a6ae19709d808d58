#pragma once
// Opens the storage a `--db` setting names: a postgresql:// (or postgres://) URL for PostgreSQL,
// anything else as the path of a SQLite file.

#include <memory>
#include <string>
#include <string_view>

#include "platform/base/Result.h"
#include "server/Storage.h"

namespace iq_server {

// True for a postgresql:// or postgres:// URL.
bool IsDatabaseUrl(std::string_view db);

// The storage `db` names, opened and migrated; `connections` is the size of its connection pool.
platform::Result<std::unique_ptr<Storage>> OpenStorage(const std::string& db, int connections);

}  // namespace iq_server
