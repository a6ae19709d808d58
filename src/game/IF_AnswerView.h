#pragma once
// What the quiz mode asks of the screen that shows its question (the main screen's answer page).

namespace Logic::Game {

class IF_AnswerView {
public:
  virtual ~IF_AnswerView() = default;
  // Puts the right or wrong marker on the choice the player tapped.
  virtual void ShowAnswer(bool right) = 0;
  // Slides the choices in for the next question.
  virtual void MoveChoiceGroup() = 0;
  // Takes the marker back off the choice.
  virtual void MoveBack() = 0;
};

}  // namespace Logic::Game
