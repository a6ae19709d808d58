/*
 * Construction fills only the app id; the common fields still need CopyCommonInfo.
 */
#include "net/records/Net_WeChatLogin.h"

#include "config/AppSetting.h"
#include "config/DDebug.h"
#include "config/GL_ConstData.h"

Net_WeChatLogin::Net_WeChatLogin() : wxAppId(GL_ConstData::WeChatAppId) {}
