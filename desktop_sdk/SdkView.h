#pragma once
// Small helpers the desktop SDK's on-screen pieces share: building a template of the SDK's own
// ("DesktopSdk/...") with the game's theme, and finding its named nodes. A missing template or
// node is logged with the name to fix; the caller then goes on without it.

#include <string>
#include <string_view>

#include "platform/GameObject.h"

namespace desktop_sdk {

struct SdkView {
  // The template at `resourcePath` built under `parent`; null (logged) when it cannot be.
  static platform::GameObject* Build(const std::string& resourcePath, platform::GameObject* parent);
  // The first node named `name` below `root` (or root itself); null and a log line when absent.
  static platform::GameObject* Find(platform::GameObject* root, std::string_view name);
  // The component of type T on the node named `name`; null (logged) when either is absent.
  template <class T>
  static T* Get(platform::GameObject* root, std::string_view name) {
    platform::GameObject* node = Find(root, name);
    T* component = node ? node->GetComponent<T>() : nullptr;
    if (node && !component) LogMissing(root, name, "the expected component");
    return component;
  }
  // Sets the text of the Text on the node named `name`.
  static void SetText(platform::GameObject* root, std::string_view name, const std::string& text);

private:
  static void LogMissing(platform::GameObject* root, std::string_view name, std::string_view what);
};

}  // namespace desktop_sdk
