#pragma once
// The display settings of one form, made by the form's constructor and filled by its Init.

#include "SUIFW/UIFormLucenyType.h"
#include "SUIFW/UIFormShowMode.h"
#include "SUIFW/UIFormType.h"

namespace SUIFW {

struct UIType {
  // Showing the form first empties the reverse-change stack (its forms stay as they are).
  bool IsClearStack = false;
  // When this form is on top of the reverse-change stack and a reverse-change close happens,
  // every other stack entry is dropped first.
  bool IsClearStackOnHide = false;
  UIFormType UIForms_Type = UIFormType::Normal;
  UIFormShowMode UIForms_ShowMode = UIFormShowMode::Normal;
  UIFormLucenyType UIForm_LucencyType = UIFormLucenyType::Lucency;
};

}  // namespace SUIFW
