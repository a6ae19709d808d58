/*
 * Turns template JSON into a read-only TemplateNode tree and builds live GameObjects from it. Load
 * caches each parsed tree by resource path, ParseNode validates it recursively, and Build walks it
 * depth first, handing a node's "rect" to ApplyRect and its components to the registry. Nested
 * templates go back through Load, so they share the cache. A malformed node rejects the whole
 * template at parse time, while a problem met during building is logged and only that piece is
 * left out. Instantiate sets the root's active state after Build returns, when the whole tree
 * exists.
 */
#include "platform/ui/Templates.h"

#include <map>

#include "platform/AssetLoader.h"
#include "platform/GameObject.h"
#include "platform/base/Json.h"
#include "platform/base/Log.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/TemplateProps.h"

namespace platform {

namespace {

std::map<std::string, std::shared_ptr<const TemplateNode>>& Cache() {
  static std::map<std::string, std::shared_ptr<const TemplateNode>> cache;
  return cache;
}

// Nested "template" references deeper than this are a loop in the content.
constexpr int kMaxTemplateDepth = 16;

// `path` is the parent's slash-joined path, empty for the template's top node, and serves only the
// error lines: node "Title" under "Panel" becomes "Panel/Title". A child's error is passed up
// unchanged, so the first malformed node fails the entire parse.
Result<TemplateNode> ParseNode(const JsonValue& v, const std::string& name, const std::string& path) {
  if (!v.IsObject()) return Error{Cat("template '", name, "': node '", path, "' is not an object")};
  TemplateNode n;
  n.name = v.Get("name").AsString();
  n.subTemplate = v.Get("template").AsString();
  // A node with a "template" may leave its name out, because Build then keeps the name the nested
  // template gave its own root.
  if (n.name.empty() && n.subTemplate.empty())
    return Error{Cat("template '", name, "': a node under '", path, "' has no name")};
  n.active = v.Get("active").AsBool(true);
  n.tag = v.Get("tag").AsString();
  n.rect = v.Get("rect");
  std::string here = path.empty() ? n.name : path + "/" + n.name;
  for (const auto& c : v.Get("components").Items()) {
    // Dropping the entry here lets AddComponents read "type" as a string without checking it
    // again.
    if (!c.IsObject() || !c.Get("type").IsString()) {
      Log::Error(Cat("template '", name, "' node '", here, "': a component without a \"type\" is skipped"));
      continue;
    }
    n.components.push_back(c);
  }
  for (const auto& ch : v.Get("children").Items()) {
    auto child = ParseNode(ch, name, here);
    if (!child) return Error{child.error()};
    n.children.push_back(std::move(*child));
  }
  return n;
}

// Fractions of a rectangle, with x running left to right and y bottom to top, so "top-left" is (0,
// 1). Equal min and max pin the node to a point or line; where they differ it stretches on that
// axis, as "stretch-top" does in x from 0 to 1 with y fixed at 1.
struct AnchorPreset {
  const char* name;
  Vec2 min, max, pivot;
};

constexpr AnchorPreset kPresets[] = {
    {"center", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}},
    {"top", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}},
    {"bottom", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}},
    {"left", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}},
    {"right", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}},
    {"top-left", {0, 1}, {0, 1}, {0, 1}},
    {"top-right", {1, 1}, {1, 1}, {1, 1}},
    {"bottom-left", {0, 0}, {0, 0}, {0, 0}},
    {"bottom-right", {1, 0}, {1, 0}, {1, 0}},
    {"stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}},
    {"stretch-top", {0, 1}, {1, 1}, {0.5f, 1}},
    {"stretch-middle", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}},
    {"stretch-bottom", {0, 0}, {1, 0}, {0.5f, 0}},
    {"stretch-left", {0, 0}, {0, 1}, {0, 0.5f}},
    {"stretch-center", {0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}},
    {"stretch-right", {1, 0}, {1, 1}, {1, 0.5f}},
};

GameObject* Build(const TemplateNode& n, const std::string& templateName, GameObject* parent, GameObject* root,
                  const std::string& parentPath, int depth);

