/*
 * Builds requests by moving the strings in; fields not set keep their defaults.
 */
#include "platform/net/HttpRequest.h"

#include <utility>

namespace platform {

HttpRequest HttpRequest::Get(std::string url) {
  // The method already starts as "GET".
  HttpRequest r;
  r.url = std::move(url);
  return r;
}

HttpRequest HttpRequest::Post(std::string url, std::string body) {
  HttpRequest r;
  r.method = "POST";
  r.url = std::move(url);
  r.body = std::move(body);
  return r;
}

}  // namespace platform
