#include "platform/ui/ComponentRegistry.h"

#include <map>

namespace platform {

namespace {
std::map<std::string, ComponentRegistry::Factory>& Factories() {
  static std::map<std::string, ComponentRegistry::Factory> factories;
  return factories;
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
