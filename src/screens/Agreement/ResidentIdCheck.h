#pragma once
// The checks of an 18-digit resident identity number, done on the device: its form (17 digits
// and a digit or X), the region of its first two digits, the date of birth in characters 7 to 14,
// the check digit (ISO 7064 MOD 11-2), and whether its holder is of age (18) on a given day.
// The number itself is never stored or logged.

#include <string>

#include "save/DateTime.h"

namespace SUIFW::Diplomats::Agreement {

struct ResidentIdCheck {
  enum class Outcome { Format, Region, Birthday, CheckDigit, Adult, Minor };
  struct Result {
    Outcome outcome = Outcome::Format;
    // "非法地区", "非法生日" or "非法证号" for a refused number; for a good one the region, the date
    // of birth and the sex ("广东,2000-1-31,男").
    std::string text;
    bool Valid() const { return outcome == Outcome::Adult || outcome == Outcome::Minor; }
  };

  // Checks `number` as of `today` (a local date). A trailing x may be written in either case.
  static Result Validate(const std::string& number, const DateTime& today);
  // The region of a two-digit prefix, or null when it names none.
  static const char* RegionName(int code);
  // Of age on `today`: more than 18 years apart, or 18 with the birthday reached.
  static bool IsAdult(int year, int month, int day, const DateTime& today);
};

}  // namespace SUIFW::Diplomats::Agreement
