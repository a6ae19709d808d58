#pragma once
// The documents the "Agreement" form shows; each names its text asset in the build's AppData.

namespace SUIFW::Diplomats::Agreement {

enum class EAgreement : int {
  User = 0,          // the user agreement
  Privacy = 1,       // the privacy policy
  WithdrawRule = 2,  // the withdraw rules
};

}  // namespace SUIFW::Diplomats::Agreement
