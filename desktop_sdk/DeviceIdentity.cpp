/*
 * Loads one small JSON record from a folder, or makes a new one and writes it there. A usable file
 * is returned at once without a write; a missing or rejected one leads to a fresh id, the given
 * time as install time, and a first save. After that the file is rewritten only when the calendar
 * permission changes.
 */
#include "desktop_sdk/DeviceIdentity.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "protocol/wrap/Crypto.h"
#include "protocol/wrap/WrapProtocol.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/Digest.h"
#include "platform/base/Json.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"

namespace desktop_sdk {

namespace {

struct DeviceRecord {
  std::string deviceId;
  std::string installTime;
  bool calendarPermission = false;
  IQ_JSON_FIELDS(DeviceRecord, deviceId, installTime, calendarPermission)
};

// Sixteen bytes become 32 hexadecimal digits, so the id is 5 + 32 = 37 characters long. That
// length has to stay within kMaxDeviceSize, or LoadOrCreate would reject its own id on the next
// run.
std::string NewDeviceId() {
  std::uint8_t bytes[16];
  if (!protocol::Crypto::RandomBytes(bytes, sizeof bytes)) {
    // No secure source: any unique-enough value will do for an id that is not a secret.
    std::string seed = platform::Cat(::getpid(), ' ', std::chrono::steady_clock::now().time_since_epoch().count());
    auto digest = platform::Digest::Sha256(seed);
    // A SHA-256 digest has 32 bytes; the first 16 fill the buffer.
    std::memcpy(bytes, digest.data(), sizeof bytes);
  }
  return "desk-" + platform::Digest::Hex(bytes, sizeof bytes);
}

}  // namespace

DeviceIdentity DeviceIdentity::LoadOrCreate(const std::string& folder, std::int64_t nowMs) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  DeviceIdentity id;
  id._path = platform::Paths::Join(folder, "device.json");
  if (std::ifstream in{id._path, std::ios::binary}) {
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    DeviceRecord record;
    // Readable JSON is not enough: an empty or over-long id also counts as broken, while the other
    // two fields are taken as they are.
    if (platform::Json::Read(text, record) && !record.deviceId.empty() &&
        record.deviceId.size() <= protocol::WrapProtocol::kMaxDeviceSize) {
      id._deviceId = record.deviceId;
      id._installTime = record.installTime;
      id._calendarPermission = record.calendarPermission;
      return id;
    }
    const std::string aside = id._path + ".broken";
    // Moved before Save() below writes to the same path, which would otherwise replace the broken
    // content.
    std::rename(id._path.c_str(), aside.c_str());
    platform::Log::Error(platform::Cat("desktop SDK: the device file ", id._path, " is broken; kept as ", aside,
                                       ", and this is a new device now"));
  }
  id._deviceId = NewDeviceId();
  id._installTime = std::to_string(nowMs);
  id._isNew = true;
  // A failed save is logged by Save() and the new identity is still returned, so this run goes on
  // with it.
  if (id.Save()) platform::Log::Info(platform::Cat("desktop SDK: new device ", id._deviceId, " (", id._path, ")"));
  return id;
}

void DeviceIdentity::SetCalendarPermission(bool granted) {
  // An unchanged value costs no disk write.
  if (_calendarPermission == granted) return;
  _calendarPermission = granted;
  Save();
}

bool DeviceIdentity::Save() const {
  std::string text = platform::Json::Write(DeviceRecord{_deviceId, _installTime, _calendarPermission}) + "\n";
  // Whole or not at all: a crash mid-write leaves the old file, never half of one.
  platform::Result<void> written = platform::AtomicFile::Write(_path, text);
  if (written) return true;
  platform::Log::Error(platform::Cat("desktop SDK: cannot write the device file (", written.error(),
                                     "); the next run will be another device"));
  return false;
}

}  // namespace desktop_sdk
