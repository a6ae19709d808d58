/*
 * A form whose behaviour comes from template properties instead of code of its own. Configure
 * reads the properties into the form's fields, and Init later copies them into the live display
 * settings and wires the close button, so Configure has to run first. Choice turns a property's
 * text into an enum value and reports text it does not know.
 */
#include "SUIFW/UI_IF_Demo.h"

#include <initializer_list>
#include <utility>

#include "platform/base/Log.h"
#include "platform/ui/TemplateProps.h"

namespace SUIFW {

namespace {

// The enum value named by `key`; an unknown name logs the choices.
template <class E>
E Choice(const platform::TemplateProps& p, const std::string& key,
         std::initializer_list<std::pair<const char*, E>> names, E fallback) {
  // An absent property is normal and takes the fallback without an error.
  if (!p.Has(key)) return fallback;
  std::string value = p.String(key);
  std::string known;
  for (auto& [name, e] : names) {
    // The comparison is exact, including case. Names that did not match are collected for the
    // message, so a layer of "Top" ends with "expected Normal | Fixed | PopUp | Topside".
    if (value == name) return e;
    known += known.empty() ? name : std::string(" | ") + name;
  }
  // Reporting does not stop the setup: the form goes on with the fallback.
  p.Error(platform::Cat("'", key, "' is '", value, "'; expected ", known));
  return fallback;
}

}  // namespace

void UI_IF_Demo::Configure(UI_IF_Demo& form, const platform::TemplateProps& p) {
  form.formName = p.String("form");
  // The fallbacks here and below equal the defaults in UIType, so a template that sets none of
  // these properties behaves like a form with untouched settings.
  form.settings.UIForms_Type = Choice<UIFormType>(p, "layer",
                                                  {{"Normal", UIFormType::Normal},
                                                   {"Fixed", UIFormType::Fixed},
                                                   {"PopUp", UIFormType::PopUp},
                                                   {"Topside", UIFormType::Topside}},
                                                  UIFormType::Normal);
  form.settings.UIForms_ShowMode = Choice<UIFormShowMode>(p, "showMode",
                                                          {{"Normal", UIFormShowMode::Normal},
                                                           {"ReverseChange", UIFormShowMode::ReverseChange},
                                                           {"HideOther", UIFormShowMode::HideOther}},
                                                          UIFormShowMode::Normal);
  form.settings.UIForm_LucencyType = Choice<UIFormLucenyType>(p, "mask",
                                                              {{"Lucency", UIFormLucenyType::Lucency},
                                                               {"Dark", UIFormLucenyType::Dark},
                                                               {"Light", UIFormLucenyType::Light},
                                                               {"Pentrate", UIFormLucenyType::Pentrate}},
                                                              UIFormLucenyType::Lucency);
  form.settings.IsClearStack = p.Bool("clearStack", false);
  form.settings.IsClearStackOnHide = p.Bool("clearStackOnHide", false);
  form.closeButton = p.String("closeButton");
  form.needRefresh = p.Bool("needRefresh", false);
  form._isOpenMainUp = p.Bool("openMainUp", false);
}

void UI_IF_Demo::Init() {
  CurrentUIType() = settings;
  _isNeedRefresh = needRefresh;
  // An empty name means the template has no close button to wire. The handler reads formName when
  // clicked, not when registered, and it must match the name the form was opened under for the
  // close to find it.
  if (!closeButton.empty())
    RigisterButtonObjectEvent(closeButton, [this](platform::GameObject*) { CloseUIForm(formName); });
}

}  // namespace SUIFW
