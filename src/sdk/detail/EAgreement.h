#pragma once
// STAND-IN for the agreement form's document choice until the agreement screen lands: the ad
// logic opens "Agreement" with a provider of one of these. Same names and numbers as the form's.

enum class EAgreement : int {
  User = 0,
  Privacy = 1,
};
