/*
 * Copies the four document paths of the settings asset into static fields; a failed load throws
 * first, leaving the fields as they were.
 */
#include "config/AppData.h"

#include "config/AppDataConfig.h"
#include "config/BuildError.h"
#include "platform/SettingsAsset.h"

void AppData::Init() {
  platform::Result<AppDataConfig> config = platform::LoadSettingsAsset<AppDataConfig>(kAssetPath);
  if (!config) throw BuildError(config.error());
  NoticeAssetPath = config->noticeAssetPath;
  UserAgreement = config->userAgreementAssetPath;
  PrivacyAgreement = config->privacyAgreementAssetPath;
  WithdrawRule = config->withdrawRuleAssetPath;
}
