/*
 * Checks an identity number in stages and stops at the first that fails: form, region, date of
 * birth, check digit. A number that passes them is sorted into adult or minor. The order matters,
 * because the later stages read digits by position and rely on the form check having passed.
 */
#include "screens/Agreement/ResidentIdCheck.h"

#include <cctype>

#include "config/DDebug.h"

namespace SUIFW::Diplomats::Agreement {

namespace {

struct Region {
  int code;
  const char* name;
};
// As the check has always listed them.
constexpr Region kRegions[] = {
    {11, "北京"}, {12, "天津"}, {13, "河北"},   {14, "山西"}, {15, "内蒙古"}, {21, "辽宁"}, {22, "吉林"},
    {23, "黑龙江"}, {31, "上海"}, {32, "江苏"}, {33, "浙江"}, {34, "安微"},   {35, "福建"}, {36, "江西"},
    {37, "山东"}, {41, "河南"}, {42, "湖北"},   {43, "湖南"}, {44, "广东"},   {45, "广西"}, {46, "海南"},
    {50, "重庆"}, {51, "四川"}, {52, "贵州"},   {53, "云南"}, {54, "西藏"},   {61, "陕西"}, {62, "甘肃"},
    {63, "青海"}, {64, "宁夏"}, {65, "新疆"},   {71, "台湾"}, {81, "香港"},   {82, "澳门"}, {91, "国外"},
};

// Needs a range inside the string that holds only digits; neither is tested here. Validate checks
// the length and the characters first.
int Digits(const std::string& s, size_t from, size_t count) {
  int v = 0;
  for (size_t i = from; i < from + count; ++i) v = v * 10 + (s[i] - '0');
  return v;
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// `month` must be 1 to 12, since it indexes the table.
int DaysIn(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

}  // namespace

const char* ResidentIdCheck::RegionName(int code) {
  for (const Region& r : kRegions)
    if (r.code == code) return r.name;
  return nullptr;
}

// Only a year difference of exactly 18 needs the month and day. Born 2000-02-29, the holder is
// still a minor on 2018-02-28 (28 < 29) and of age on 2018-03-01, where the month decides.
bool ResidentIdCheck::IsAdult(int year, int month, int day, const DateTime& today) {
  const int years = today.Year() - year;
  if (years != 18) return years > 18;
  DDebug::Log("不一定成年");
  if (month != today.Month()) return month < today.Month();
  DDebug::Log("比较日期");
  return today.Day() >= day;
}

ResidentIdCheck::Result ResidentIdCheck::Validate(const std::string& input, const DateTime& today) {
  // The standard writes the check character as an upper-case X; people type either.
  std::string number = input;
  // The size is tested first, so back() is not called on an empty string.
  if (number.size() == 18 && number.back() == 'X') number.back() = 'x';
  // The default result is Format with no text, which is what each early return of the form check
  // hands back.
  Result r;
  if (number.size() != 18) return r;
  for (size_t i = 0; i < 17; ++i)
    if (!std::isdigit(static_cast<unsigned char>(number[i]))) return r;
  if (!std::isdigit(static_cast<unsigned char>(number[17])) && number[17] != 'x') return r;

  const char* region = RegionName(Digits(number, 0, 2));
  if (!region) return {Outcome::Region, "非法地区"};
  const int year = Digits(number, 6, 4), month = Digits(number, 10, 2), day = Digits(number, 12, 2);
  // The month range is tested before DaysIn is called, and && stops there, so month 13 does not
  // reach the table.
  const bool realDate = year >= 1900 && month >= 1 && month <= 12 && day >= 1 && day <= DaysIn(year, month);
  // Nobody is born after today.
  const bool past = realDate && (year < today.Year() || (year == today.Year() && (month < today.Month() ||
                                                                                  (month == today.Month() && day <= today.Day()))));
  if (!past) return {Outcome::Birthday, "非法生日"};
  int sum = 0;
  for (size_t i = 0; i < 18; ++i) {
    const int value = number[i] == 'x' ? 10 : number[i] - '0';
    // The weight is a power of two modulo 11: 131072 % 11 = 7 for the first character, 65536 % 11
    // = 9 for the second, 1 for the last.
    sum += value * ((1 << (17 - i)) % 11);
  }
  // The weighted sum must leave 1. If the first 17 digits leave 2, only a last value of 10,
  // written x, fits: 12 % 11 = 1.
  if (sum % 11 != 1) return {Outcome::CheckDigit, "非法证号"};
  const bool adult = IsAdult(year, month, day, today);
  DDebug::Log(adult ? "成年" : "未成年");
  // The 17th digit carries the sex: odd for male, even for female.
  const bool male = (number[16] - '0') % 2 == 1;
  return {adult ? Outcome::Adult : Outcome::Minor, std::string(region) + "," + std::to_string(year) + "-" +
                                                       std::to_string(month) + "-" + std::to_string(day) + "," +
                                                       (male ? "男" : "女")};
}

}  // namespace SUIFW::Diplomats::Agreement
