#pragma once
// One substitution in a command's path: every occurrence of `key` becomes `value`.

#include <string>
#include <utility>

struct UrlParams {
  std::string key;
  std::string value;
  UrlParams(std::string k, std::string v) : key(std::move(k)), value(std::move(v)) {}
};
