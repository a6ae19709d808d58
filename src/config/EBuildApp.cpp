/*
 * Maps each build profile to its name through a switch without a default, so an unlisted value
 * falls through to decimal text: 9 gives "9".
 */
#include "config/EBuildApp.h"

#include <string>

std::string to_string(EBuildApp app) {
  switch (app) {
    case EBuildApp::None: return "None";
    case EBuildApp::Pelvane: return "Pelvane";
    case EBuildApp::Quorret: return "Quorret";
    case EBuildApp::Faldine: return "Faldine";
    case EBuildApp::Hemvoll: return "Hemvoll";
    case EBuildApp::Trevask: return "Trevask";
    case EBuildApp::Oplinde: return "Oplinde";
  }
  return std::to_string(static_cast<int>(app));
}
