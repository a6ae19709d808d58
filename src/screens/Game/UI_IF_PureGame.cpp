/*
 * Runs a quiz whose answers are judged on the device. The work goes round in a circle:
 * RefreshGameMode draws the current question, Choose marks the answer and schedules Next, and Next
 * raises the level, saves it and asks the scene manager for another game. _judging blocks further
 * answers between Choose and Next. Hiding and OnDestroy both leave the circle by ending the event
 * registration and cancelling a pending Next.
 */
#include "screens/Game/UI_IF_PureGame.h"

#include "SUIFW/HostHelper.h"
#include "SUIFW/UI_HintMessage.h"
#include "core/GL_GameEvent.h"
#include "core/MethodExeTool.h"
#include "game/GL_SceneManager.h"
#include "media/GL_AudioPlayback.h"
#include "net/GL_PlayerData.h"
#include "platform/GameObject.h"
#include "platform/ui/Text.h"
#include "save/GL_CoreData.h"

namespace SUIFW::Diplomats::Game {

namespace {
constexpr int kRightSound = 7;
constexpr int kWrongTip = 6;
}  // namespace

void UI_IF_PureGame::Init() {
  CurrentUIType().UIForms_Type = UIFormType::Normal;
  CurrentUIType().UIForms_ShowMode = UIFormShowMode::Normal;
  CurrentUIType().UIForm_LucencyType = UIFormLucenyType::Dark;
  _isFullScreen = false;
  platform::GameObject* self = GetGameObject();
  _level = HostHelper::GetTheChildNodeComponetScripts<platform::Text>(self, "Level");
  _numHint = HostHelper::GetTheChildNodeComponetScripts<platform::Text>(self, "NumHint");
  _card.Bind(self);
  _card.OnChoice(self, [this](int index) { Choose(index); });
  RigisterButtonObjectEvent("Replay", [this](platform::GameObject*) { OnReplay(); });
  RigisterButtonObjectEvent("Hint", [this](platform::GameObject*) { OnHint(); });
  Listen(true);
}

// The flag keeps registering and removing in pairs, so Init, Refresh, Hiding and OnDestroy can
// each call this without knowing what ran before. The callback is built anew each time from the
// same object and method, which is what identifies it for removal.
void UI_IF_PureGame::Listen(bool on) {
  if (on == _listening) return;
  _listening = on;
  const EventCallBack callback(this, &UI_IF_PureGame::RefreshGameMode);
  if (on) GL_GameEvent::instance().RegisterEvent(EEventID::RefreshGameMode, callback);
  else GL_GameEvent::instance().UnregisterEvent(EEventID::RefreshGameMode, callback);
}

void UI_IF_PureGame::Refresh(bool /*recall*/) {
  Listen(true);
  // Hiding may have cancelled the Next that would have cleared this flag; left set, it would make
  // Choose ignore every tap after reopening.
  _judging = false;
  GL_SceneManager::instance().Init();
  RefreshGameMode();
}

void UI_IF_PureGame::Hiding() {
  Listen(false);
  // A pending Next would otherwise raise and save the level while the form is hidden.
  MethodExeTool::CancelInvoke(MethodExeTool::Handler(this, &UI_IF_PureGame::Next));
  BaseUIForm::Hiding();
}

void UI_IF_PureGame::OnDestroy() {
  // Repeats the clean-up for a form that is destroyed without being hidden first. After Hiding,
  // Listen(false) returns at once.
  Listen(false);
  MethodExeTool::CancelInvoke(MethodExeTool::Handler(this, &UI_IF_PureGame::Next));
  BaseUIForm::OnDestroy();
}

// Serves both as the event's handler and as a direct call from Refresh, hence the optional
// parameter. Without a game mode the card is given a null question.
void UI_IF_PureGame::RefreshGameMode(EventParamPtr /*param*/) {
  GL_GameMode_Answer* mode = GL_SceneManager::instance().CurGameMode();
  _card.MoveBack();
  _card.Show(mode ? mode->LevelInfo() : nullptr);
  if (platform::Text* level = _level.Get())
    level->SetText("第" + std::to_string(GL_PlayerData::instance().CurLevel()) + "关");
  ShowHints();
}

void UI_IF_PureGame::ShowHints() {
  if (platform::Text* hints = _numHint.Get()) hints->SetText(std::to_string(GL_CoreData::instance().TipsCount()));
}

void UI_IF_PureGame::OnReplay() {
  GL_SceneManager::instance().LevelReplay();
  // While an answer is being shown, Next is already due and will create the game itself.
  if (_judging) return;
  GL_SceneManager::instance().CreateGame();
}

void UI_IF_PureGame::OnHint() {
  GL_CoreData& core = GL_CoreData::instance();
  if (core.TipsCount() <= 0) {
    UI_HintMessage::_().ShowMessage("提示次数不足");
    return;
  }
  core.SetTipsCount(core.TipsCount() - 1);
  GL_SceneManager::instance().LevelHint();
  // The hint shows which choice is right; answering stays the player's.
  GL_GameMode_Answer* mode = GL_SceneManager::instance().CurGameMode();
  if (mode && !_judging) {
    // The two choices are tried in turn and the first right one is marked. _judging stays false,
    // so the player still has to tap.
    for (int index : {1, 2}) {
      if (mode->IsRight(index)) {
        _card.Mark(index, true);
        break;
      }
    }
  }
  ShowHints();
}

void UI_IF_PureGame::Choose(int index) {
  GL_GameMode_Answer* mode = GL_SceneManager::instance().CurGameMode();
  // Without a question there is nothing to judge, and a second tap during the pause would schedule
  // another Next and skip a level.
  if (_judging || !mode || !mode->LevelInfo()) return;
  _judging = true;
  const bool right = mode->IsRight(index);
  _card.MoveBack();
  if (right) {
    GL_AudioPlayback::instance().Play(kRightSound);
    _card.Mark(index, true);
  } else {
    GL_AudioPlayback::instance().PlayTips(kWrongTip);
    _card.Mark(index, false);
    // After a miss both choices are marked: tapping 1 when 2 is right marks 1 as wrong and 2 as
    // right.
    _card.Mark(index == 1 ? 2 : 1, true);
  }
  MethodExeTool::Invoke(MethodExeTool::Handler(this, &UI_IF_PureGame::Next), kNextSeconds);
}

void UI_IF_PureGame::Next() {
  _judging = false;
  GL_PlayerData& player = GL_PlayerData::instance();
  // The new level is set and saved before CreateGame, so the next game is made with the raised
  // number and a quit right afterwards does not lose it.
  player.SetCurLevel(player.CurLevel() + 1);
  GL_CoreData::instance().SaveData();
  GL_SceneManager::instance().CreateGame();
  _card.SlideIn(_card.ChoiceHomeY(), 0.6f);
}

}  // namespace SUIFW::Diplomats::Game
