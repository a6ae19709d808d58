#pragma once
// Where the data tables live among the text assets.

struct JsonPath {
  static constexpr const char* JSON_PATH = "Json/";
};
