// STAND-IN: see EngineInfo.h.
#include "sdk/detail/EngineInfo.h"

#include <unistd.h>

#include <fstream>
#include <iterator>

#include "platform/base/Digest.h"

std::string EngineInfo::DeviceUniqueIdentifier() {
  // The machine id is private to this computer; only its digest leaves it.
  std::string id;
  for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
    std::ifstream in(path);
    if (in) id.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!id.empty()) break;
  }
  if (id.empty()) {
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) == 0) id = host;
  }
  return platform::Digest::Md5Hex("idiom-quiz device " + id, false);
}

std::string EngineInfo::ProductName() { return "成语答题"; }

std::string EngineInfo::CompanyName() { return "Idiom Quiz Studio"; }
