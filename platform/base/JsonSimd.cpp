// The parser adapter: the only file that sees simdjson. It parses text into simdjson's DOM and
// implements the JsonReader cursor over its elements.

#include <simdjson.h>

#include <cmath>
#include <new>

#include "platform/base/Json.h"
#include "platform/base/JsonReader.h"
#include "platform/base/JsonWriter.h"
#include "platform/base/Log.h"

namespace platform {

using simdjson::dom::element;
using simdjson::dom::element_type;

// Puts elements into cursors and takes them out again.
struct JsonSimd {
  // Make constructs an element straight into the cursor's raw bytes, so a larger or more strictly
  // aligned element would overrun or misalign them.
  static_assert(sizeof(element) <= sizeof(JsonReader::_element) && alignof(element) <= alignof(JsonReader),
                "JsonReader's storage must hold a simdjson element");
  // Copying a JsonReader copies only its byte array and no element destructor ever runs, which is
  // valid only with these traits.
  static_assert(std::is_trivially_copyable_v<element> && std::is_trivially_destructible_v<element>,
                "cursors are copied as plain bytes");

  static JsonReader Make(const element& e) {
    JsonReader r;
    // The element is a handle into the parser's document, not a copy of the value, so the cursor
    // dies with that document.
    new (r._element) element(e);
    return r;
  }
  static const element& Get(const JsonReader& r) {
    // The bytes are declared as unsigned char, so launder is needed to reach the element object
    // that was constructed in them.
    return *std::launder(reinterpret_cast<const element*>(r._element));
  }
};

namespace {

// Doubles in [-2^63, 2^63) convert to int64 without overflow; [0, 2^64) to uint64.
constexpr double kInt64Bound = 9223372036854775808.0;
// The largest int64 and uint64 have no exact double, so the bounds are the powers of two just
// above them and are tested with >=.
constexpr double kUint64Bound = 18446744073709551616.0;

// Small texts reuse one parser per thread, so steady traffic (replies, saves) does not allocate
// parser buffers; big ones (tables at boot) get their own, so the shared one stays small.
constexpr size_t kSharedParserMaxBytes = 64 * 1024;

// Lends a parser for one parse and for the reading that follows. A simdjson parser owns the
// document it produced and overwrites it on the next parse, so a nested parse on the same thread
// must get another parser. A text of 65536 bytes may still use the shared one; 65537 bytes may
// not.
class ParserLease {
public:
  explicit ParserLease(size_t textSize) {
    if (textSize <= kSharedParserMaxBytes && !SharedBusy()) {
      SharedBusy() = true;
      _parser = &Shared();
      _shared = true;
    } else {
      _own = std::make_unique<simdjson::dom::parser>();
      _parser = _own.get();
    }
  }
  ~ParserLease() {
    // Only the lease that set the flag clears it; a nested lease with its own parser must leave
    // the outer claim standing.
    if (_shared) SharedBusy() = false;
  }
  ParserLease(const ParserLease&) = delete;
  ParserLease& operator=(const ParserLease&) = delete;
  simdjson::dom::parser& Parser() { return *_parser; }

private:
  // Busy while a document from it is being read, e.g. when a codec parses nested text.
  static bool& SharedBusy() {
    thread_local bool busy = false;
    return busy;
  }
  static simdjson::dom::parser& Shared() {
    thread_local simdjson::dom::parser parser;
    return parser;
  }

