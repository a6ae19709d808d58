#pragma once
// The settings asset "AppDataConfig": the text assets of the documents the game shows.
// The defaults are what a newly made asset holds.

#include <string>

#include "platform/base/JsonFields.h"

struct AppDataConfig {
  std::string noticeAssetPath = "Idiom/Notice";
  std::string userAgreementAssetPath = "Idiom/UserAgreement";
  std::string privacyAgreementAssetPath = "Idiom/PrivacyAgreement";
  std::string withdrawRuleAssetPath = "Idiom/WithdrawRule";

  IQ_JSON_FIELDS(AppDataConfig, noticeAssetPath, userAgreementAssetPath, privacyAgreementAssetPath,
                 withdrawRuleAssetPath)
};
