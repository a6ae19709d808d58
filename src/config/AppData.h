#pragma once
// The document asset paths of the build, filled once at boot from "AppDataConfig".
// The notice form reads NoticeAssetPath; the agreement form the other three.

#include <string>

struct AppData {
  // The resource path of the settings asset.
  static constexpr const char* kAssetPath = "AppDataConfig";

  static inline std::string NoticeAssetPath;
  static inline std::string UserAgreement;
  static inline std::string PrivacyAgreement;
  static inline std::string WithdrawRule;

  // Loads "AppDataConfig" into the fields; a missing or malformed asset throws BuildError.
  static void Init();
};
