#pragma once
// A request parked while the SDK issues its session id: everything RealSend needs afterwards.

#include <functional>
#include <string>
#include <vector>

#include "protocol/Cmd.h"
#include "net/NetFailure.h"
#include "net/UrlParams.h"
#include "tables/GameDataTable.h"

struct SDK_Packet {
  TableNetworkRequestData requestData;  // its IsCheckSM, SMeventCode and SMoptMsg drive the call
  Cmd type = Cmd::LoginGuest;
  std::string postDataJson;  // the body, with an empty sessId member
  std::function<void(const std::string&)> action;
  std::vector<UrlParams> urlParams;
  // Hears of the request's failure (a waiting screen); may be empty.
  std::function<void(const NetFailure&)> failed;
};
