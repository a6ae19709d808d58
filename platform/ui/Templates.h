#pragma once
// Node-tree templates (JSON assets, format in docs/templates.md): parsed once per resource path and
// instantiated on demand. Components get their properties before Awake runs, so a component's
// Awake sees its configuration and the whole tree.

#include <memory>
#include <string>
#include <vector>

#include "platform/base/JsonValue.h"
#include "platform/base/Result.h"

namespace platform {

class GameObject;

// One parsed node of a template.
struct TemplateNode {
  std::string name;
  bool active = true;
  std::string tag;
  JsonValue rect;                      // null: keep the defaults
  std::vector<JsonValue> components;   // each an object with "type"
  std::vector<TemplateNode> children;
  std::string subTemplate;             // "template": instantiate that template here
};

class Templates {
public:
  // The parsed template at `resourcePath` (cached); an error when missing or malformed.
  static Result<std::shared_ptr<const TemplateNode>> Load(const std::string& resourcePath);
  // Parses template JSON text (tests, tools); `name` is used in error lines.
  static Result<std::shared_ptr<const TemplateNode>> Parse(const std::string& text, const std::string& name);
  // Builds the template under `parent` (or as a root of the active scene); null and an error line
  // when the template cannot be loaded. Unknown component types and bad properties are logged
  // (naming the template and node) and skipped.
  static GameObject* Instantiate(const std::string& resourcePath, GameObject* parent = nullptr);
  static GameObject* Instantiate(const TemplateNode& node, const std::string& templateName, GameObject* parent);
  // Applies a "rect" object to a node's RectTransform (also used by tools).
  static void ApplyRect(const JsonValue& rect, GameObject& node, const std::string& templateName);
  static void ClearCache();
};

}  // namespace platform
