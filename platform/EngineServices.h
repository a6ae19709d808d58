#pragma once
// Wiring of the engine's services that know nothing of each other: sprite and audio loaders
// find their files through the asset loader, and the test driver takes screenshots of the screen.

namespace platform {

// Resource paths ("UI/Common/btn_red", "AudioClip/Click") resolve to files under the assets root;
// a path naming an existing file or folder directly is used as it is.
void InstallAssetResolvers();
// Screenshots for the test driver come from the open screen.
void InstallScreenshotHook();

}  // namespace platform
