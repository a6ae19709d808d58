#pragma once
// The languages the text table has columns for. The number is what the save record keeps.

enum class ELanguage : int {
  EN = 0,
  CN = 1,
  HK = 2,
  FR = 3,
  DE = 4,
  IT = 5,
  JA = 6,
  PT = 7,
  ES = 8,
  KO = 9,
};
