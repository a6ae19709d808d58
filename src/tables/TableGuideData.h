/*
 * Declares the record that one row of the guide table is read into, tied to its asset by
 * kAssetName. The initialisers matter: a cell of the wrong type is reported and its member keeps
 * the value given here.
 */
#pragma once
// Tutorial guide steps by step id, grouped by Group.
// Asset "Json/TableGuide", integer row keys.

#include <string>
#include <vector>

#include "tables/DataModule.h"

struct TableGuideData : DataModule<TableGuideData> {
  static constexpr const char* kAssetName = "TableGuide";

  int ID = 0;
  int Group = 0;
  int UnlockLevel = 0;
  int PreGroup = 0;
  bool ForceNext = false;
  int TriggerType = 0;
  bool IsForce = false;
  int GuideType = 0;
  bool IsShowMask = false;
  bool IsClickOtherClose = false;
  bool IsShowFinger = false;
  std::vector<int> FingerOffset;
  bool IsShowDialog = false;
  float DialogOffset = 0;
  std::string Dialog;
  std::string ObjectName;
  std::vector<std::string> PreFunc;
  std::vector<std::string> AfterFunc;

  // A new column needs both a member above and its name in this list.
  IQ_JSON_FIELDS(TableGuideData, ID, Group, UnlockLevel, PreGroup, ForceNext, TriggerType, IsForce, GuideType,
                 IsShowMask, IsClickOtherClose, IsShowFinger, FingerOffset, IsShowDialog, DialogOffset, Dialog,
                 ObjectName, PreFunc, AfterFunc)
};
