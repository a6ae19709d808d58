#include "SUIFW/FormComponents.h"

#include <initializer_list>
#include <utility>

#include "SUIFW/UICamera.h"
#include "SUIFW/UI_Animator.h"
#include "SUIFW/UI_IF_Demo.h"
#include "SUIFW/UI_IF_GlobalMask.h"
#include "SUIFW/UI_IF_NetLoading.h"
#include "platform/Log.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/TemplateProps.h"

using platform::ComponentRegistry;
using platform::TemplateProps;

namespace {

// The enum value named by `key`; an unknown name logs the choices.
template <class E>
E Choice(const TemplateProps& p, const std::string& key, std::initializer_list<std::pair<const char*, E>> names,
         E fallback) {
  if (!p.Has(key)) return fallback;
  std::string value = p.String(key);
  std::string known;
  for (auto& [name, e] : names) {
    if (value == name) return e;
    known += known.empty() ? name : std::string(" | ") + name;
  }
  p.Error(platform::Cat("'", key, "' is '", value, "'; expected ", known));
  return fallback;
}

void ConfigureDemo(SUIFW::UI_IF_Demo& form, const TemplateProps& p) {
  using namespace SUIFW;
  form.formName = p.String("form");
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
  form.closeButton = p.String("closeButton");
  form.needRefresh = p.Bool("needRefresh", false);
  form._isOpenMainUp = p.Bool("openMainUp", false);
}

}  // namespace

void FormComponents::Register() {
  using namespace SUIFW;
  ComponentRegistry::Register<UI_Animator>("UI_Animator", [](UI_Animator& a, const TemplateProps& p) {
    a.showAnimationName = p.String("showAnimationName");
    a.hideAnimationName = p.String("hideAnimationName");
  });
  ComponentRegistry::Register<UICamera>("UICamera",
                                        [](UICamera& c, const TemplateProps& p) { c.SetDepth(p.Number("depth", 0)); });
  ComponentRegistry::Register<Diplomats::Common::UI_IF_NetLoading>("UI_IF_NetLoading");
  ComponentRegistry::Register<Diplomats::Common::UI_IF_GlobalMask>("UI_IF_GlobalMask");
  ComponentRegistry::Register<UI_IF_Demo>("UI_IF_Demo", &ConfigureDemo);
}
