#include "SUIFW/UI_IF_Demo.h"

namespace SUIFW {

void UI_IF_Demo::Init() {
  CurrentUIType() = settings;
  _isNeedRefresh = needRefresh;
  if (!closeButton.empty())
    RigisterButtonObjectEvent(closeButton, [this](platform::GameObject*) { CloseUIForm(formName); });
}

}  // namespace SUIFW
