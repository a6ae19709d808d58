/*
 * Connects the two localization widgets to the template system: each function registered here
 * copies a node's properties into the widget it is handed, using the fallback written beside a
 * property that has one. Templates naming these types depend on this having run first.
 */
#include "config/LocalizationComponents.h"

#include "config/LocalizationSprite.h"
#include "config/Widget_LocalizationTextByID.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/TemplateProps.h"

using platform::ComponentRegistry;
using platform::TemplateProps;

void LocalizationComponents::Register() {
  ComponentRegistry::Register<Widget_LocalizationTextByID>([](Widget_LocalizationTextByID& w, const TemplateProps& p) {
        w.SetId(p.String("id"));
        w.SetIsBold(p.Bool("isBold", false));
        w.SetIsMeshText(p.Bool("isMeshText", false));
        w.SetIsMeshTextUI(p.Bool("isMeshTextUI", false));
        w.cnFontPath = p.String("cnFont");
        w.enFontPath = p.String("enFont");
      });
  ComponentRegistry::Register<LocalizationSprite>([](LocalizationSprite& s, const TemplateProps& p) {
        s.cnSprite = p.String("cnSprite");
        s.enSprite = p.String("enSprite");
        // Same default as the member itself, so omitting the property keeps native sizing on.
        s.setNativeSize = p.Bool("setNativeSize", true);
      });
}
