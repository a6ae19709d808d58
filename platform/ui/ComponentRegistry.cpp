#include "platform/ui/ComponentRegistry.h"

#include <map>

#include "platform/ui/BuiltinComponents.h"

namespace platform {

namespace {
std::map<std::string, ComponentRegistry::Factory>& RawFactories() {
  static std::map<std::string, ComponentRegistry::Factory> factories;
  return factories;
}

// The engine's own types come first, so a game registration of the same name replaces them.
std::map<std::string, ComponentRegistry::Factory>& Factories() {
  static bool builtins = false;
  if (!builtins) {
    builtins = true;
    RegisterBuiltinComponents();
  }
  return RawFactories();
}
}  // namespace

void ComponentRegistry::Register(const std::string& typeName, Factory factory) {
  Factories()[typeName] = std::move(factory);
}

bool ComponentRegistry::Has(const std::string& typeName) { return Factories().count(typeName) > 0; }

Component* ComponentRegistry::Create(const std::string& typeName, GameObject& node, const TemplateProps& props) {
  auto it = Factories().find(typeName);
  if (it == Factories().end()) return nullptr;
  return it->second(node, props);
}

std::vector<std::string> ComponentRegistry::Names() {
  std::vector<std::string> out;
  for (auto& [name, f] : Factories()) out.push_back(name);
  return out;
}

}  // namespace platform
