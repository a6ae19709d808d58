/*
 * Builds the SDK's templates and looks up their nodes by name, logging what is absent so that
 * callers can carry on. A caller builds a root first and hands it to the lookups, where a null
 * root gives null results and leaves texts unset.
 */
#include "desktop_sdk/SdkView.h"

#include "platform/base/Log.h"
#include "platform/ui/Templates.h"
#include "platform/ui/Text.h"
#include "platform/ui/Theme.h"

namespace desktop_sdk {

platform::GameObject* SdkView::Build(const std::string& resourcePath, platform::GameObject* parent) {
  // The game loads its theme with its first form; the SDK may show something before that.
  if (!platform::Theme::FindColor("panel")) platform::Theme::Load();
  platform::GameObject* root = platform::Templates::Instantiate(resourcePath, parent);
  if (!root)
    platform::Log::Error(
        platform::Cat("desktop SDK: cannot show '", resourcePath, "'; check assets/", resourcePath, ".json"));
  return root;
}

platform::GameObject* SdkView::Find(platform::GameObject* root, std::string_view name) {
  // Stays quiet for a null root, because Build has already logged the template that failed.
  if (!root) return nullptr;
  // The root is compared first, so it wins over a descendant of the same name.
  if (root->Name() == name) return root;
  platform::GameObject* node = root->FindDeep(name);
  if (!node) LogMissing(root, name, "the node");
  return node;
}

void SdkView::SetText(platform::GameObject* root, std::string_view name, const std::string& text) {
  if (platform::Text* t = Get<platform::Text>(root, name)) t->SetText(text);
}

void SdkView::LogMissing(platform::GameObject* root, std::string_view name, std::string_view what) {
  platform::Log::Error(platform::Cat("desktop SDK: '", root->Name(), "' lacks ", what, " '", name,
                                     "'; its template under assets/DesktopSdk must have it"));
}

}  // namespace desktop_sdk
