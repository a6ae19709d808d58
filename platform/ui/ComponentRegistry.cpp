#include "platform/ui/ComponentRegistry.h"

#include <map>

#include "platform/ui/BuiltinComponents.h"

namespace platform {

namespace {
std::map<std::string, ComponentRegistry::Factory>& Factories() {
  static std::map<std::string, ComponentRegistry::Factory> factories;
  return factories;
}

// The engine's own types are there before any template asks (a static library would drop
// self-registering files the program never names).
void EnsureBuiltins() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterBuiltinComponents();
}
}  // namespace

void ComponentRegistry::Register(const std::string& typeName, Factory factory) {
  EnsureBuiltins();
  Factories()[typeName] = std::move(factory);
}

bool ComponentRegistry::Has(const std::string& typeName) {
  EnsureBuiltins();
  return Factories().count(typeName) > 0; }

Component* ComponentRegistry::Create(const std::string& typeName, GameObject& node, const TemplateProps& props) {
  EnsureBuiltins();
  auto it = Factories().find(typeName);
  if (it == Factories().end()) return nullptr;
  return it->second(node, props);
}

std::vector<std::string> ComponentRegistry::Names() {
  EnsureBuiltins();
  std::vector<std::string> out;
  for (auto& [name, f] : Factories()) out.push_back(name);
  return out;
}

}  // namespace platform
