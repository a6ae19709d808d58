#pragma once
// The UI framework's constants: where the forms configuration and the canvas template are, the
// names the canvas scene must provide, the mask alphas and every form name. A form's name is its
// class name without "UI_IF_"; the forms configuration maps each name to its template.

namespace SUIFW {

struct SysDefine {
  // [SECTION] Assets and scene names

  static constexpr const char* SYS_PATH_UIFORMS_CONFIG_INFO = "SUIFW/Json/UIFormsConfigInfo";
  // Declared by the framework, not used.
  static constexpr const char* SYS_PATH_CANVAS = "SUIFW/Canvas";
  // The UI canvas template, built by the form manager when the scene holds no tagged canvas.
  static constexpr const char* SYS_PATH_CANVAS_TEMPLATE = "SUIFW/Prefab/Canvas";
  static constexpr const char* SYS_TAG_CANVAS = "TagCanvas";
  static constexpr const char* SYS_TAG_UICAMERA = "TagUICamera";
  static constexpr const char* SYS_NORMAL_NODE = "Normal";
  static constexpr const char* SYS_FIXED_NODE = "Fixed";
  static constexpr const char* SYS_POPUP_NODE = "PopUp";
  static constexpr const char* SYS_TOPSIDE_NODE = "Topside";
  static constexpr const char* SYS_SCRIPTMANAGER_NODE = "_ScriptMgr";
  static constexpr const char* SYS_UIMASK_NODE = "_UIMaskPanel";

  // [SECTION] Mask alphas (the mask is always black)

  static constexpr float UiMask_Dark_Color_A = 0.7f;
  static constexpr float UiMask_Light_Color_A = 0.5f;

  // [SECTION] Sorting bases of the four layers, and the toast's order between PopUp and Topside

  static constexpr int SortBase_Normal = 0;
  static constexpr int SortBase_Fixed = 100;
  static constexpr int SortBase_PopUp = 500;
  static constexpr int SortBase_Topside = 1500;
  static constexpr int SortOrder_Hint = 700;

  // [SECTION] Form names

