#include "net/GL_PlayerData.h"

#include "config/DDebug.h"

void GL_PlayerData::CB_SystemConfig(const Net_CB_SystemConfig& reply) {
  _systemConfig = reply;
  if (!_PlayerCostState) _PlayerCostState = std::make_unique<PlayerCostState>();
  _PlayerCostState->SetcostState(static_cast<CostState>(reply.playerLayer));
  DDebug::Log("***** 用户分层：", to_string(_PlayerCostState->costState()));
}
