#include "SUIFW/FormComponents.h"

#include "SUIFW/UICamera.h"
#include "SUIFW/UI_Animator.h"
#include "SUIFW/UI_IF_Demo.h"
#include "SUIFW/UI_IF_GlobalMask.h"
#include "SUIFW/UI_IF_NetLoading.h"
#include "SUIFW/WidgetComponents.h"
#include "screens/Agreement/UI_IF_Agreement.h"
#include "screens/Agreement/UI_IF_Check.h"
#include "screens/Agreement/UI_IF_Notice.h"
#include "screens/Agreement/UI_IF_Setting.h"
#include "screens/Agreement/UI_IF_TipsPage.h"
#include "screens/Agreement/UI_IF_WeChatLogin.h"
#include "screens/Common/UI_IF_Alert.h"
#include "screens/Common/UI_IF_NewPlayerTips.h"
#include "screens/Game/UI_IF_Loading.h"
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
  ComponentRegistry::Register<Diplomats::Common::UI_IF_NetLoading>("UI_IF_NetLoading");
  ComponentRegistry::Register<Diplomats::Common::UI_IF_GlobalMask>("UI_IF_GlobalMask");
  ComponentRegistry::Register<UI_IF_Demo>("UI_IF_Demo", &UI_IF_Demo::Configure);
  ComponentRegistry::Register<Diplomats::Common::UI_IF_Alert>("UI_IF_Alert");
  ComponentRegistry::Register<Diplomats::Common::UI_IF_NewPlayerTips>("UI_IF_NewPlayerTips");
  ComponentRegistry::Register<Diplomats::Game::UI_IF_Loading>("UI_IF_Loading", [](Diplomats::Game::UI_IF_Loading& f,
                                                                                  const TemplateProps& p) {
    f._bg = p.Strings("bg");
  });
  ComponentRegistry::Register<Diplomats::Agreement::UI_IF_Notice>("UI_IF_Notice");
  ComponentRegistry::Register<Diplomats::Agreement::UI_IF_Agreement>("UI_IF_Agreement");
  ComponentRegistry::Register<Diplomats::Agreement::UI_IF_Check>("UI_IF_Check");
  ComponentRegistry::Register<Diplomats::Agreement::UI_IF_TipsPage>("UI_IF_TipsPage");
  ComponentRegistry::Register<Diplomats::Agreement::UI_IF_WeChatLogin>("UI_IF_WeChatLogin");
  ComponentRegistry::Register<Diplomats::Agreement::UI_IF_Setting>("UI_IF_Setting");
  // Form templates are built from the widgets, so whoever can load a form can load them too.
  WidgetComponents::Register();
  ScreenComponents::Register();
}
