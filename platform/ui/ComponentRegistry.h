#pragma once
// Component types by name, so templates can attach engine controls and game classes (forms,
// widgets, markers) alike. A registration adds the component and applies its template properties.

#include <functional>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/ui/TemplateProps.h"

namespace platform {

class ComponentRegistry {
public:
  using Factory = std::function<Component*(GameObject& node, const TemplateProps& props)>;

  // Makes `typeName` creatable from templates; a later registration of the same name replaces it.
  static void Register(const std::string& typeName, Factory factory);
  // Registers T, added with its default constructor and then configured from the properties.
  template <class T>
  static void Register(const std::string& typeName, std::function<void(T&, const TemplateProps&)> configure = {}) {
    Register(typeName, [configure](GameObject& node, const TemplateProps& props) -> Component* {
      T* c = node.AddComponent<T>();
      if (configure) configure(*c, props);
      return c;
    });
  }
  static bool Has(const std::string& typeName);
  // Adds a component of `typeName` to `node`; null when the name is unknown (the caller logs).
  static Component* Create(const std::string& typeName, GameObject& node, const TemplateProps& props);
  static std::vector<std::string> Names();
};

}  // namespace platform
