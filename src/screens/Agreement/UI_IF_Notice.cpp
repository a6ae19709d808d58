/*
 * Shows the privacy notice with two tappable document links and reports the player's choice to the
 * start-up flow. Init prepares the text and wires links and buttons. A button stores its answer
 * through Answer and closes the form, and OnHide then passes the stored value on.
 */
#include "screens/Agreement/UI_IF_Notice.h"

#include <functional>

#include "SUIFW/HostHelper.h"
#include "SUIFW/SysDefine.h"
#include "SUIFW/TextLinkListener.h"
#include "SUIFW/UI_Diplomats.h"
#include "config/AppData.h"
#include "config/DDebug.h"
#include "core/GL_Game.h"
#include "core/GL_SceneSwitch.h"
#include "platform/GameObject.h"
#include "platform/ui/Text.h"
#include "screens/Agreement/EAgreement.h"
#include "screens/Agreement/FormatText.h"
#include "sdk/GL_SDK.h"

namespace SUIFW::Diplomats::Agreement {

namespace {

void OpenDocument(EAgreement kind) {
  // Declared as std::function on purpose: a std::any is matched by exact type, and a bare lambda
  // would carry its own closure type.
  std::function<EAgreement()> provider = [kind] { return kind; };
  UI_Diplomats::instance().ShowUI(SysDefine::UI_Path_Agreement, provider);
}

}  // namespace

void UI_IF_Notice::Init() {
  CurrentUIType().UIForms_Type = UIFormType::PopUp;
  CurrentUIType().UIForms_ShowMode = UIFormShowMode::Normal;
  CurrentUIType().UIForm_LucencyType = UIFormLucenyType::Light;
  _txtNotice = platform::Weak<platform::Text>(HostHelper::GetTheChildNodeComponetScripts<platform::Text>(GetGameObject(), "NoticeText"));
  if (platform::Text* text = _txtNotice.Get()) {
    std::string notice = FormatText::Load(AppData::NoticeAssetPath);
    notice = FormatText::Fill(notice, {GL_SDK::instance().GetProductName()});
    // The two documents are links, drawn in a colour of their own.
    for (const char* link : {kUserLink, kPrivacyLink})
      notice = FormatText::ReplaceAll(notice, link, std::string("<color=") + kLinkColor + ">" + link + "</color>");
    // Without rich text the colour tags added above would be printed as they are: "<用户协议>" has
    // become "<color=#3d9cff><用户协议></color>".
    text->SetSupportRichText(true);
    text->SetText(notice);
    auto* links = text->GetGameObject()->AddComponent<TextLinkListener>();
    links->onLink = [this](const std::string& link) { OnLink(link); };
  }
  RigisterButtonObjectEvent("_btnSure", [this](platform::GameObject*) { Answer(true); });
  RigisterButtonObjectEvent("_btnCancel", [this](platform::GameObject*) { Answer(false); });
}

// The comparison includes the angle brackets, so the listener has to report a link with them.
// Other links are logged and open nothing.
void UI_IF_Notice::OnLink(const std::string& link) {
  DDebug::Log("~~~Notice link: ", link);
  if (link == kUserLink) {
    OpenDocument(EAgreement::User);
  } else if (link == kPrivacyLink) {
    OpenDocument(EAgreement::Privacy);
  }
}

void UI_IF_Notice::Answer(bool agree) {
  // Must be set before closing, because OnHide reads it.
  _agree = agree;
  CloseUIForm();
}

// _agree starts as false, so a form that goes away before any button was pressed reports a
// refusal.
void UI_IF_Notice::OnHide() {
  BaseUIForm::OnHide();
  if (GL_Game::InstanceCount() > 0)
    if (GL_SceneSwitch* flow = GL_Game::instance().SceneSwitch()) flow->SetNotice(_agree);
}

}  // namespace SUIFW::Diplomats::Agreement