  simdjson::dom::parser* _parser = nullptr;
  std::unique_ptr<simdjson::dom::parser> _own;
  bool _shared = false;
};

// Copies recursively, so the result outlives the document. The value_unsafe calls skip the error
// check, which is sound only because each case has already matched the type.
JsonValue ToValue(const element& e) {
  switch (e.type()) {
    case element_type::NULL_VALUE: return JsonValue();
    case element_type::BOOL: return JsonValue(e.get_bool().value_unsafe());
    case element_type::INT64: return JsonValue(e.get_int64().value_unsafe());
    // The tree has int64 integers only; bigger ones keep their magnitude as a double.
    case element_type::UINT64: return JsonValue(static_cast<double>(e.get_uint64().value_unsafe()));
    case element_type::DOUBLE: return JsonValue(e.get_double().value_unsafe());
    case element_type::STRING: return JsonValue(e.get_string().value_unsafe());
    case element_type::ARRAY: {
      simdjson::dom::array array = e.get_array().value_unsafe();
      JsonValue::Array items;
      items.reserve(array.size());
      for (element child : array) items.push_back(ToValue(child));
      return JsonValue(std::move(items));
    }
    case element_type::OBJECT: {
      simdjson::dom::object object = e.get_object().value_unsafe();
      JsonValue::Object members;
      members.reserve(object.size());
      // Members are appended without a search for duplicates: {"a":1,"a":2} gives two entries, in
      // text order.
      for (simdjson::dom::key_value_pair kv : object)
        members.push_back({std::string(kv.key), ToValue(kv.value)});
      return JsonValue(std::move(members));
    }
  }
  return JsonValue();
}

// Streams without building a tree, and unlike ToValue hands integers above the int64 range to the
// writer as integers, so 18446744073709551615 is not rounded to a double.
void WriteElement(const element& e, JsonWriter& out) {
  switch (e.type()) {
    case element_type::NULL_VALUE: out.Null(); break;
    case element_type::BOOL: out.Bool(e.get_bool().value_unsafe()); break;
    case element_type::INT64: out.Int(e.get_int64().value_unsafe()); break;
    case element_type::UINT64: out.Uint(e.get_uint64().value_unsafe()); break;
    case element_type::DOUBLE: out.Double(e.get_double().value_unsafe()); break;
    case element_type::STRING: out.String(e.get_string().value_unsafe()); break;
    case element_type::ARRAY: {
      simdjson::dom::array array = e.get_array().value_unsafe();
      out.BeginArray();
      for (element child : array) WriteElement(child, out);
      out.EndArray();
      break;
    }
    case element_type::OBJECT: {
      simdjson::dom::object object = e.get_object().value_unsafe();
      out.BeginObject();
      for (simdjson::dom::key_value_pair kv : object) {
        out.Key(kv.key);
        WriteElement(kv.value, out);
      }
      out.EndObject();
      break;
    }
  }
}

}  // namespace

// [SECTION] JsonReader

JsonType JsonReader::Type() const {
  switch (JsonSimd::Get(*this).type()) {
    case element_type::NULL_VALUE: return JsonType::Null;
    case element_type::BOOL: return JsonType::Bool;
    case element_type::INT64:
    case element_type::UINT64: return JsonType::Int;
    case element_type::DOUBLE: return JsonType::Double;
    case element_type::STRING: return JsonType::String;
    case element_type::ARRAY: return JsonType::Array;
    case element_type::OBJECT: return JsonType::Object;
  }
  return JsonType::Null;
}

// simdjson's get assigns only on success, which keeps `out` untouched on a mismatch.
bool JsonReader::GetBool(bool& out) const { return JsonSimd::Get(*this).get_bool().get(out) == simdjson::SUCCESS; }

// A value whose Type() is Int can still fail here: simdjson tags 9223372036854775808 and above as
// UINT64, which falls to the default case.
bool JsonReader::GetInt64(int64_t& out) const {
  const element& e = JsonSimd::Get(*this);
  switch (e.type()) {
    case element_type::INT64: out = e.get_int64().value_unsafe(); return true;
    case element_type::DOUBLE: {
      double d = e.get_double().value_unsafe();
      // The range test must come before the cast, since converting an out-of-range double is
      // undefined. 12.0 gives 12, 12.5 is refused, -2^63 passes and 2^63 does not.
      if (std::trunc(d) != d || d < -kInt64Bound || d >= kInt64Bound) return false;
      out = static_cast<int64_t>(d);
      return true;
    }
    default: return false;
  }
}

bool JsonReader::GetUint64(uint64_t& out) const {
  const element& e = JsonSimd::Get(*this);
  switch (e.type()) {
    case element_type::UINT64: out = e.get_uint64().value_unsafe(); return true;
    // Ordinary positive integers arrive as INT64, so this is the usual path: 7 is accepted, -1
    // refused.
    case element_type::INT64: {
      int64_t v = e.get_int64().value_unsafe();
      if (v < 0) return false;
      out = static_cast<uint64_t>(v);
      return true;
    }
    case element_type::DOUBLE: {
      double d = e.get_double().value_unsafe();
      if (std::trunc(d) != d || d < 0 || d >= kUint64Bound) return false;
      out = static_cast<uint64_t>(d);
      return true;
    }
    default: return false;
  }
}

// Integers beyond 2^53 may be rounded: 9007199254740993 becomes 9007199254740992.
bool JsonReader::GetDouble(double& out) const {
  const element& e = JsonSimd::Get(*this);
  switch (e.type()) {
    case element_type::DOUBLE: out = e.get_double().value_unsafe(); return true;
    case element_type::INT64: out = static_cast<double>(e.get_int64().value_unsafe()); return true;
    case element_type::UINT64: out = static_cast<double>(e.get_uint64().value_unsafe()); return true;
    default: return false;
  }
}

bool JsonReader::GetString(std::string_view& out) const {
  return JsonSimd::Get(*this).get_string().get(out) == simdjson::SUCCESS;
}

// simdjson's counts saturate at 16777215, so for huge containers this is a lower bound.
size_t JsonReader::Size() const {
  const element& e = JsonSimd::Get(*this);
  switch (e.type()) {
    case element_type::ARRAY: return e.get_array().value_unsafe().size();
    case element_type::OBJECT: return e.get_object().value_unsafe().size();
    default: return 0;
  }
}

// The callback returns nothing, so the walk cannot stop early. An empty array makes no calls and
// still returns true. Each item is a temporary, to be copied if kept beyond its call.
bool JsonReader::ForEachItemImpl(ItemFn fn, void* ctx) const {
  simdjson::dom::array array;
  if (JsonSimd::Get(*this).get_array().get(array) != simdjson::SUCCESS) return false;
  for (element child : array) fn(ctx, JsonSimd::Make(child));
  return true;
}

bool JsonReader::ForEachMemberImpl(MemberFn fn, void* ctx) const {
  simdjson::dom::object object;
  if (JsonSimd::Get(*this).get_object().get(object) != simdjson::SUCCESS) return false;
  for (simdjson::dom::key_value_pair kv : object) fn(ctx, kv.key, JsonSimd::Make(kv.value));
  return true;
}

// Scans the members from the start on each call. A member holding null is found and returned as a
// cursor; nullopt means there is no such member.
std::optional<JsonReader> JsonReader::FindMember(std::string_view key) const {
  simdjson::dom::object object;
  if (JsonSimd::Get(*this).get_object().get(object) != simdjson::SUCCESS) return std::nullopt;
  element value;
  if (object.at_key(key).get(value) != simdjson::SUCCESS) return std::nullopt;
  return JsonSimd::Make(value);
}

// The qualification is needed because the member function's own name hides the free ToValue.
JsonValue JsonReader::ToValue() const { return platform::ToValue(JsonSimd::Get(*this)); }

void JsonReader::WriteTo(JsonWriter& out) const { WriteElement(JsonSimd::Get(*this), out); }

// [SECTION] Json

Result<void> Json::VisitRoot(std::string_view text, RootFn fn, void* ctx) {
  // Declared first so that it is released last: the root, the cursor and everything fn reads live
  // in this parser's document.
  ParserLease lease(text.size());
  element root;
  // With its default arguments, parse copies the text to a padded buffer when needed, so callers
  // need not pad it.
  auto error = lease.Parser().parse(text.data(), text.size()).get(root);
  if (error != simdjson::SUCCESS) return Error{Cat("not valid JSON: ", simdjson::error_message(error))};
  JsonReader cursor = JsonSimd::Make(root);
  // Any false from fn is reported as a wrong root type, so fn should return false for no other
  // reason.
  if (!fn(ctx, cursor)) return Error{Cat("JSON has the wrong kind of value at the top: ", to_string(cursor.Type()))};
  return {};
}

Result<JsonValue> Json::Parse(std::string_view text) {
  JsonValue value;
  // A lambda without captures can pass as a plain function pointer, so the result travels through
  // ctx. The tree must be built inside the callback, while the document is alive. Returning true
  // accepts any root, even a bare null or number.
  Result<void> r = VisitRoot(text, [](void* ctx, const JsonReader& root) {
    *static_cast<JsonValue*>(ctx) = root.ToValue();
    return true;
  }, &value);
  if (!r) return Error{r.error()};
  return value;
}

}  // namespace platform
