/*
 * Shows one of the documents as a scrolled list of paragraph rows. InitData picks the document,
 * Refresh sets the title and starts the load, and the load's callback fills in the product and
 * company names and passes the text to ShowText, which rebuilds the rows. Init must have run
 * before that, as it finds the nodes the others use. One hidden row stays in the form as the
 * template the visible ones are copied from.
 */
#include "screens/Agreement/UI_IF_Agreement.h"

#include <functional>
#include <sstream>

#include "SUIFW/HostHelper.h"
#include "config/AppData.h"
#include "config/DDebug.h"
#include "media/GL_LoadAssetMgr.h"
#include "platform/GameObject.h"
#include "platform/TextAsset.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "screens/Agreement/FormatText.h"
#include "sdk/GL_SDK.h"

namespace SUIFW::Diplomats::Agreement {

namespace {

// A section heading of the documents: a Chinese numeral and "、" ("一、账号").
bool IsHeading(const std::string& line) {
  static constexpr std::string_view kNumerals[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};
  for (std::string_view n : kNumerals)
    if (line.rfind(std::string(n) + "、", 0) == 0) return true;
  return false;
}

}  // namespace

void UI_IF_Agreement::Init() {
  CurrentUIType().UIForms_Type = UIFormType::PopUp;
  CurrentUIType().UIForms_ShowMode = UIFormShowMode::ReverseChange;
  CurrentUIType().UIForm_LucencyType = UIFormLucenyType::Lucency;
  _isFullScreen = false;
  platform::GameObject* root = GetGameObject();
  _txtTitle = platform::Weak<platform::Text>(HostHelper::GetTheChildNodeComponetScripts<platform::Text>(root, "TxtTitle"));
  _content = platform::Weak<platform::GameObject>(HostHelper::FindTheChildNode(root, "Content"));
  _paragraph = platform::Weak<platform::GameObject>(HostHelper::FindTheChildNode(root, "Paragraph"));
  _scroll = platform::Weak<platform::ScrollRect>(HostHelper::GetTheChildNodeComponetScripts<platform::ScrollRect>(root, "Scroll"));
  // Hidden because it is only the template; ShowText switches each copy on.
  if (platform::GameObject* row = _paragraph.Get()) row->SetActive(false);
  RigisterButtonObjectEvent("_btnBack", [this](platform::GameObject*) { CloseUIForm(); });
}

void UI_IF_Agreement::InitData(const std::any& data) {
  // The data must hold exactly a std::function<EAgreement()>. The pointer form of any_cast gives
  // null for any other type instead of throwing, and then, or when the function is empty, the user
  // agreement is shown.
  const auto* provider = std::any_cast<std::function<EAgreement()>>(&data);
  _kind = provider && *provider ? (*provider)() : EAgreement::User;
}

void UI_IF_Agreement::Refresh(bool) { SetAgreementContent(_kind); }

std::string UI_IF_Agreement::AssetPath(EAgreement kind) {
  switch (kind) {
    case EAgreement::Privacy: return AppData::PrivacyAgreement;
    case EAgreement::WithdrawRule: return AppData::WithdrawRule;
    // Leaves the switch for the return below, which also covers a value outside the enum.
    case EAgreement::User: break;
  }
  return AppData::UserAgreement;
}

std::string UI_IF_Agreement::Title(EAgreement kind, const std::string& productName) {
  const char* pattern = kind == EAgreement::Privacy ? "{0}隐私协议" : kind == EAgreement::WithdrawRule ? "{0}提现规则" : "{0}用户协议";
  return FormatText::Fill(pattern, {productName});
}

void UI_IF_Agreement::SetAgreementContent(EAgreement kind) {
  _kind = kind;
  const std::string product = GL_SDK::instance().GetProductName();
  if (platform::Text* title = _txtTitle.Get()) title->SetText(Title(kind, product));
  const std::string path = AssetPath(kind);
  DDebug::Log("path:", path, "---type:", static_cast<int>(kind));
  // Numbers each load so that a late reply can be told from the current one. If document A is
  // request 1 and B is request 2, A's reply finds _request at 2 and is dropped, even when it
  // arrives after B's.
  const int request = ++_request;
  // The load may finish after the form is gone, so the callback holds a weak reference and checks
  // it before touching the form.
  platform::Weak<UI_IF_Agreement> self(this);
  GL_LoadAssetMgr::instance().LoadAsync<platform::TextAsset>(
      path, [self, request, product](GL_AssetPtr<platform::TextAsset> asset) {
        UI_IF_Agreement* form = self.Get();
        if (!form || request != form->_request) return;
        // A missing asset gives a notice in place of the document, and it goes through the same
        // path as a real text.
        const std::string text = asset ? asset->text() : std::string("文档暂时无法打开，请稍后再试。");
        form->ShowText(FormatText::Fill(text, {product, GL_SDK::instance().GetCompany()}));
      });
}

void UI_IF_Agreement::ShowText(const std::string& text) {
  platform::GameObject* content = _content.Get();
  platform::GameObject* row = _paragraph.Get();
  if (!content || !row) return;
  // Walks from the last child down, so the indices still to visit stay right if a destroyed child
  // leaves the list at once. The template is spared, because the new rows are copied from it.
  for (size_t i = content->ChildCount(); i-- > 0;)
    if (content->Child(i) != row) platform::GameObject::Destroy(content->Child(i));
  std::istringstream lines(text);
  std::string line;
  bool first = true;
  // Read from the title label, which SetAgreementContent has already set, so the comparison uses
  // the title with the product name filled in.
  const std::string title = _txtTitle.Get() ? _txtTitle.Get()->GetText() : std::string();
  while (std::getline(lines, line)) {
    // getline cuts at the line feed only. In a text with CRLF endings the leftover carriage return
    // would make the first line differ from the title and blank lines look filled.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The document's own first line repeats the title bar.
    if (std::exchange(first, false) && line == title) continue;
    if (line.empty()) continue;
    platform::GameObject* copy = platform::GameObject::Instantiate(*row, content);
    copy->SetName("Paragraph" + std::to_string(content->ChildCount() - 1));
    // The copy is made from the hidden template, so it has to be switched on.
    copy->SetActive(true);
    if (platform::Text* t = copy->GetComponent<platform::Text>()) {
      t->SetText(line);
      t->SetBold(IsHeading(line));
    }
  }
  // Done last, when the rows of the new text are in place.
  if (platform::ScrollRect* scroll = _scroll.Get()) scroll->SetVerticalNormalizedPosition(1);
}

// Reads the shown text back from the rows, in child order and without the template. Blank lines
// and a dropped title line are absent, as they never became rows.
std::vector<std::string> UI_IF_Agreement::Paragraphs() const {
  std::vector<std::string> out;
  const platform::GameObject* content = _content.Get();
  if (!content) return out;
  for (size_t i = 0; i < content->ChildCount(); ++i) {
    const platform::GameObject* c = content->Child(i);
    if (c == _paragraph.Get()) continue;
    if (const platform::Text* t = c->GetComponent<platform::Text>()) out.push_back(t->GetText());
  }
  return out;
}

}  // namespace SUIFW::Diplomats::Agreement
