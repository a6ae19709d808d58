#pragma once
// "PureGame": the pure version, an offline quiz with no rewards. It shows the level ("Level"),
// the question and its two choices, the hints left ("NumHint") with "Hint" (which marks the
// right choice) and "Replay" (the question again). A tap is judged locally: the right choice is
// marked (the wrong one too after a miss) and the next level follows; the level is kept in the
// save record, nothing goes to a server.

#include "SUIFW/BaseUIForm.h"
#include "core/EventParam.h"
#include "platform/Object.h"
#include "screens/Game/QuestionCard.h"

namespace platform {
class Text;
}

namespace SUIFW::Diplomats::Game {

class UI_IF_PureGame : public platform::Copyable<UI_IF_PureGame, BaseUIForm> {
public:
  // Seconds the markers stay before the next level.
  static constexpr float kNextSeconds = 1.0f;

  void Init() override;
  void Refresh(bool recall) override;
  void onUpdate() override {}
  void Hiding() override;
  void OnDestroy() override;

  void OnHint();
  void OnReplay();
  // Judges choice `index` (1 or 2); ignored while the markers of the last one show.
  void Choose(int index);
  bool IsJudging() const { return _judging; }
  const QuestionCard& Card() const { return _card; }

private:
  void RefreshGameMode(EventParamPtr param = nullptr);
  void Next();
  void ShowHints();
  void Listen(bool on);

  QuestionCard _card;
  platform::Weak<platform::Text> _level, _numHint;
  bool _judging = false;
  bool _listening = false;
};

}  // namespace SUIFW::Diplomats::Game
