/*
 * Fetches one URL in a routine: an optional delay, the request, a wait for the reply, then the
 * callback. The reply travels from the HTTP client to the routine through a shared slot.
 */
#include "media/GL_DownloadLogic.h"

#include <memory>

#include "config/DDebug.h"
#include "core/MethodExeTool.h"
#include "platform/net/HttpClient.h"

namespace {

platform::Routine Get(std::string url, GL_DownloadLogic::Finished finished, float delay) {
  if (delay > 0) co_await platform::WaitSeconds{delay};
  // Shared with the reply handler, so a late reply still has a place to go if the routine is
  // already gone.
  auto done = std::make_shared<std::optional<platform::HttpResponse>>();
  platform::HttpRequest request = platform::HttpRequest::Get(url);
  request.timeoutSeconds = GL_DownloadLogic::kTimeoutSeconds;
  platform::HttpClient::Send(std::move(request), [done](const platform::HttpResponse& r) { *done = r; });
  auto arrived = [done] { return done->has_value(); };
  co_await platform::WaitUntil{arrived};
  const platform::HttpResponse& response = **done;
  if (!response.Ok()) {
    DDebug::LogError("~~~Download failed: ", to_string(response.error), " ",
                     response.errorText.empty() ? std::to_string(response.status) : response.errorText);
    if (finished) finished(nullptr);
    co_return;
  }
  // The pointer leads into the routine's own slot, so a callback that keeps the data must copy it.
  if (finished) finished(&response);
}

}  // namespace

void GL_DownloadLogic::Download(const std::string& url, Finished downloadFinishedCallback, float delay) {
  MethodExeTool::StartRoutine(Get(url, std::move(downloadFinishedCallback), delay));
}