void AddComponents(const TemplateNode& n, const std::string& templateName, GameObject& obj, GameObject* root,
                   const std::string& path) {
  for (const auto& c : n.components) {
    std::string type = c.Get("type").AsString();
    TemplateProps props(c, templateName, path, root);
    if (!ComponentRegistry::Create(type, obj, props)) {
      Log::Error(Cat("template '", templateName, "' node '", path, "': unknown component type '", type, "'"));
      continue;
    }
    // Has to follow Create, since a key leaves this list by being read through `props`.
    for (const auto& key : props.UnreadKeys())
      Log::Warning(Cat("template '", templateName, "' node '", path, "': ", type, " has no property '", key, "'"));
  }
}

// Returns the top object of the subtree, or null when a nested template cannot be built. `root`
// stays null until the tree's top object exists. `depth` counts nested templates, not levels of
// children, so a deep plain tree does not reach the limit.
GameObject* Build(const TemplateNode& n, const std::string& templateName, GameObject* parent, GameObject* root,
                  const std::string& parentPath, int depth) {
  GameObject* obj = nullptr;
  std::string path;
  if (!n.subTemplate.empty()) {
    // Depths 0 to 15 may still load a nested template. The check comes before Load, so a template
    // that refers to itself ends in an error instead of endless recursion.
    if (depth >= kMaxTemplateDepth) {
      Log::Error(Cat("template '", templateName, "': templates nest too deep at '", n.subTemplate, "' (a loop?)"));
      return nullptr;
    }
    auto sub = Templates::Load(n.subTemplate);
    if (!sub) {
      Log::Error(sub.error());
      return nullptr;
    }
    // The nested template applies its own rect, components and children first; the tag, rect,
    // components and children of the referring node are then applied on top of that result. `root`
    // is passed on as it is, so the combined tree has a single root.
    obj = Build(**sub, n.subTemplate, parent, root, parentPath, depth + 1);
    if (!obj) return nullptr;
    if (!n.name.empty()) obj->SetName(n.name);
    // Read after the renaming, so log lines show the name the object really ends up with.
    path = parentPath.empty() ? obj->Name() : parentPath + "/" + obj->Name();
    // Works in one direction: an inactive reference switches the nested root off, while an active
    // one leaves the state from the nested template alone.
    if (!n.active) obj->SetActive(false);
  } else {
    obj = GameObject::Create(n.name, parent);
    path = parentPath.empty() ? n.name : parentPath + "/" + n.name;
    if (!root) obj->SetActive(false);  // the root stays off until the whole tree is configured
    else obj->SetActive(n.active);
  }
  // Non-null from here on, so descendants take their own active state at once; the root above them
  // is still off.
  GameObject* treeRoot = root ? root : obj;
  if (!n.tag.empty()) obj->SetTag(n.tag);
  if (!n.rect.IsNull()) Templates::ApplyRect(n.rect, *obj, templateName);
  // The children listed on this node do not exist yet, so a component that needs one of them has
  // to look it up after creation, for example in Awake.
  AddComponents(n, templateName, *obj, treeRoot, path);
  // A child that comes back null is ignored and its siblings are still built. `depth` stays the
  // same because these children belong to the same template.
  for (const auto& ch : n.children) Build(ch, templateName, obj, treeRoot, path, depth);
  return obj;
}

}  // namespace

Result<std::shared_ptr<const TemplateNode>> Templates::Parse(const std::string& text, const std::string& name) {
  auto parsed = Json::Parse(text);
  if (!parsed) return Error{Cat("template '", name, "' is not valid JSON: ", parsed.error())};
  auto node = ParseNode(*parsed, name, "");
  if (!node) return Error{node.error()};
  return std::shared_ptr<const TemplateNode>(std::make_shared<TemplateNode>(std::move(*node)));
}

