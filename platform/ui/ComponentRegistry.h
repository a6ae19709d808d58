#pragma once
// Component types by name, so templates can attach engine controls and game classes (forms,
// widgets, markers) alike. A registration adds the component and applies its template properties.

#include <functional>
#include <string>
#include <typeinfo>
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
  // Registers T under its class name without namespaces ("UI_Animator" for SUIFW::UI_Animator), the
  // name templates use: the class is then spelled once.
  template <class T>
  static void Register(std::function<void(T&, const TemplateProps&)> configure = {}) {
    Register<T>(ClassName(typeid(T)), std::move(configure));
  }
  // A class's name without its namespaces, as Register<T>() registers it.
  static std::string ClassName(const std::type_info& type);
  static bool Has(const std::string& typeName);
  // Adds a component of `typeName` to `node`; null when the name is unknown (the caller logs).
  static Component* Create(const std::string& typeName, GameObject& node, const TemplateProps& props);
  static std::vector<std::string> Names();
};

}  // namespace platform
