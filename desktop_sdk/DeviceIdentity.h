#pragma once
// The desktop's stand-in for the phone's device identity: a device id made once and kept, the
// time of the first run (the "installation"), and the permissions the player granted, all in
// "device.json" in the SDK's folder under the data folder. A lost or broken file means a new
// device: the broken one is kept beside it for a person to look at.

#include <cstdint>
#include <string>

namespace desktop_sdk {

class DeviceIdentity {
public:
  // The identity kept in `folder`, or a new one (written there) when there is none. `nowMs` is
  // the installation time of a new one, milliseconds since 1970.
  static DeviceIdentity LoadOrCreate(const std::string& folder, std::int64_t nowMs);

  // "desk-" and 32 hexadecimal digits.
  const std::string& DeviceId() const { return _deviceId; }
  // Milliseconds since 1970 as decimal text, like the phone's first-install time.
  const std::string& InstallTime() const { return _installTime; }
  // True when this run made the identity.
  bool IsNew() const { return _isNew; }

  bool CalendarPermission() const { return _calendarPermission; }
  // Grants or revokes the calendar permission, and keeps it.
  void SetCalendarPermission(bool granted);

  const std::string& FilePath() const { return _path; }

private:
  // Writes the file whole or not at all; false (logged) when it cannot.
  bool Save() const;

  std::string _path;
  std::string _deviceId;
  std::string _installTime;
  bool _calendarPermission = false;
  bool _isNew = false;
};

}  // namespace desktop_sdk
