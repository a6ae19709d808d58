/*
 * Ties the component names used in templates to C++ types and, where a type has properties, to the
 * function that copies them from the template onto the component. Register is the single entry
 * point: it registers the framework's own types, then hands over to the widget and screen
 * registrations.
 */
#include "SUIFW/FormComponents.h"

#include "SUIFW/UICamera.h"
#include "SUIFW/UI_Animator.h"
#include "SUIFW/UI_IF_Demo.h"
#include "SUIFW/UI_IF_GlobalMask.h"
#include "SUIFW/UI_IF_NetLoading.h"
#include "SUIFW/WidgetComponents.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/TemplateProps.h"
#include "screens/ScreenComponents.h"

using platform::ComponentRegistry;
using platform::TemplateProps;

void FormComponents::Register() {
  using namespace SUIFW;
  ComponentRegistry::Register<UI_Animator>("UI_Animator", [](UI_Animator& a, const TemplateProps& p) {
    a.showAnimationName = p.String("showAnimationName");
    a.hideAnimationName = p.String("hideAnimationName");
  });
  ComponentRegistry::Register<UICamera>("UICamera",
                                        [](UICamera& c, const TemplateProps& p) { c.SetDepth(p.Number("depth", 0)); });
  // No configure function is passed for these two, so template properties are not applied to them
  // here.
  ComponentRegistry::Register<Diplomats::Common::UI_IF_NetLoading>("UI_IF_NetLoading");
  ComponentRegistry::Register<Diplomats::Common::UI_IF_GlobalMask>("UI_IF_GlobalMask");
  ComponentRegistry::Register<UI_IF_Demo>("UI_IF_Demo", &UI_IF_Demo::Configure);
  // Form templates are built from the widgets, so whoever can load a form can load them too.
  WidgetComponents::Register();
  ScreenComponents::Register();
}
