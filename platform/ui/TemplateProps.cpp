/*
 * Reads typed values out of the JSON properties of one template component. The getters look keys
 * up through Find, which also notes each key asked for, so UnreadKeys is meaningful only after the
 * component has done its reading. The JSON is held by reference and must outlive this object.
 */
#include "platform/ui/TemplateProps.h"

#include "platform/base/JsonValue.h"
#include "platform/base/Log.h"
#include "platform/ui/Theme.h"

namespace platform {

TemplateProps::TemplateProps(const JsonValue& props, std::string templateName, std::string nodePath, GameObject* root)
    : _props(props), _template(std::move(templateName)), _node(std::move(nodePath)), _root(root) {}

// A key is noted even when it is absent, and Has counts as a read too. An explicit JSON null is
// treated as absent, so it gives the fallback without an error.
const JsonValue* TemplateProps::Find(const std::string& key) const {
  _read.insert(key);
  const JsonValue& v = _props.Get(key);
  return v.IsNull() ? nullptr : &v;
}

bool TemplateProps::Has(const std::string& key) const { return Find(key) != nullptr; }

void TemplateProps::Error(const std::string& message) const {
  Log::Error(Cat("template '", _template, "' node '", _node, "': ", message));
}

std::string TemplateProps::String(const std::string& key, const std::string& fallback) const {
  const JsonValue* v = Find(key);
  if (!v) return fallback;
  if (!v->IsString()) {
    Error(Cat("'", key, "' should be a string"));
    return fallback;
  }
  return v->AsString();
}

float TemplateProps::Number(const std::string& key, float fallback) const {
  const JsonValue* v = Find(key);
  if (!v) return fallback;
  if (v->IsNumber()) return static_cast<float>(v->AsDouble());
  if (v->IsString()) {
    std::string s = v->AsString();
    // "$title" looks up "title" in the theme. A string without the dollar sign, even "12", falls
    // through to the error at the end.
    if (!s.empty() && s[0] == '$') {
      if (auto n = Theme::FindNumber(s.substr(1))) return *n;
      Error(Cat("'", key, "' names '", s, "', which the theme does not have"));
      return fallback;
    }
  }
  Error(Cat("'", key, "' should be a number or a $theme name"));
  return fallback;
}

int TemplateProps::Int(const std::string& key, int fallback) const {
  // The fraction is cut off towards zero: 2.9 gives 2 and -2.9 gives -2. Value and fallback both
  // pass through float, which holds whole numbers exactly up to 16777216.
  return static_cast<int>(Number(key, static_cast<float>(fallback)));
}

bool TemplateProps::Bool(const std::string& key, bool fallback) const {
  const JsonValue* v = Find(key);
  if (!v) return fallback;
  if (!v->IsBool()) {
    Error(Cat("'", key, "' should be true or false"));
    return fallback;
  }
  return v->AsBool();
}

Color TemplateProps::ColorValue(const std::string& key, Color fallback) const {
  const JsonValue* v = Find(key);
  if (!v) return fallback;
  if (auto c = Theme::ParseColor(*v)) return *c;
  Error(Cat("'", key, "' is not a colour (#rrggbb, #rrggbbaa, [r,g,b,a] or a $theme colour)"));
  return fallback;
}

Vec2 TemplateProps::Vec2Value(const std::string& key, Vec2 fallback) const {
  const JsonValue* v = Find(key);
  if (!v) return fallback;
  // Exactly two plain numbers are accepted; [4] or a "$name" inside the pair gives the fallback
  // and an error.
  if (v->IsArray() && v->Size() == 2 && v->At(0).IsNumber() && v->At(1).IsNumber())
    return {static_cast<float>(v->At(0).AsDouble()), static_cast<float>(v->At(1).AsDouble())};
  Error(Cat("'", key, "' should be [x, y]"));
  return fallback;
}

std::vector<std::string> TemplateProps::Strings(const std::string& key) const {
  std::vector<std::string> out;
  const JsonValue* v = Find(key);
  // A missing key gives an empty list silently, while a value that is not a list gives an empty
  // one with an error.
  if (!v) return out;
  if (!v->IsArray()) {
    Error(Cat("'", key, "' should be a list of strings"));
    return out;
  }
  for (const auto& item : v->Items()) out.push_back(item.AsString());
  return out;
}

std::vector<float> TemplateProps::Numbers(const std::string& key) const {
  std::vector<float> out;
  const JsonValue* v = Find(key);
  if (!v) return out;
  if (!v->IsArray()) {
    Error(Cat("'", key, "' should be a list of numbers"));
    return out;
  }
  for (const auto& item : v->Items()) out.push_back(static_cast<float>(item.AsDouble()));
  return out;
}

// The reference points into the properties, or to the shared null value when the key is absent, so
// callers need no null pointer check.
const JsonValue& TemplateProps::Raw(const std::string& key) const {
  const JsonValue* v = Find(key);
  return v ? *v : JsonValue::Null();
}

// If a component reads "color" and the template says "colour", "colour" is returned here.
std::vector<std::string> TemplateProps::UnreadKeys() const {
  std::vector<std::string> out;
  for (const auto& m : _props.Members())
    if (m.key != "type" && !_read.count(m.key)) out.push_back(m.key);
  return out;
}

}  // namespace platform
