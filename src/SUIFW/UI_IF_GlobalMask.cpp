/*
 * Fills in the form's layer, show mode and mask type, which is all that this form defines.
 */
#include "SUIFW/UI_IF_GlobalMask.h"

namespace SUIFW::Diplomats::Common {

void UI_IF_GlobalMask::Init() {
  CurrentUIType().UIForms_Type = UIFormType::Topside;
  CurrentUIType().UIForms_ShowMode = UIFormShowMode::Normal;
  CurrentUIType().UIForm_LucencyType = UIFormLucenyType::Lucency;
}

}  // namespace SUIFW::Diplomats::Common
