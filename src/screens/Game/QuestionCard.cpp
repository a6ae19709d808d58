/*
 * Fills a quiz card and its two choices from a table row and moves the right and wrong markers
 * around. Bind must come first, since the other instance methods work on the widgets it finds and
 * skip those that are null. Show resets the card and then fills it by question type; Mark hangs a
 * marker on a choice, and MoveBack returns both to their holder.
 */
#include "screens/Game/QuestionCard.h"

#include <cstdlib>

#include "SUIFW/BaseUIForm.h"
#include "SUIFW/HostHelper.h"
#include "config/DDebug.h"
#include "game/LevelMedia.h"
#include "platform/GameObject.h"
#include "platform/anim/Tween.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteLoader.h"
#include "platform/base/Utf8.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tables/DataModuleManager.h"

namespace SUIFW::Diplomats::Game {

using platform::GameObject;
using platform::Text;

namespace {

// A null parent is not searched but still logs the name, so Bind can chain lookups without checks;
// one missing container then logs its children too.
GameObject* Node(GameObject* parent, const char* name) {
  GameObject* node = parent ? HostHelper::FindTheChildNode(parent, name) : nullptr;
  if (!node) platform::Log::Warning(platform::Cat("~~~找不到UI 界面: ", name));
  return node;
}

// Only a missing node is logged; a node that lacks the component gives null silently.
template <class T>
T* Find(GameObject* parent, const char* name) {
  GameObject* node = Node(parent, name);
  return node ? node->GetComponent<T>() : nullptr;
}

void SetText(const platform::Weak<Text>& text, const std::string& value) {
  if (Text* t = text.Get()) t->SetText(value);
}

void SetActive(const platform::Weak<GameObject>& node, bool active) {
  if (GameObject* n = node.Get()) n->SetActive(active);
}

}  // namespace

// Parents are resolved before their children, because each lookup starts at the node stored just
// above. The explanation and the poem both own a child "Text", which only the search root tells
// apart.
void QuestionCard::Bind(GameObject* root) {
  GameObject* area = Node(root, "GameArea");
  _kindTitle = Find<Text>(area, "KindTitle");
  _explainRoot = Node(area, "GuessFromExplainRoot");
  _explainText = Find<Text>(_explainRoot.Get(), "Text");
  _pic = Find<platform::Image>(_explainRoot.Get(), "Pic");
  _poetryRoot = Node(area, "AncientPoetryCrosswordRoot");
  _poetryText = Find<Text>(_poetryRoot.Get(), "Text");
  _poetryTitle = Find<Text>(_poetryRoot.Get(), "PoemTitle");
  _choiceGroup = Node(root, "ChoiceBtnGroup");
  // Read here because SlideIn overwrites the position; binding after a slide would record the
  // moved y instead of the template's.
  if (GameObject* group = _choiceGroup.Get()) _choiceHomeY = group->Rect().AnchoredPosition().y;
  _choiceBtn1 = Node(_choiceGroup.Get(), "ChoiceBtn1");
  _choiceBtn2 = Node(_choiceGroup.Get(), "ChoiceBtn2");
  _choiceText1 = Find<Text>(_choiceBtn1.Get(), "ChoiceText1");
  _choiceText2 = Find<Text>(_choiceBtn2.Get(), "ChoiceText2");
  _showAnswer = Node(_choiceGroup.Get(), "ShowAnswer");
  _showRight = Node(_showAnswer.Get(), "ShowRight");
  _showWrong = Node(_showAnswer.Get(), "ShowWrong");
}

// Needs Bind first and a BaseUIForm on `formRoot`; without the form nothing is wired. Each handler
// keeps its own copy of the callback and its index.
void QuestionCard::OnChoice(GameObject* formRoot, std::function<void(int)> onChoice) {
  auto* form = formRoot ? formRoot->GetComponent<BaseUIForm>() : nullptr;
  if (!form) return;
  for (int index : {1, 2}) {
    GameObject* button = Choice(index);
    if (!button) continue;
    form->RigisterButtonObjectEvent(button->GetComponent<platform::Button>(),
                                    [onChoice, index](GameObject*) { onChoice(index); });
  }
}

// Writes two underscores for each character but the last, which follows outside the colour tag.
// "床前明月光" becomes eight underscores and then "光"; a one-character line keeps its character behind
// an empty tag, and an empty line comes back as is.
std::string QuestionCard::BlankLine(const std::string& line) {
  // Decoded first because a Chinese character takes several bytes in UTF-8; counting bytes would
  // give too many blanks and cut the last character apart.
  const std::u32string chars = platform::Utf8::Decode(line);
  if (chars.empty()) return line;
  std::string out = "<color=#b50005>";
  for (size_t i = 0; i + 1 < chars.size(); ++i) out += "__";
  out += "</color>";
  platform::Utf8::Append(out, chars.back());
  return out;
}

void QuestionCard::Show(const TableAnswerInfoData* question) {
  // Everything specific to one type is hidden first, so a failed lookup below cannot leave the
  // previous question's picture, explanation or poem on view.
  if (platform::Image* pic = _pic.Get()) pic->GetGameObject()->SetActive(false);
  if (Text* explain = _explainText.Get()) explain->GetGameObject()->SetActive(false);
  SetActive(_poetryRoot, false);
  SetActive(_explainRoot, true);
  // A null question stops after the reset above: the picture, explanation and poem are hidden,
  // while the title and choice texts keep their old values.
  if (!question) return;
  DataModuleManager& tables = DataModuleManager::instance();
  // The cases leave with break, not return, so the choice texts after the switch are set even when
  // a lookup fails.
  switch (question->Type) {
    case 1: {
      SetText(_kindTitle, "看释义 猜成语");
      if (question->TitleText.empty()) break;
      // The title holds the idiom's id as text; atoi turns text that is not a number into 0, which
      // is then looked up like any other id.
      const TableIdiomInfoData* idiom = tables.TableIdiomInfoData_Dictionary().Find(std::atoi(question->TitleText.c_str()));
      if (!idiom) {
        DDebug::LogWarning("~~~question ", question->ID, " names idiom ", question->TitleText, ", which is not in the table");
        break;
      }
      SetText(_explainText, idiom->Explain);
      if (Text* t = _explainText.Get()) t->GetGameObject()->SetActive(true);
      break;
    }
    case 2:
      SetText(_kindTitle, "看图 猜成语");
      if (!question->Picture.empty()) ShowPicture(*question);
      break;
    case 3: {
      SetText(_kindTitle, "补全诗句");
      // The title is "poem id-line": "12-3" means the third line of poem 12. Without a dash only
      // the kind title is set and nothing is logged.
      const size_t dash = question->TitleText.find('-');
      if (dash == std::string::npos) break;
      const int poemId = std::atoi(question->TitleText.substr(0, dash).c_str());
      const int line = std::atoi(question->TitleText.substr(dash + 1).c_str());
      const TableAncientPoetryData* poem = tables.TableAncientPoetryData_Dictionary().Find(poemId);
      // The range check must come before the array access below, which uses line - 1 as its index.
      if (!poem || line < 1 || line > 4) {
        DDebug::LogWarning("~~~question ", question->ID, " names poem line ", question->TitleText, ", which does not exist");
        break;
      }
      // Copies of the lines, so blanking one does not alter the table row.
      std::string lines[4] = {poem->TheFirst, poem->TheSecond, poem->TheThird, poem->TheFourth};
      lines[line - 1] = BlankLine(lines[line - 1]);
      SetText(_poetryText, lines[0] + "\n" + lines[1] + "\n" + lines[2] + "\n" + lines[3]);
      SetText(_poetryTitle, "《" + poem->Name + "》 " + poem->Author);
      // The roots are swapped only after the poem texts are set, so each failed path above leaves
      // the explanation root showing.
      SetActive(_explainRoot, false);
      SetActive(_poetryRoot, true);
      break;
    }
    default:
      SetText(_kindTitle, "选出正确答案");
      break;
  }
  SetText(_choiceText1, question->Select1);
  SetText(_choiceText2, question->Select2);
}

void QuestionCard::ShowPicture(const TableAnswerInfoData& question) {
  platform::Image* image = _pic.Get();
  if (!image) return;
  const std::string path = LevelMedia::PicturePath(question.Picture);
  auto sprite = path.empty() ? nullptr : platform::SpriteLoader::Load(path);
  // An empty path and a failed load end up here alike; the image stays hidden because Show has
  // already switched it off.
  if (!sprite) {
    DDebug::LogWarning("~~~the picture ", question.Picture, " of question ", question.ID,
                       " is missing; the question is shown without it");
    return;
  }
  image->SetSprite(sprite);
  image->GetGameObject()->SetActive(true);
}

// The marker becomes a child of the button, and only then is (0, 0) relative to that button.
// Choice() treats every number other than 2 as the first choice.
void QuestionCard::Mark(int choice, bool right) {
  GameObject* marker = Marker(right);
  GameObject* button = Choice(choice);
  if (!marker || !button) return;
  HostHelper::AddChildNodeToParentNode(button, marker);
  marker->Rect().SetAnchoredPosition({0, 0});
}

void QuestionCard::MoveBack() {
  GameObject* holder = _showAnswer.Get();
  if (!holder) return;
  for (bool right : {true, false}) {
    GameObject* m = Marker(right);
    // A marker that is already home is left alone, so calling this without a prior Mark changes
    // nothing.
    if (!m || m->Parent() == holder) continue;
    HostHelper::AddChildNodeToParentNode(holder, m);
    m->Rect().SetAnchoredPosition({0, 0});
    // The scale is restored too, so a marker that was scaled while on a button does not come back
    // at the wrong size.
    m->Rect().SetLocalScale({1, 1, 1});
  }
}

void QuestionCard::SlideIn(float y, float seconds) {
  GameObject* group = _choiceGroup.Get();
  if (!group) return;
  // On a canvas 1080 wide the group starts at x = 3240 and slides to x = 0, fast at first and
  // slowing towards the end.
  group->Rect().SetAnchoredPosition({3 * platform::Screen::CanvasSize().x, y});
  platform::Tween::Move(group, {0, y}, seconds).SetEase(platform::Ease::OutCubic).SetHost(group);
}

}  // namespace SUIFW::Diplomats::Game
