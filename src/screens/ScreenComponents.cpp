/*
 * Ties the component names used in templates to the C++ classes behind the game's screens and the
 * task row, so the UI framework can build them. Each registration pairs a class with its name, and
 * the classes that take data from the template also pass a function that copies the properties
 * into the object's public fields. Sprite lists go through one shared helper that loads them,
 * while other properties are handed over as plain strings. Registration has to come before the
 * loading of a form that uses these names.
 */
#include "screens/ScreenComponents.h"

#include "platform/render/SpriteLoader.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/TemplateProps.h"
#include "screens/Agreement/UI_IF_Agreement.h"
#include "screens/Agreement/UI_IF_Check.h"
#include "screens/Agreement/UI_IF_Notice.h"
#include "screens/Agreement/UI_IF_Setting.h"
#include "screens/Agreement/UI_IF_TipsPage.h"
#include "screens/Agreement/UI_IF_WeChatLogin.h"
#include "screens/Common/UI_IF_Alert.h"
#include "screens/Common/UI_IF_GetCoin.h"
#include "screens/Common/UI_IF_GetNormal.h"
#include "screens/Common/UI_IF_GetResult.h"
#include "screens/Common/UI_IF_NewPlayerTips.h"
#include "screens/Game/UI_IF_Fail.h"
#include "screens/Game/UI_IF_GetReward.h"
#include "screens/Game/UI_IF_Loading.h"
#include "screens/Game/UI_IF_PureGame.h"
#include "screens/Main/UI_IF_Main.h"
#include "screens/Main/UI_IF_MainUp.h"
#include "task/FF_TaskObj.h"

using platform::ComponentRegistry;
using platform::TemplateProps;

namespace {

// Sprites named by a list property; a missing one is an error naming the template.
std::vector<std::shared_ptr<platform::Sprite>> Sprites(const TemplateProps& p, const std::string& key) {
  // Holds one entry per path in the template's order, because the lists are read by position: in
  // the task row's list, index 3 is the coin icon and index 4 the cash icon.
  std::vector<std::shared_ptr<platform::Sprite>> out;
  for (const std::string& path : p.Strings(key)) {
    auto sprite = platform::SpriteLoader::Load(path);
    if (!sprite) p.Error("'" + key + "' names the sprite '" + path + "', which does not load");
    out.push_back(std::move(sprite));
  }
  return out;
}

}  // namespace

void ScreenComponents::Register() {
  using namespace SUIFW::Diplomats;
  // The string is what templates refer to, so it must stay the same when a class is renamed.
  ComponentRegistry::Register<Main::UI_IF_Main>("UI_IF_Main", [](Main::UI_IF_Main& form, const TemplateProps& p) {
    form.listSprite = Sprites(p, "listSprite");
    // Only the template's name is stored; no row is loaded at this point.
    form.taskItem = p.String("taskItem");
  });
  ComponentRegistry::Register<Main::UI_IF_MainUp>("UI_IF_MainUp");
  ComponentRegistry::Register<Game::UI_IF_GetReward>("UI_IF_GetReward", [](Game::UI_IF_GetReward& form,
                                                                          const TemplateProps& p) {
    form.withdrawSprites = Sprites(p, "withdrawSprites");
  });
  ComponentRegistry::Register<Game::UI_IF_Fail>("UI_IF_Fail");
  ComponentRegistry::Register<Game::UI_IF_PureGame>("UI_IF_PureGame");
  ComponentRegistry::Register<Common::UI_IF_GetResult>("UI_IF_GetResult");
  ComponentRegistry::Register<Common::UI_IF_GetNormal>("UI_IF_GetNormal");
  ComponentRegistry::Register<Common::UI_IF_GetCoin>("UI_IF_GetCoin");
  ComponentRegistry::Register<FF_TaskObj>("FF_TaskObj", [](FF_TaskObj& row, const TemplateProps& p) {
    row.sprites = Sprites(p, "sprites");
  });
  ComponentRegistry::Register<Common::UI_IF_Alert>("UI_IF_Alert");
  ComponentRegistry::Register<Common::UI_IF_NewPlayerTips>("UI_IF_NewPlayerTips");
  ComponentRegistry::Register<Game::UI_IF_Loading>("UI_IF_Loading", [](Game::UI_IF_Loading& f,
                                                                                  const TemplateProps& p) {
    // Kept as paths, unlike the sprite lists, so this step loads none of the backgrounds, of which
    // there is one per build profile.
    f._bg = p.Strings("bg");
  });
  ComponentRegistry::Register<Agreement::UI_IF_Notice>("UI_IF_Notice");
  ComponentRegistry::Register<Agreement::UI_IF_Agreement>("UI_IF_Agreement");
  ComponentRegistry::Register<Agreement::UI_IF_Check>("UI_IF_Check");
  ComponentRegistry::Register<Agreement::UI_IF_TipsPage>("UI_IF_TipsPage");
  ComponentRegistry::Register<Agreement::UI_IF_WeChatLogin>("UI_IF_WeChatLogin");
  ComponentRegistry::Register<Agreement::UI_IF_Setting>("UI_IF_Setting");
}
