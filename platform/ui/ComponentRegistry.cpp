/*
 * Keeps one name-to-factory map and builds template components from it. Access goes through
 * Factories, which adds the built-in types on first use.
 */
#include "platform/ui/ComponentRegistry.h"

#include <algorithm>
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
    // Set before the call, because a Register made during it comes back through Factories and
    // would otherwise recurse without end.
    builtins = true;
    RegisterBuiltinComponents();
  }
  return RawFactories();
}
}  // namespace

void ComponentRegistry::Register(const std::string& typeName, Factory factory) {
  Factories()[typeName] = std::move(factory);
}

std::string ComponentRegistry::ClassName(const std::type_info& type) {
  std::string name = Demangle(type);
  // With no '<', find gives npos, and min turns that into an erase of nothing at the end. For
  // "a::Box<b::C>" this leaves "a::Box", and the next step "Box".
  name.erase(std::min(name.find('<'), name.size()));  // a template's arguments may hold "::" too
  if (size_t colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
  return name;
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
