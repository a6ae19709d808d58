#pragma once
// Where a build loads its resources from. Copied into AppSetting::LoadMode; nothing reads it.

enum class EAppResourceLoadMode : int {
  Resource = 0,
  AssetBundle = 1,
};
