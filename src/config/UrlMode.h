#pragma once
// The family of production URLs: `Cooperation` takes URL_CO, `SelfSupport` takes URL_SS.

enum class UrlMode : int {
  Cooperation = 0,
  SelfSupport = 1,
};
