/*
 * Registers the function that copies template properties into a Fly_Item. The single curves are
 * assigned only when the template has them, which keeps the linear defaults of the class; the
 * plain values are assigned in any case.
 */
#include "reward/FlyComponents.h"

#include "platform/base/JsonValue.h"
#include "platform/ui/BuiltinComponents.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/TemplateProps.h"
#include "reward/Fly_Item.h"

using platform::ComponentRegistry;
using platform::TemplateProps;

void FlyComponents::Register() {
  using Logic::Fly::Fly_Item;
  ComponentRegistry::Register<Fly_Item>("Fly_Item", [](Fly_Item& f, const TemplateProps& p) {
    if (p.Has("moveXCurve")) f.moveXCurve = platform::ReadCurve(p, "moveXCurve");
    if (p.Has("moveYCurve")) f.moveYCurve = platform::ReadCurve(p, "moveYCurve");
    if (p.Has("timeCurve")) f.timeCurve = platform::ReadCurve(p, "timeCurve");
    // Appended in template order; SetPos later draws an index into this list.
    for (const platform::JsonValue& curve : p.Raw("randomsCurves").Items())
      f.randomsCurves.push_back(platform::ReadCurve(p, curve, "randomsCurves"));
    // These fallbacks equal the field defaults in Fly_Item.h, so change both together.
    f.isRandom = p.Bool("isRandom", false);
    f.isRotate = p.Bool("isRotate", false);
    f.spin = p.Number("spin", 0);
    f.flyTimer = p.Number("flyTimer", 2);
    f.delay = p.Number("delay", 0);
    f.endDelay = p.Number("endDelay", 0);
  });
}