Result<std::shared_ptr<const TemplateNode>> Templates::Load(const std::string& resourcePath) {
  if (auto it = Cache().find(resourcePath); it != Cache().end()) return it->second;
  auto asset = AssetLoader::LoadText(resourcePath);
  if (!asset) return Error{Cat("template '", resourcePath, "' is missing")};
  auto parsed = Parse(asset->text(), resourcePath);
  // Only a success is stored, so a missing or malformed template is tried again on the next Load.
  if (parsed) Cache()[resourcePath] = *parsed;
  return parsed;
}

GameObject* Templates::Instantiate(const std::string& resourcePath, GameObject* parent) {
  // `t` shares ownership of the tree for the whole build, so clearing the cache meanwhile does not
  // free the nodes being read.
  auto t = Load(resourcePath);
  if (!t) {
    Log::Error(t.error());
    return nullptr;
  }
  return Instantiate(**t, resourcePath, parent);
}

GameObject* Templates::Instantiate(const TemplateNode& node, const std::string& templateName, GameObject* parent) {
  GameObject* obj = Build(node, templateName, parent, nullptr, "", 0);
  // Awake and OnEnable run now, for the whole configured tree.
  if (obj) obj->SetActive(node.active);
  return obj;
}

// Only the keys that are present change anything. Order matters: the preset comes first, so
// explicit anchors or a pivot can override part of it, and "offsets" comes after "size" and "pos",
// replacing both, because it needs the final pivot.
void Templates::ApplyRect(const JsonValue& rect, GameObject& node, const std::string& templateName) {
  if (!rect.IsObject()) {
    Log::Error(Cat("template '", templateName, "' node '", node.Path(), "': \"rect\" should be an object"));
    return;
  }
  TemplateProps p(rect, templateName, node.Path(), nullptr);
  RectTransform& r = node.Rect();
  if (p.Has("anchor")) {
    std::string preset = p.String("anchor");
    bool found = false;
    for (const auto& a : kPresets)
      if (preset == a.name) {
        r.SetAnchors(a.min, a.max);
        r.SetPivot(a.pivot);
        found = true;
      }
    if (!found) p.Error(Cat("unknown anchor preset '", preset, "'"));
  }
  if (p.Has("anchorMin")) r.SetAnchorMin(p.Vec2Value("anchorMin"));
  if (p.Has("anchorMax")) r.SetAnchorMax(p.Vec2Value("anchorMax"));
  if (p.Has("pivot")) r.SetPivot(p.Vec2Value("pivot"));
  if (p.Has("size")) r.SetSizeDelta(p.Vec2Value("size"));
  if (p.Has("pos")) r.SetAnchoredPosition(p.Vec2Value("pos"));
  if (p.Has("offsets")) {
    // Insets from the anchors: left, bottom, right, top.
    std::vector<float> o = p.Numbers("offsets");
    if (o.size() != 4) {
      p.Error("\"offsets\" should be [left, bottom, right, top]");
    } else {
      // Offsets [10, 20, 30, 40] give min (10, 20), max (-30, -40) and size (-40, -60); with a
      // centred pivot the position is (-10, -10). Between fully stretched anchors in a parent 200
      // wide, the node is then 160 wide.
      Vec2 min{o[0], o[1]}, max{-o[2], -o[3]};
      Vec2 size = max - min;
      Vec2 pivot = r.Pivot();
      r.SetSizeDelta(size);
      r.SetAnchoredPosition({min.x + size.x * pivot.x, min.y + size.y * pivot.y});
    }
  }
  if (p.Has("scale")) {
    const JsonValue& s = p.Raw("scale");
    // A single number scales x and y alike; z stays 1 in both forms.
    if (s.IsNumber()) {
      float k = static_cast<float>(s.AsDouble());
      r.SetLocalScale({k, k, 1});
    } else {
      Vec2 k = p.Vec2Value("scale", {1, 1});
      r.SetLocalScale({k.x, k.y, 1});
    }
  }
  if (p.Has("rotation")) r.SetLocalRotation(p.Number("rotation"));
  for (const auto& key : p.UnreadKeys())
    Log::Warning(Cat("template '", templateName, "' node '", node.Path(), "': rect has no property '", key, "'"));
}

void Templates::ClearCache() { Cache().clear(); }

}  // namespace platform
