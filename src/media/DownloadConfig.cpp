/*
 * Names the persistent data folder as the root of downloaded media.
 */
#include "media/DownloadConfig.h"

#include "platform/base/Paths.h"

std::string DownloadConfig::downLoadPath() { return platform::Paths::PersistentDataPath(); }
