#pragma once
// STAND-IN for the engine's device and product information until platform/ has it: what GL_SDK
// answers without the native SDK. Move these into the engine layer (a system-info service) and
// point GL_SDK at it.

#include <string>

struct EngineInfo {
  // A stable identifier of this machine (32 hex digits).
  static std::string DeviceUniqueIdentifier();
  // The product name shown to the player.
  static std::string ProductName();
  // The company name shown in the agreement.
  static std::string CompanyName();
};
