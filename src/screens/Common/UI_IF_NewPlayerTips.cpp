/*
 * Announces a coin bonus and pays it out when the form hides. InitData stores the claim reply and
 * arms the grant by clearing _granted, Refresh writes the text, and the buttons merely close the
 * form. OnHide does the crediting, so the shown and the paid amount both come from Coins().
 */
#include "screens/Common/UI_IF_NewPlayerTips.h"

#include <cstdio>
#include <vector>

#include "SUIFW/HostHelper.h"
#include "SUIFW/UIManager.h"
#include "SUIFW/UI_HintMessage.h"
#include "reward/Fly_Manager.h"
#include "net/GL_PlayerData.h"
#include "platform/ui/Text.h"
#include "screens/Agreement/FormatText.h"

namespace SUIFW::Diplomats::Common {

using Agreement::FormatText;

void UI_IF_NewPlayerTips::Init() {
  CurrentUIType().UIForms_Type = UIFormType::PopUp;
  CurrentUIType().UIForms_ShowMode = UIFormShowMode::Normal;
  CurrentUIType().UIForm_LucencyType = UIFormLucenyType::Dark;
  _descriptionText =
      platform::Weak<platform::Text>(HostHelper::GetTheChildNodeComponetScripts<platform::Text>(GetGameObject(), "Description"));
  RigisterButtonObjectEvent("Btn_Sign", [this](platform::GameObject*) { CloseUIForm(); });
  RigisterButtonObjectEvent("Btn_Back", [this](platform::GameObject*) { CloseUIForm(); });
}

void UI_IF_NewPlayerTips::InitData(const std::any& data) {
  // The pointer form of any_cast yields null on another type instead of throwing, so unexpected
  // data leaves the form's state untouched.
  const auto* args = std::any_cast<std::vector<std::any>>(&data);
  if (!args) return;
  if (!args->empty())
    if (const auto* reply = std::any_cast<Net_CB_GamecoreAccept>(&(*args)[0])) {
      _gamecoreAccept = *reply;
      // Only a real reply arms the grant. If the form opens without one, _granted keeps its value
      // and a reply already paid is not paid again.
      _granted = false;
    }
  if (args->size() > 1)
    if (const bool* up = std::any_cast<bool>(&(*args)[1])) _isActiveMainUp = *up;
}

int UI_IF_NewPlayerTips::Coins() const {
  // Only the first reward of the reply counts; a missing or empty list gives 0.
  return _gamecoreAccept.rewards && !_gamecoreAccept.rewards->empty() ? _gamecoreAccept.rewards->front().num : 0;
}

std::string UI_IF_NewPlayerTips::Describe(int coins) {
  char yuan[32];
  // The double divisor keeps the fraction: 30000 coins give "0.30", where integer division would
  // give 0. The largest int gives "21474.84", well within the 32 bytes.
  std::snprintf(yuan, sizeof yuan, "%.2f", coins / 100000.0);
  return FormatText::Fill(kDescription, {std::to_string(coins), yuan});
}

void UI_IF_NewPlayerTips::Refresh(bool) {
  if (platform::Text* text = _descriptionText.Get()) text->SetText(Describe(Coins()));
}

void UI_IF_NewPlayerTips::OnHide() {
  BaseUIForm::OnHide();
  // Granted once per reply, however the form was closed.
  if (_granted) return;
  // Set before the balance changes, so a hide triggered by the calls below cannot pay again.
  _granted = true;
  const int coins = Coins();
  GL_PlayerData& player = GL_PlayerData::instance();
  player.SetCoin(player.Coin() + coins);
  // The coins fly to the top bar, which counts up (and is told the balance changed).
  Logic::Fly::Fly_Manager::instance().MainUpFly(Logic::Fly::EFlyItemType::Coin, {0, 0, 0}, _isActiveMainUp);
  UI_HintMessage::_().ShowMessage(FormatText::Fill("恭喜！获得{0}金币", {std::to_string(coins)}));
  // Comes after SetCoin, so a withdraw form that reads the balance in its refresh finds the bonus
  // included.
  if (BaseUIForm* withdraw = UIManager::GetInstance().GetUI("NewWithdraw")) withdraw->Refresh(true);
}

}  // namespace SUIFW::Diplomats::Common
