#pragma once
// A demonstration form for the forms demo script (tools/forms.script) and for trying templates:
// its layer, show mode and mask come from the template, and a click on its close button closes
// it by the name it is listed under. Not a screen of the game.
//
//   { "type": "UI_IF_Demo", "form": "DemoDialog", "layer": "PopUp", "mask": "Dark",
//     "closeButton": "Panel/OkButton" }

#include <string>

#include "SUIFW/BaseUIForm.h"

namespace platform {
class TemplateProps;
}

namespace SUIFW {

class UI_IF_Demo : public platform::Copyable<UI_IF_Demo, BaseUIForm> {
public:
  // The settings the template gives (applied in Init).
  std::string formName;     // the name in the forms configuration
  UIType settings;
  std::string closeButton;  // node whose click closes the form; empty: none
  bool needRefresh = false;

  // Reads the properties above from a template (the registration of "UI_IF_Demo").
  static void Configure(UI_IF_Demo& form, const platform::TemplateProps& props);

  std::string ConfiguredName() const override { return formName; }
  void Init() override;
  void Refresh(bool) override {}
  void onUpdate() override {}
};

}  // namespace SUIFW
