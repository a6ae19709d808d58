/*
 * Adds three commands that let a test script play the quiz without knowing its answers. Each reads
 * the live state when it runs, from the current quiz mode or from the pop-up nodes on screen. It
 * then taps a node or compares a value, and returns an error text when the screen does not fit the
 * command.
 */
#include "game/QuizScriptVerbs.h"

#include <string>

#include "game/GL_SceneManager.h"
#include "platform/GameObject.h"
#include "platform/base/Log.h"
#include "platform/driver/TestDriver.h"

namespace {

using platform::Error;
using platform::Result;
using platform::ScriptCommand;

// Null both when there is no quiz mode and when the mode has no question.
const TableAnswerInfoData* Shown() {
  GL_GameMode_Answer* mode = GL_SceneManager::instance().CurGameMode();
  return mode ? mode->LevelInfo() : nullptr;
}

}  // namespace

void QuizScriptVerbs::Register() {
  platform::TestScript::RegisterVerb(
      "answer",
      {1, "answer right|wrong",
       [](const ScriptCommand& c) -> Result<void> {
         const TableAnswerInfoData* question = Shown();
         if (!question) return Error{"no question is shown"};
         // Needs no null check, because a question from Shown means the mode exists.
         GL_GameMode_Answer* mode = GL_SceneManager::instance().CurGameMode();
         const bool right = c.args[0] == "right";
         // Picks the first choice whose rightness matches the request. For "answer wrong" with
         // choice 1 right, index 1 gives true and is passed over, index 2 gives false and
         // ChoiceBtn2 is tapped.
         for (int index : {1, 2})
           if (mode->IsRight(index) == right) return platform::TestDriver::Tap("*/ChoiceBtn" + std::to_string(index));
         return Error{platform::Cat("question ", question->ID, " has no ", c.args[0], " choice")};
       },
       false,
       [](const ScriptCommand& c) -> Result<void> {
         // The command treats every word but "right" as wrong, so this check is what turns a
         // misspelt word into an error.
         if (c.args[0] != "right" && c.args[0] != "wrong") return Error{"answer takes right or wrong"};
         return {};
       }});
  platform::TestScript::RegisterVerb(
      "take",
      {1, "take plain|double",
       [](const ScriptCommand& c) -> Result<void> {
         const bool plain = c.args[0] == "plain";
         // Whichever pop-up is up, in whichever layout its reward asked for.
         static const char* const kPlain[] = {"GetReward/Panel/Group/BtnSure", "GetReward/Panel/GroupCoin/BtnSure",
                                              "Fail/Panel/NextPass"};
         static const char* const kDouble[] = {"GetReward/Panel/Group/BtnDouble", "GetReward/Panel/GroupCoin/BtnDouble",
                                               "Fail/Panel/_btnAgain"};
         // Both lists must keep the same length: the conditional yields an array to loop over only
         // when the two array types match.
         for (const char* path : plain ? kPlain : kDouble) {
           platform::GameObject* node = platform::TestDriver::Find(path);
           // A pop-up can exist while hidden, so finding the node is not enough; it must also be
           // active.
           if (node && node->ActiveInHierarchy()) return platform::TestDriver::Tap(path);
         }
         return Error{"neither the reward nor the fail pop-up is shown"};
       },
       false,
       [](const ScriptCommand& c) -> Result<void> {
         if (c.args[0] != "plain" && c.args[0] != "double") return Error{"take takes plain or double"};
         return {};
       }});
  platform::TestScript::RegisterVerb(
      "expect-kind",
      {1, "expect-kind KIND",
       [](const ScriptCommand& c) -> Result<void> {
         const TableAnswerInfoData* question = Shown();
         if (!question) return Error{"no question is shown"};
         // Compared as text, so kind 2 matches "2" but not "02".
         if (std::to_string(question->Type) == c.args[0]) return {};
         return Error{platform::Cat("question ", question->ID, " is of kind ", question->Type, ", not ", c.args[0])};
       },
       false, nullptr});
}
