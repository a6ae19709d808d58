/*
 * Fills a request's common fields through the hooks, so the record needs no direct link to the
 * game root or the player model.
 */
#include "net/records/Net_RequesetCommon.h"

#include "net/NetHooks.h"

void Net_RequesetCommon::CopyCommonInfo() {
  if (const Net_RequesetCommon* info = NetHooks::commonInfo ? NetHooks::commonInfo() : nullptr) {
    cityId = info->cityId;
    provinceId = info->provinceId;
    deSecret = info->deSecret;
    channel = info->channel;
    pkgName = info->pkgName;
    vn = info->vn;
    vc = info->vc;
    installTime = info->installTime;
    shuSecret = info->shuSecret;
    planId = info->planId;
    abTest = info->abTest;
  }
  // Outside the branch above, so the secret is filled even while there is no common information.
  userSecret = NetHooks::userSecret ? NetHooks::userSecret() : std::string();
}
