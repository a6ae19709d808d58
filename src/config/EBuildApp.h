#pragma once
// The build profile (product variant). Its member name is part of an asset name
// ("Json/TableAnswerInfo_" + name), so the names below are content, not just code.

#include <string_view>

enum class EBuildApp : int {
  None = 0,
  Pelvane = 1,
  Quorret = 2,
  Faldine = 3,
  Hemvoll = 4,
  Trevask = 5,
  Oplinde = 6,
};

// The member name ("Faldine"); the number as text for a value outside the enum.
std::string to_string(EBuildApp app);
