/*
 * Fills the shared fields of a request through NetHooks, so building one does not depend on the
 * game root directly.
 */
#include "net/MakeRequest.h"

#include "config/GL_ConstData.h"
#include "net/NetHooks.h"

void CopyCommonInfo(Net_RequesetCommon& request) {
  // Covers both an unset hook and one returning null.
  if (const Net_RequesetCommon* info = NetHooks::commonInfo ? NetHooks::commonInfo() : nullptr) {
    request.cityId = info->cityId;
    request.provinceId = info->provinceId;
    request.deSecret = info->deSecret;
    request.channel = info->channel;
    request.pkgName = info->pkgName;
    request.vn = info->vn;
    request.vc = info->vc;
    request.installTime = info->installTime;
    request.shuSecret = info->shuSecret;
    request.planId = info->planId;
    request.abTest = info->abTest;
  }
  // Assigned even when the common information is missing.
  request.userSecret = NetHooks::userSecret ? NetHooks::userSecret() : std::string();
}

void FillGameDefaults(Net_WeChatLogin& request) { request.wxAppId = GL_ConstData::WeChatAppId; }
