/*
 * Registers two test-script verbs and a busy check with the test driver. Each verb pairs a run
 * function, which waits for a condition through WaitUntil, with a check function that parses the
 * same arguments and reports bad ones. The parsers State and Seconds serve both halves, so a word
 * is judged by the same rules in each.
 */
#include "core/GameScriptVerbs.h"

#include <chrono>
#include <cstdlib>
#include <string>

#include "SUIFW/SysDefine.h"
#include "SUIFW/UIManager.h"
#include "SUIFW/UI_Diplomats.h"
#include "core/GL_SceneSwitch.h"
#include "screens/Agreement/UI_IF_Notice.h"
#include "core/EGameState.h"
#include "core/GL_Game.h"
#include "platform/base/Log.h"
#include "platform/driver/TestDriver.h"
#include "sdk/GL_SDK.h"

namespace {

using platform::Error;
using platform::Result;
using platform::ScriptCommand;

struct StateName {
  const char* name;
  EGameState state;
};
// A state absent from this table cannot be named in a script; the match is exact, including case.
constexpr StateName kStates[] = {
    {"None", EGameState::None},         {"GameMain", EGameState::GameMain},   {"Playing", EGameState::Playing},
    {"Settlement", EGameState::Settlement}, {"Revive", EGameState::Revive}, {"Pause", EGameState::Pause},
    {"Loading", EGameState::Loading},   {"Splash", EGameState::Splash},   {"LoadSceneing", EGameState::LoadSceneing},
    {"PureVersion", EGameState::PureVersion},
};

Result<EGameState> State(const std::string& word) {
  for (const StateName& s : kStates)
    if (word == s.name) return s.state;
  return Error{platform::Cat("'", word, "' is not a game state (GameMain, Loading, PureVersion...)")};
}

Result<float> Seconds(const std::string& word) {
  char* end = nullptr;
  float s = std::strtof(word.c_str(), &end);
  // Refuses a word with no number, trailing text as in 5s, and negative values. Writing !(s >= 0)
  // rather than s < 0 also refuses NaN.
  if (end == word.c_str() || *end || !(s >= 0)) return Error{platform::Cat("'", word, "' is not a number of seconds")};
  return s;
}

}  // namespace

void GameScriptVerbs::Register() {
  platform::TestScript::RegisterVerb(
      "wait-state",
      {2, "wait-state SECONDS STATE",
       [](const ScriptCommand& c) -> Result<void> {
         // Dereferenced without a test, so the check function below must have accepted the word
         // first.
         const EGameState want = *State(c.args[1]);
         // Also until the screens have followed it, so a form the script opens next stays open.
         return platform::TestDriver::WaitUntil(
             [want] {
               return GL_Game::instance().GameState() == want &&
                      SUIFW::UI_Diplomats::instance().LastStateHeard() == want;
             },
                                                *Seconds(c.args[0]), platform::Cat("the game state is ", c.args[1]));
       },
       false,
       [](const ScriptCommand& c) -> Result<void> {
         if (auto s = Seconds(c.args[0]); !s) return Error{s.error()};
         if (auto s = State(c.args[1]); !s) return Error{s.error()};
         return {};
       }});
  platform::TestScript::RegisterVerb(
      "agree-start", {1, "agree-start SECONDS",
                      [](const ScriptCommand& c) -> Result<void> {
                        // One press of the login button at a time: the SDK's sheet and the server
                        // answer it, and a refused login may be pressed again a moment later.
                        auto lastPress = std::chrono::steady_clock::now() - std::chrono::hours(1);
                        // The condition keeps lastPress by reference across its repeated calls, so
                        // the wait must end before this function returns.
                        return platform::TestDriver::WaitUntil(
                            [&lastPress] {
                              using SUIFW::SysDefine;
                              auto* notice = SUIFW::UIManager::GetInstance().GetUI<SUIFW::Diplomats::Agreement::UI_IF_Notice>(
                                  SysDefine::UI_Path_Notice);
                              // A notice that is already closing is passed over, so it is not
                              // answered twice.
                              if (notice && notice->IsShow() && notice->UiBaseState() != SUIFW::UIBaseState::Closeing)
                                notice->Answer(true);
                              GL_SceneSwitch* flow = GL_Game::instance().SceneSwitch();
                              const auto now = std::chrono::steady_clock::now();
                              // lastPress starts an hour back, so the first press goes at once;
                              // later ones need more than 2 seconds since the last. After 1.5 s
                              // nothing happens; after 2.1 s the button is pressed again if the
                              // status is still LoginWeChat.
                              if (flow && flow->Status() == GL_SceneSwitch::EStatus::LoginWeChat &&
                                  now - lastPress > std::chrono::seconds(2)) {
                                lastPress = now;
                                flow->UI_OnClickWeChat();
                              }
                              // Looked for on each poll, since the button may appear only some
                              // time after the press.
                              if (platform::TestDriver::Find("*/SdkWeChatAllow")) (void)platform::TestDriver::Tap("*/SdkWeChatAllow");
                              // Both must agree: the game state can change before the screens have
                              // followed it.
                              return GL_Game::instance().GameState() == EGameState::GameMain &&
                                     SUIFW::UI_Diplomats::instance().LastStateHeard() == EGameState::GameMain;
                            },
                            *Seconds(c.args[0]), "the start-up reached the main state");
                      },
                      false, [](const ScriptCommand& c) -> Result<void> {
                        if (auto s = Seconds(c.args[0]); !s) return Error{s.error()};
                        return {};
                      }});
  platform::TestDriver::SetBusyCheck([] { return GL_SDK::instance().ParkedRequests() > 0; });
}
