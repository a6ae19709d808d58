#include "SUIFW/UI_IF_NetLoading.h"

namespace SUIFW::Diplomats::Common {

void UI_IF_NetLoading::Init() {
  CurrentUIType().UIForms_Type = UIFormType::Topside;
  CurrentUIType().UIForms_ShowMode = UIFormShowMode::Normal;
  CurrentUIType().UIForm_LucencyType = UIFormLucenyType::Lucency;
}

}  // namespace SUIFW::Diplomats::Common
