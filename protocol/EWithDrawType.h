#pragma once
// Kinds of withdrawal, sent as `withDrawType`. No member has the value 2, 5, 10 or 11.

enum class EWithDrawType : int {
  None = 0,
  Normal = 1,
  CashWithDraw = 3,
  MoneyPool = 4,
  Clockin = 6,
  DailyWithDraw = 7,
  TipsPage = 8,
  WaitWithDraw = 9,
  LoginWithDraw = 12,
};