  static constexpr const char* UI_Path_Main = "Main";
  static constexpr const char* UI_Path_MainUp = "MainUp";
  static constexpr const char* UI_Path_Loading = "Loading";
  static constexpr const char* UI_Path_Splash = "Splash";
  static constexpr const char* UI_Path_Guide = "Guide";
  static constexpr const char* UI_Path_GuideTip = "GuideTip";
  static constexpr const char* UI_Path_Fail = "Fail";
  static constexpr const char* UI_Path_GetResult = "GetResult";
  static constexpr const char* UI_Path_PureGame = "PureGame";
  static constexpr const char* UI_Path_GetReward = "GetReward";
  static constexpr const char* UI_Path_GetNormal = "GetNormal";
  static constexpr const char* UI_Path_GetCoin = "GetCoin";
  static constexpr const char* UI_Path_OpenRedPack = "OpenRedPack";
  static constexpr const char* UI_Path_SurpriseRedpack = "SurpriseRedpack";
  static constexpr const char* UI_Path_RedGroup = "RedGroup";
  static constexpr const char* UI_Path_RedGroupChat = "RedGroupChat";
  static constexpr const char* UI_Path_NewWithdraw = "NewWithdraw";
  static constexpr const char* UI_Path_MyWithdrawRecord = "MyWithdrawRecord";
  static constexpr const char* UI_Path_WithdrawSuccess = "WithdrawSuccess";
  static constexpr const char* UI_Path_WechatWithdrawTip = "WechatWithdrawTip";
  static constexpr const char* UI_Path_PlayAdWithDraw = "PlayAdWithDraw";
  static constexpr const char* UI_Path_DayGrow = "DayGrow";
  static constexpr const char* UI_Path_NewbieSign = "NewbieSign";
  static constexpr const char* UI_Path_ChangeSignType = "ChangeSignType";
  static constexpr const char* UI_Path_LimitNewGift = "LimitNewGift";
  static constexpr const char* UI_Path_NewSignInPage = "NewSignInPage";
  static constexpr const char* UI_Path_NewLogin = "NewLogin";
  static constexpr const char* UI_Path_Activity = "Activity";
  static constexpr const char* UI_Path_ActivitySign = "ActivitySign";
  static constexpr const char* UI_Path_Production = "Production";
  static constexpr const char* UI_Path_Salary = "Salary";
  static constexpr const char* UI_Path_Goldenpig = "Goldenpig";
  static constexpr const char* UI_Path_MoneyPool = "MoneyPool";
  static constexpr const char* UI_Path_Check = "Check";
  static constexpr const char* UI_Path_TipsPage = "TipsPage";
  static constexpr const char* UI_Path_WeChatLogin = "WeChatLogin";
  static constexpr const char* UI_Path_Agreement = "Agreement";
  static constexpr const char* UI_Path_Notice = "Notice";
  static constexpr const char* UI_Path_Setting = "Setting";
  static constexpr const char* UI_Path_NewPlayerTips = "NewPlayerTips";
  static constexpr const char* UI_Path_ShareResult = "ShareResult";
  static constexpr const char* UI_Path_NetLoading = "NetLoading";
  static constexpr const char* UI_Path_GlobalMask = "GlobalMask";
  static constexpr const char* UI_Path_GM = "GM";
  // A message the player must read before the game goes on (a blocked account).
  static constexpr const char* UI_Path_Alert = "Alert";
  // Opened by screens, but no form class exists for them.
  static constexpr const char* UI_Path_Date = "Date";
  static constexpr const char* UI_Path_PureAnswer = "PureAnswer";
  // Declared names nothing opens.
  static constexpr const char* UI_Path_Task = "Task";
  static constexpr const char* UI_Path_TurnTable = "TurnTable";
  static constexpr const char* UI_Path_RedRain = "RedRain";
  static constexpr const char* UI_Path_Game = "Game";
  static constexpr const char* UI_Path_PositionDetail = "PositionDetail";
  static constexpr const char* UI_Path_RedWithdraw = "RedWithdraw";
  static constexpr const char* UI_Path_Withdraw = "Withdraw";
  static constexpr const char* UI_Path_PlayInfo = "PlayInfo";
  static constexpr const char* UI_Path_Share = "Share";
  static constexpr const char* UI_Path_Arrive = "Arrive";
  static constexpr const char* UI_Path_RightReward = "RightReward";
  static constexpr const char* UI_Path_SignIn = "SignIn";
  static constexpr const char* UI_Path_Ranking = "Ranking";
  static constexpr const char* UI_Path_FeedBack = "FeedBack";
  static constexpr const char* UI_Path_AnswerRight = "AnswerRight";
  static constexpr const char* UI_Path_NoEnergy = "NoEnergy";
  static constexpr const char* UI_Path_Cash = "Cash";
  static constexpr const char* UI_Path_Coin = "Coin";
  static constexpr const char* UI_Path_DragRedpack = "DragRedpack";
  static constexpr const char* UI_Path_Explain = "Explain";
  static constexpr const char* UI_Path_CoinBox = "CoinBox";
  static constexpr const char* UI_Path_EventPage = "EventPage";
  static constexpr const char* UI_Path_TipsADTimes = "TipsADTimes";
  static constexpr const char* UI_Path_GrowMoneyPage = "GrowMoneyPage";
  static constexpr const char* UI_Path_TimeActivity = "TimeActivity";
  static constexpr const char* UI_Path_GetChips = "GetChips";
  static constexpr const char* UI_Path_ChipsPage = "ChipsPage";
  static constexpr const char* UI_Path_AboutUS = "AboutUS";
  static constexpr const char* UI_Path_DictionaryPage = "DictionaryPage";
  static constexpr const char* UI_Path_MainPage = "MainPage";
  static constexpr const char* UI_Path_DailyMoney = "DailyMoney";
  static constexpr const char* UI_Path_GoldIngot = "GoldIngot";
};

}  // namespace SUIFW
