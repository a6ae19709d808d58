#pragma once
// The quiz's widgets on a screen: the question card ("GameArea": "KindTitle",
// "GuessFromExplainRoot" with "Text" and "Pic", "AncientPoetryCrosswordRoot" with "Text" and
// "PoemTitle") and the two choices ("ChoiceBtnGroup": "ChoiceBtn1"/"ChoiceText1",
// "ChoiceBtn2"/"ChoiceText2", "ShowAnswer" with the markers "ShowRight" and "ShowWrong"). The
// main screen's answer page and the pure-version screen both show questions through it.
//
// Question kinds: 1 an idiom's explanation, 2 a picture, 3 a poem with one line to complete; any
// other kind shows only the two choices. A missing picture, idiom or poem row shows the question
// without it and logs one line.

#include <functional>
#include <string>

#include "platform/Object.h"
#include "tables/TableAnswerInfoData.h"

namespace platform {
class GameObject;
class Image;
class Text;
}  // namespace platform

namespace SUIFW::Diplomats::Game {

class QuestionCard {
public:
  // Finds the widgets under `root`; missing ones are logged once each by name.
  void Bind(platform::GameObject* root);
  // Wires the two choices: `onChoice` gets 1 or 2.
  void OnChoice(platform::GameObject* formRoot, std::function<void(int)> onChoice);

  // Fills the card and the choice texts from `question` (null: leaves the card as it is).
  void Show(const TableAnswerInfoData* question);
  // The poem text of line `line` (1 to 4) with that line blanked out but its last character.
  static std::string BlankLine(const std::string& line);

  // Puts the right or wrong marker on choice `choice` (1 or 2), at its centre.
  void Mark(int choice, bool right);
  // Takes both markers back to their holder.
  void MoveBack();
  // Slides the choices in from three screens to the right to (0, y) over `seconds`.
  void SlideIn(float y, float seconds);

  // Where the template places the choices (their anchored y).
  float ChoiceHomeY() const { return _choiceHomeY; }
  platform::GameObject* ChoiceGroup() const { return _choiceGroup.Get(); }
  platform::GameObject* Choice(int index) const { return (index == 2 ? _choiceBtn2 : _choiceBtn1).Get(); }
  platform::Text* ExplainText() const { return _explainText.Get(); }
  platform::Text* PoetryText() const { return _poetryText.Get(); }
  platform::Image* Picture() const { return _pic.Get(); }
  platform::GameObject* Marker(bool right) const { return (right ? _showRight : _showWrong).Get(); }

private:
  void ShowPicture(const TableAnswerInfoData& question);

  platform::Weak<platform::Text> _kindTitle, _explainText, _poetryText, _poetryTitle, _choiceText1, _choiceText2;
  platform::Weak<platform::Image> _pic;
  platform::Weak<platform::GameObject> _explainRoot, _poetryRoot, _choiceGroup, _choiceBtn1, _choiceBtn2;
  platform::Weak<platform::GameObject> _showAnswer, _showRight, _showWrong;
  float _choiceHomeY = 0;
};

}  // namespace SUIFW::Diplomats::Game
