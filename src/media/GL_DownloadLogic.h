#pragma once
// One HTTP GET at a time for the media prefetch, run as a frame-driven routine.
//
//   GL_DownloadLogic::instance().Download(url, [](const platform::HttpResponse* r) { ... }, 0);

#include <functional>
#include <string>

#include "core/Singleton.h"

namespace platform {
struct HttpResponse;
}

class GL_DownloadLogic : public Singleton<GL_DownloadLogic> {
public:
  using Finished = std::function<void(const platform::HttpResponse* response)>;
  // Seconds one media file may take.
  static constexpr float kTimeoutSeconds = 30;

  // GETs `url` after `delay` seconds (when above 0). A reply with a 2xx status reaches
  // `downloadFinishedCallback`; anything else logs "~~~Download failed: " and the error and
  // hands it null.
  void Download(const std::string& url, Finished downloadFinishedCallback, float delay);
};
