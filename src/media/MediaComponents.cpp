/*
 * Ties the component names used in templates to their C++ types and reads the properties of the
 * one type here that has them.
 */
#include "media/MediaComponents.h"

#include "media/GL_Audio.h"
#include "media/GL_Effect.h"
#include "media/GL_Effect_Animator.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/TemplateProps.h"
#include "reward/FlyComponents.h"

using platform::ComponentRegistry;
using platform::TemplateProps;

void MediaComponents::Register() {
  ComponentRegistry::Register<GL_Audio>("GL_Audio");
  ComponentRegistry::Register<GL_Effect>("GL_Effect");
  ComponentRegistry::Register<GL_Effect_Animator>("GL_Effect_Animator",
                                                  [](GL_Effect_Animator& e, const TemplateProps& p) {
                                                    // A template without `life` gets 0, which makes the
                                                    // effect last as long as its clip.
                                                    e.SetLife(p.Number("life", 0));
                                                    e.SetAnimationName(p.String("animation"));
                                                  });
  // Included here so that one call to Register covers the fly types too.
  FlyComponents::Register();
}
