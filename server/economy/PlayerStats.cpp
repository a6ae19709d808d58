/*
 * Keeps a player's progress as named counters in storage, each addressed by name and period, and
 * derives login and clock-in values from them. The free functions build the names and periods; the
 * methods read and write through the request's transaction. Dates are compared as day numbers, so
 * yesterday is today minus one even across the end of a month or year.
 */
#include "server/economy/PlayerStats.h"

#include <algorithm>
#include <limits>

#include "platform/base/Log.h"

namespace iq_server {

std::string VideoRedCounter(int kind) { return platform::Cat("vr.", kind); }
std::string VideoRedLastCounter(int kind) { return platform::Cat("vr.", kind, ".last"); }
std::string TaskCounter(int id) { return platform::Cat("task.", id); }
std::string MilestoneCounter(int id) { return platform::Cat("milestone.", id); }
std::string MilestoneTaskCounter(int id) { return platform::Cat("mtask.", id); }
std::string WithdrawCounter(int withDrawType, int offerId) { return platform::Cat("wd.", withDrawType, ".", offerId); }
std::string GamecoreCounter(int mid) { return platform::Cat("gc.", mid); }

// Returns -1 unless the key is eight digits with a month of 1 to 12 and a day of 1 to 31.
std::int64_t DayNumber(std::string_view dayKey) {
  if (dayKey.size() != 8 || !std::all_of(dayKey.begin(), dayKey.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return -1;
  }
  auto digits = [&](size_t from, size_t n) {
    std::int64_t v = 0;
    for (size_t i = from; i < from + n; ++i) v = v * 10 + (dayKey[i] - '0');
    return v;
  };
  std::int64_t y = digits(0, 4);
  std::int64_t m = digits(4, 2);
  std::int64_t d = digits(6, 2);
  if (m < 1 || m > 12 || d < 1 || d > 31) return -1;
  // Days from the civil date (proleptic Gregorian calendar), counted from 1970-01-01.
  y -= m <= 2 ? 1 : 0;
  std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  std::int64_t yoe = y - era * 400;
  // The year is counted from March, so a leap day falls at its end: 1 March gives 0 and 1 January
  // 306. The key "20240301" ends up as day 19783.
  std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// Rounds down on both sides of zero: 7199 gives 1, and -1 gives -1 where plain division would give
// 0.
std::int64_t HourNumber(std::int64_t now) { return now >= 0 ? now / 3600 : (now - 3599) / 3600; }
std::string HourPeriod(std::int64_t hour) { return platform::Cat("h", hour); }
// Time 7300 with a window of 3600 gives "w2". The lower bound of 1 keeps a zero window from
// dividing by zero.
std::string WindowPeriod(std::int64_t now, int windowSeconds) {
  return platform::Cat("w", now / std::max(windowSeconds, 1));
}

std::int64_t PlayerStats::Get(std::string_view name, std::string_view period) const {
  return _tx.GetCounter(_id, name, period).value;
}

Counter PlayerStats::GetFull(std::string_view name, std::string_view period) const {
  return _tx.GetCounter(_id, name, period);
}

bool PlayerStats::Set(std::string_view name, std::string_view period, std::int64_t value) {
  return _tx.SetCounter(_id, name, period, value, _ctx.now);
}

bool PlayerStats::Add(std::string_view name, std::string_view period, std::int64_t delta) {
  return Set(name, period, Get(name, period) + delta);
}

namespace {
int Clamp(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, 0, std::numeric_limits<int>::max()));
}
}  // namespace

int PlayerStats::AdsToday() const { return Clamp(Today(counter::kAds)); }
int PlayerStats::LevelsToday() const { return Clamp(Today(counter::kLevels)); }
int PlayerStats::LoginDays() const { return Clamp(Get(counter::kLoginDays)); }

// Counts a day once however often it is called, because the first call stores today's number as
// the last login.
bool PlayerStats::TouchLoginDay() {
  std::int64_t today = DayNumber(_ctx.dayKey);
  Counter last = GetFull(counter::kLoginLast);
  if (last.at != 0 && last.value == today) return true;
  return Set(counter::kLoginLast, {}, today) && Add(counter::kLoginDays, {}, 1);
}

bool PlayerStats::ClockedInToday() const {
  Counter last = GetFull(counter::kClockinLast);
  return last.at != 0 && last.value == DayNumber(_ctx.dayKey);
}

// A last clock-in on day 100 keeps the streak on days 100 and 101; on day 102 it reads 0, though
// the stored value stays.
int PlayerStats::ClockinStreak() const {
  Counter last = GetFull(counter::kClockinLast);
  if (last.at == 0) return 0;
  std::int64_t today = DayNumber(_ctx.dayKey);
  // Yesterday's clock-in still carries the streak until today's is missed.
  if (last.value != today && last.value != today - 1) return 0;
  return Clamp(Get(counter::kClockinStreak));
}

// The streak as it stands once today's clock-in is made: 4 up to yesterday gives 5, a broken
// streak gives 1, and after today's clock-in nothing more is added.
int PlayerStats::NextClockinStreak() const {
  if (ClockedInToday()) return ClockinStreak();
  return ClockinStreak() + 1;
}

}  // namespace iq_server
