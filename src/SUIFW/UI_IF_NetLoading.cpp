/*
 * Adds up unscaled frame time while the form is up and, at the limit, closes the form before
 * showing the hint; Refresh zeroes the sum.
 */
#include "SUIFW/UI_IF_NetLoading.h"

#include "SUIFW/UI_HintMessage.h"
#include "platform/base/Log.h"
#include "platform/Time.h"

namespace SUIFW::Diplomats::Common {

void UI_IF_NetLoading::Init() {
  CurrentUIType().UIForms_Type = UIFormType::Topside;
  CurrentUIType().UIForms_ShowMode = UIFormShowMode::Normal;
  CurrentUIType().UIForm_LucencyType = UIFormLucenyType::Lucency;
}

void UI_IF_NetLoading::onUpdate() {
  // A form already on its way out must not time out and show the hint.
  if (UiBaseState() == UIBaseState::Closeing || UiBaseState() == UIBaseState::Closeed) return;
  _waited += platform::Time::UnscaledDeltaTime();
  if (_waited < kTimeoutSeconds) return;
  platform::Log::Warning("~~~NetLoading: no reply came; the cover closes");
  _waited = 0;
  CloseUIForm();
  UI_HintMessage::_().ShowMessage(kTimeoutHint);
}

}  // namespace SUIFW::Diplomats::Common
