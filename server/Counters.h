#pragma once
// Names of the per-player counters that more than one service reads (StorageTx::GetCounter).
// Daily ones use the command's `dayKey` as their period.

#include <string_view>

namespace iq_server::counters {

// Rewarded videos reported by WatchAd today; SystemConfig answers it as `viewAds`.
inline constexpr std::string_view kAdsWatched = "ads watched";
// Levels settled by Upgrade today; SystemConfig answers it as `userDayLevel`.
inline constexpr std::string_view kLevelsPassed = "levels passed";

// Friends who entered this player's invitation code: for ever (period "") and by day (dayKey).
inline constexpr std::string_view kFriendsInvited = "friends invited";

}  // namespace iq_server::counters
