#include "net/records/Net_WeChatLogin.h"

#include "net/detail/GameConfig.h"

Net_WeChatLogin::Net_WeChatLogin() : wxAppId(GL_ConstData::WeChatAppId) {}
