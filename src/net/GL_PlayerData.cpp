#include "net/GL_PlayerData.h"

#include "config/DDebug.h"
#include "save/GL_CoreData.h"

void GL_PlayerData::CB_SystemConfig(const Net_CB_SystemConfig& reply) {
  _systemConfig = reply;
  if (!_PlayerCostState) _PlayerCostState = std::make_unique<PlayerCostState>();
  _PlayerCostState->SetcostState(static_cast<CostState>(reply.playerLayer));
  DDebug::Log("***** 用户分层：", to_string(_PlayerCostState->costState()));
}

int GL_PlayerData::CurLevel() const {
  return _systemConfig ? _systemConfig->userLevel : GL_CoreData::instance().ArchivedData()._levelIndex;
}

void GL_PlayerData::SetCurLevel(int value) {
  if (_systemConfig) _systemConfig->userLevel = value;
  GL_CoreData::instance().ArchivedData()._levelIndex = value;
}

int GL_PlayerData::idiomConjCoinReward() const { return GL_CoreData::instance().ArchivedData()._settlementRewardIndex; }

void GL_PlayerData::SetidiomConjCoinReward(int value) {
  GL_CoreData::instance().ArchivedData()._settlementRewardIndex = value;
  GL_CoreData::instance().SaveData();
}

bool GL_PlayerData::IsPlayIdiomConjCoinRewardAD(bool isReset, bool isAddNumber) {
  if (AppConfig && AppConfig->isPassive == 1) return false;
  if (isReset) {
    SetidiomConjCoinReward(0);
    return true;
  }
  const float ecpm = GL_CoreData::instance().ArchivedData()._adECPM;
  int threshold = 4;
  if (CurLevel() < 22) threshold = ecpm <= 0 ? 5 : ecpm < 25 ? 3 : ecpm < 50 ? 4 : 5;
  if (isAddNumber) SetidiomConjCoinReward(idiomConjCoinReward() + 1);
  return idiomConjCoinReward() >= threshold;
}
