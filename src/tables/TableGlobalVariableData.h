/*
 * Describes one row of global tuning values as plain fields, read by name from the table's JSON.
 * DataModule supplies the dictionary and the load-once cache, and DataModuleManager loads this
 * table before the others.
 */
#pragma once
// Global tuning values. Row 1 is copied into GL_CoreData::_globalData at load; nothing reads a
// field afterwards.
// Asset "Json/TableGlobalVariable", integer row keys.

#include <string>
#include <vector>

#include "tables/DataModule.h"

struct TableGlobalVariableData : DataModule<TableGlobalVariableData> {
  // TablePath puts "Json/" in front, giving "Json/TableGlobalVariable". A name with no such asset
  // makes loadAllData throw BuildError.
  static constexpr const char* kAssetName = "TableGlobalVariable";

  // The initialisers are what a member keeps when its value cannot be read, so a zero in a number
  // may be real content or a damaged entry; the record does not tell them apart.
  int ID = 0;
  int MoneyNumber = 0;
  int ADIntervalTime = 0;
  int MaxEnergy = 0;
  int PassMaxEnergy = 0;
  float EnergyDuration = 0;
  int GainPropCount = 0;
  int GainEnergyPreDay = 0;
  int GainEnergyPreTime = 0;
  int GainGoldPreDay = 0;
  int GainGoldPreTime = 0;
  int GainDiamondPreDay = 0;
  int GainDiamondPreTime = 0;
  float ComboTime = 0;
  float PassLevelRewardRate = 0;
  float VipFreeEnergyTime = 0;
  int RotateDrawCD = 0;
  int RotateDrawMaxCount = 0;
  int CoinDrawMaxCount = 0;
  int CoinDrawOpenValue = 0;
  // Lists start empty and stay so when unreadable. Nothing here ties a value list to its weight
  // list in length, so code that pairs them by index must compare their sizes first.
  std::vector<int> CoinDrawMult;
  std::vector<int> CoinDrawMultWeight;
  std::vector<int> CoinDrawBaseValue;
  std::vector<int> CoinDrawBaseValueWeight;
  // Three single members instead of a list, so a further cost step needs a new field and a new
  // entry in IQ_JSON_FIELDS.
  int FirstReviveCost = 0;
  int SecondReviveCost = 0;
  int ThirdReviveCost = 0;
  int ReviveStepCount = 0;
  int ReviveStepPassCount = 0;
  float GetKeyProbability = 0;
  int GetKeyMaxCount = 0;
  int NumberKeysNeededChest = 0;
  int PiggyBankMaxCapacity = 0;
  int PiggyBankRewardPreLevel = 0;
  std::vector<float> RemindGiftRate;
  int FullStrength = 0;
  int WarningReviveCost = 0;
  int PrePropAddCombo = 0;
  std::vector<int> PrePropCopyMo;
  float SingleStepScore = 0;
  int SingleCompositeGold = 0;
  float HammerBombRange_X = 0;
  float HammerBombRange_Y = 0;
  float HammerBombRange_Radius = 0;
  float DialogPrintSpeed = 0;
  // As with the weight lists, A and B are read independently and may differ in length.
  std::vector<float> UsTotalScoreA;
  std::vector<float> UsTotalScoreB;
  int CommentBeginLevel = 0;
  int CommentLoopLevel = 0;
  int CommentEndLevel = 0;
  int AccPropCreateNumber = 0;
  int NormalPassKeyAdd = 0;
  int HardPassKeyAdd = 0;
  int SuperHardPassKeyAdd = 0;
  int TeamPassReward = 0;
  int CrystalBallTransformCoin = 0;
  int UnLockAccPropGetCount = 0;
  int BoosterBattleRankNum = 0;
  std::vector<int> NewUserUnlockLevels;
  int NewUserStayTimes = 0;
  int ReviveVipAndPassCount = 0;
  int QuestionDuration = 0;

  // Each field must be listed here as well as declared: one left out still compiles but is not
  // filled from the table and keeps its initialiser. The names are matched against the JSON
  // members, so spellings such as GainEnergyPreDay have to change in the asset and here together.
  IQ_JSON_FIELDS(TableGlobalVariableData, ID, MoneyNumber, ADIntervalTime, MaxEnergy, PassMaxEnergy,
                 EnergyDuration, GainPropCount, GainEnergyPreDay, GainEnergyPreTime, GainGoldPreDay,
                 GainGoldPreTime, GainDiamondPreDay, GainDiamondPreTime, ComboTime, PassLevelRewardRate,
                 VipFreeEnergyTime, RotateDrawCD, RotateDrawMaxCount, CoinDrawMaxCount, CoinDrawOpenValue,
                 CoinDrawMult, CoinDrawMultWeight, CoinDrawBaseValue, CoinDrawBaseValueWeight, FirstReviveCost,
                 SecondReviveCost, ThirdReviveCost, ReviveStepCount, ReviveStepPassCount, GetKeyProbability,
                 GetKeyMaxCount, NumberKeysNeededChest, PiggyBankMaxCapacity, PiggyBankRewardPreLevel,
                 RemindGiftRate, FullStrength, WarningReviveCost, PrePropAddCombo, PrePropCopyMo,
                 SingleStepScore, SingleCompositeGold, HammerBombRange_X, HammerBombRange_Y,
                 HammerBombRange_Radius, DialogPrintSpeed, UsTotalScoreA, UsTotalScoreB, CommentBeginLevel,
                 CommentLoopLevel, CommentEndLevel, AccPropCreateNumber, NormalPassKeyAdd, HardPassKeyAdd,
                 SuperHardPassKeyAdd, TeamPassReward, CrystalBallTransformCoin, UnLockAccPropGetCount,
                 BoosterBattleRankNum, NewUserUnlockLevels, NewUserStayTimes, ReviveVipAndPassCount,
                 QuestionDuration)
};
