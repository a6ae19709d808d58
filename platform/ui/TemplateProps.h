#pragma once
// The properties of one component in a template, as its configure function reads them. Every
// getter takes a fallback; a value of the wrong type, or a "$name" the theme lacks, logs one error
// naming the template, the node and the property, and the fallback is used.

#include <set>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace platform {

class GameObject;
class JsonValue;

class TemplateProps {
public:
  TemplateProps(const JsonValue& props, std::string templateName, std::string nodePath, GameObject* root);

  bool Has(const std::string& key) const;
  std::string String(const std::string& key, const std::string& fallback = {}) const;
  // A number, or "$name" of a theme font size / radius / size.
  float Number(const std::string& key, float fallback = 0) const;
  int Int(const std::string& key, int fallback = 0) const;
  bool Bool(const std::string& key, bool fallback = false) const;
  // "#rrggbb", "#rrggbbaa", "$themeColour" or [r, g, b, a].
  Color ColorValue(const std::string& key, Color fallback = Color::White()) const;
  // [x, y]
  Vec2 Vec2Value(const std::string& key, Vec2 fallback = {}) const;
  std::vector<std::string> Strings(const std::string& key) const;
  std::vector<float> Numbers(const std::string& key) const;
  // The raw JSON of a property (for structured data such as animation clips); null when absent.
  const JsonValue& Raw(const std::string& key) const;

  // Logs an error about this component's properties.
  void Error(const std::string& message) const;
  // The root object of the template being instantiated, and this component's node path in it.
  GameObject* Root() const { return _root; }
  const std::string& TemplateName() const { return _template; }
  const std::string& NodePath() const { return _node; }
  // The property names no getter asked for (typos in templates), "type" excluded.
  std::vector<std::string> UnreadKeys() const;

private:
  const JsonValue* Find(const std::string& key) const;
  const JsonValue& _props;
  std::string _template;
  std::string _node;
  GameObject* _root;
  mutable std::set<std::string> _read;
};

}  // namespace platform
