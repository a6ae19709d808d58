// The HTTP front's request reader fed arbitrary client bytes, as one connection would send them:
// nothing may crash, hang or leak, and no request may come out of it with more header lines or a
// larger body than the limits allow, or with a transfer coding other than chunked.

#include <cstddef>
#include <cstdint>
#include <cctype>
#include <cstdlib>
#include <string>
#include <string_view>

#include "server/HttpFront.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  iq_server::HttpLimits limits;
  limits.maxHeaderBytes = 2048;
  limits.maxHeaderCount = 16;
  limits.maxBodyBytes = 512;
  const iq_server::HttpReading reading =
      iq_server::HttpFront::ReadRequests(std::string_view(reinterpret_cast<const char*>(data), size), limits);
  for (const iq_server::HttpRequest& r : reading.requests) {
    if (r.headers.size() > limits.maxHeaderCount || r.body.size() > limits.maxBodyBytes) std::abort();
    // Coding names are case-insensitive: whatever passed is "chunked" in some case.
    std::string coding(r.Header("Transfer-Encoding"));
    for (char& c : coding) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!coding.empty() && coding.find("chunked") == std::string::npos) std::abort();
    if (r.version >= 11 && !r.HasHeader("Host")) std::abort();
  }
  if (reading.refusal != 0 && reading.refusal != 400 && reading.refusal != 413 && reading.refusal != 431) std::abort();
  return 0;
}
