#pragma once
// JSON for the game: parse to a tree, and read and write records from their field lists
// (JsonFields.h). The parser lives in one adapter (JsonSimd.cpp); this header only drives the
// JsonReader cursor and the JsonWriter, so including it costs little.
//
// Writing is compact and byte-exact: fields in declaration order, base fields first; a null list
// is [], an absent record (empty optional / null unique_ptr) an object of zero values (0, false,
// "", [], {}, zero objects), never the struct's declared defaults.
// Reading is lenient: members are matched by name, unknown ones ignored, and a missing, null or
// wrong-typed member keeps the field's current value. Only text that is not JSON at all, or a
// top-level value of the wrong kind, is an error. A JsonIssues alive around a read hears of every
// member that kept its value that way (JsonIssues.h).

#include <charconv>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/base/JsonFields.h"
#include "platform/base/JsonIssues.h"
#include "platform/base/JsonReader.h"
#include "platform/base/JsonValue.h"
#include "platform/base/JsonWriter.h"
#include "platform/base/OrderedTable.h"
#include "platform/base/Result.h"

namespace platform {

// [SECTION] Field types

// How one C++ type is read and written. Specialised below for every supported field type:
// bool, integers, enums, float, double, std::string, records, std::optional, std::unique_ptr,
// std::vector, std::map (string or integer keys), OrderedTable and JsonValue.
//   static void Write(JsonWriter&, const T&);
//   static void WriteZero(JsonWriter&);            // the zero value, for absent records
//   static bool Read(const JsonReader&, T& out);   // false, `out` untouched, on a wrong type
//   static constexpr const char* kKind;             // what belongs there, for messages: "a string"
template <class T, class = void>
struct JsonCodec {
  static_assert(sizeof(T) == 0,
                "not a JSON field type; a record needs IQ_JSON_FIELDS (or IQ_JSON_FIELDS_DERIVED "
                "when it derives from a listed record)");
};

// A type with its own field list (a derived record without one would silently reuse its base's).
template <class T>
concept JsonRecord = requires { typename T::IqJsonSelf; } && std::is_same_v<typename T::IqJsonSelf, T>;

namespace json_detail {

template <class M>
struct MemberOf;
template <class C, class F>
struct MemberOf<F C::*> {
  using Type = F;
};
template <class M>
using MemberType = typename MemberOf<M>::Type;

// Absent records nest zero objects; a record that holds itself would nest them forever.
constexpr int kMaxZeroDepth = 8;

// Parses a map or table key; integer keys must be the whole text.
bool ParseKey(std::string_view text, std::string& out);
bool ParseKey(std::string_view text, int64_t& out);
template <class K>
bool ParseKey(std::string_view text, K& out) {
  if constexpr (std::is_integral_v<K>) {
    int64_t v = 0;
    if (!ParseKey(text, v) || !std::in_range<K>(v)) return false;
    out = static_cast<K>(v);
    return true;
  } else {
    static_assert(std::is_same_v<K, std::string>, "JSON object keys must be std::string or integers");
    return ParseKey(text, out);
  }
}
template <class K>
void WriteKey(JsonWriter& w, const K& key) {
  if constexpr (std::is_integral_v<K>) {
    char buf[24];
    w.Key(std::string_view(buf, static_cast<size_t>(std::to_chars(buf, buf + sizeof buf, key).ptr - buf)));
  } else {
    w.Key(key);
  }
}
// Logs a skipped member whose name is not an integer key (or tells the issues collector).
void LogBadKey(std::string_view key);
// Logs a table row dropped because its key was already present (or tells the issues collector).
void LogDuplicateKey(std::string_view key);

// Reads one member, element or row through Codec, telling the issues collector (when there is one)
// where it is and when the value had the wrong type.
template <class Codec, class T, class Enter>
bool ReadPart(const JsonReader& value, T& out, JsonIssues* issues, Enter enter) {
  if (!issues) return Codec::Read(value, out);
  enter(*issues);
  const bool ok = Codec::Read(value, out);
  if (!ok) issues->WrongType(value, Codec::kKind);
  issues->Leave();
  return ok;
}

}  // namespace json_detail

template <>
struct JsonCodec<bool> {
  static constexpr const char* kKind = "true or false";
  static void Write(JsonWriter& w, bool v) { w.Bool(v); }
  static void WriteZero(JsonWriter& w) { w.Bool(false); }
  static bool Read(const JsonReader& r, bool& out) { return r.GetBool(out); }
};

template <class T>
struct JsonCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static constexpr const char* kKind = "a whole number in range";
  static void Write(JsonWriter& w, T v) {
    if constexpr (std::is_signed_v<T>) {
      w.Int(v);
    } else {
      w.Uint(v);
    }
  }
  static void WriteZero(JsonWriter& w) { w.Int(0); }
  static bool Read(const JsonReader& r, T& out) {
    if constexpr (std::is_signed_v<T>) {
      int64_t v = 0;
      if (!r.GetInt64(v) || !std::in_range<T>(v)) return false;
      out = static_cast<T>(v);
    } else {
      uint64_t v = 0;
      if (!r.GetUint64(v) || !std::in_range<T>(v)) return false;
      out = static_cast<T>(v);
    }
    return true;
  }
};

// Enums travel as their number.
template <class T>
struct JsonCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
  using Number = JsonCodec<std::underlying_type_t<T>>;
  static constexpr const char* kKind = Number::kKind;
  static void Write(JsonWriter& w, T v) { Number::Write(w, static_cast<std::underlying_type_t<T>>(v)); }
  static void WriteZero(JsonWriter& w) { w.Int(0); }
  static bool Read(const JsonReader& r, T& out) {
    std::underlying_type_t<T> v{};
    if (!Number::Read(r, v)) return false;
    out = static_cast<T>(v);
    return true;
  }
};

template <>
struct JsonCodec<float> {
  static constexpr const char* kKind = "a number";
  static void Write(JsonWriter& w, float v) { w.Float(v); }
  static void WriteZero(JsonWriter& w) { w.Int(0); }
  static bool Read(const JsonReader& r, float& out) {
    double v = 0;
    if (!r.GetDouble(v)) return false;
    out = static_cast<float>(v);
    return true;
  }
};

template <>
struct JsonCodec<double> {
  static constexpr const char* kKind = "a number";
  static void Write(JsonWriter& w, double v) { w.Double(v); }
  static void WriteZero(JsonWriter& w) { w.Int(0); }
  static bool Read(const JsonReader& r, double& out) { return r.GetDouble(out); }
};

template <>
struct JsonCodec<std::string> {
  static constexpr const char* kKind = "a string";
  static void Write(JsonWriter& w, const std::string& v) { w.String(v); }
  static void WriteZero(JsonWriter& w) { w.String({}); }
  static bool Read(const JsonReader& r, std::string& out) {
    std::string_view v;
    if (!r.GetString(v)) return false;
    // Refused, not cut: a cut value would pass for a real one.
    if (JsonIssues* issues = JsonIssues::Current(); issues && v.size() > issues->MaxString()) {
      issues->TooLong(v.size());
      return true;
    }
    out.assign(v.data(), v.size());
    return true;
  }
};

template <>
struct JsonCodec<JsonValue> {
  static constexpr const char* kKind = "any value";
  static void Write(JsonWriter& w, const JsonValue& v) { w.Value(v); }
  static void WriteZero(JsonWriter& w) { w.Null(); }
  // Raw passthrough: whatever the text holds, null included.
  static bool Read(const JsonReader& r, JsonValue& out) {
    out = r.ToValue();
    return true;
  }
};

template <JsonRecord T>
struct JsonCodec<T> {
  static constexpr const char* kKind = "an object";
  static void Write(JsonWriter& w, const T& v) {
    w.BeginObject();
    T::IqJsonFields([&](std::string_view name, auto member) {
      w.PlainKey(name);
      JsonCodec<json_detail::MemberType<decltype(member)>>::Write(w, v.*member);
      return false;
    });
    w.EndObject();
  }
  static void WriteZero(JsonWriter& w) {
    w.BeginObject();
    T::IqJsonFields([&](std::string_view name, auto member) {
      w.PlainKey(name);
      JsonCodec<json_detail::MemberType<decltype(member)>>::WriteZero(w);
      return false;
    });
    w.EndObject();
  }
  static bool Read(const JsonReader& r, T& out) {
    JsonIssues* issues = JsonIssues::Current();
    return r.ForEachMember([&out, issues](std::string_view key, const JsonReader& value) {
      T::IqJsonFields([&](std::string_view name, auto member) {
        if (name != key) return false;
        json_detail::ReadPart<JsonCodec<json_detail::MemberType<decltype(member)>>>(
            value, out.*member, issues, [name](JsonIssues& i) { i.EnterMember(name); });
        return true;
      });
    });
  }
};

namespace json_detail {
// An absent value (empty optional, null unique_ptr) is written as the zero value of its type.
template <class T>
struct AbsentCodec {
  static constexpr const char* kKind = JsonCodec<T>::kKind;
  static void WriteZero(JsonWriter& w) {
    if (w.ZeroDepth() >= json_detail::kMaxZeroDepth) {
      w.Null();
      return;
    }
    w.SetZeroDepth(w.ZeroDepth() + 1);
    JsonCodec<T>::WriteZero(w);
    w.SetZeroDepth(w.ZeroDepth() - 1);
  }
};
}  // namespace json_detail

template <class T>
struct JsonCodec<std::optional<T>> : json_detail::AbsentCodec<T> {
  static void Write(JsonWriter& w, const std::optional<T>& v) {
    if (v) {
      JsonCodec<T>::Write(w, *v);
    } else {
      json_detail::AbsentCodec<T>::WriteZero(w);
    }
  }
  // A present value is read into; an absent one is created only when the member has the right type.
  static bool Read(const JsonReader& r, std::optional<T>& out) {
    if (out) return JsonCodec<T>::Read(r, *out);
    T v{};
    if (!JsonCodec<T>::Read(r, v)) return false;
    out = std::move(v);
    return true;
  }
};

template <class T>
struct JsonCodec<std::unique_ptr<T>> : json_detail::AbsentCodec<T> {
  static void Write(JsonWriter& w, const std::unique_ptr<T>& v) {
    if (v) {
      JsonCodec<T>::Write(w, *v);
    } else {
      json_detail::AbsentCodec<T>::WriteZero(w);
    }
  }
  static bool Read(const JsonReader& r, std::unique_ptr<T>& out) {
    if (out) return JsonCodec<T>::Read(r, *out);
    auto v = std::make_unique<T>();
    if (!JsonCodec<T>::Read(r, *v)) return false;
    out = std::move(v);
    return true;
  }
};

// A wrong-typed element becomes a default element, so positions still line up.
template <class T>
struct JsonCodec<std::vector<T>> {
  static constexpr const char* kKind = "a list";
  static void Write(JsonWriter& w, const std::vector<T>& v) {
    w.BeginArray();
    for (const auto& item : v) JsonCodec<T>::Write(w, item);
    w.EndArray();
  }
  static void WriteZero(JsonWriter& w) {
    w.BeginArray();
    w.EndArray();
  }
  static bool Read(const JsonReader& r, std::vector<T>& out) {
    if (r.Type() != JsonType::Array) return false;
    out.clear();
    out.reserve(r.Size());
    JsonIssues* issues = JsonIssues::Current();
    r.ForEachItem([&out, issues](const JsonReader& item) {
      auto enter = [index = out.size()](JsonIssues& i) { i.EnterIndex(index); };
      if constexpr (std::is_same_v<T, bool>) {
        bool b = false;
        json_detail::ReadPart<JsonCodec<bool>>(item, b, issues, enter);
        out.push_back(b);
      } else {
        json_detail::ReadPart<JsonCodec<T>>(item, out.emplace_back(), issues, enter);
      }
    });
    return true;
  }
};

// Objects keyed by name or by an integer written as text; a member whose name is not an integer
// is skipped with an error line.
template <class K, class T>
struct JsonCodec<std::map<K, T>> {
  static constexpr const char* kKind = "an object";
  static void Write(JsonWriter& w, const std::map<K, T>& v) {
    w.BeginObject();
    for (const auto& [key, item] : v) {
      json_detail::WriteKey(w, key);
      JsonCodec<T>::Write(w, item);
    }
    w.EndObject();
  }
  static void WriteZero(JsonWriter& w) {
    w.BeginObject();
    w.EndObject();
  }
  static bool Read(const JsonReader& r, std::map<K, T>& out) {
    if (r.Type() != JsonType::Object) return false;
    out.clear();
    JsonIssues* issues = JsonIssues::Current();
    r.ForEachMember([&out, issues](std::string_view name, const JsonReader& value) {
      K key{};
      if (!json_detail::ParseKey(name, key)) {
        json_detail::LogBadKey(name);
        return;
      }
      T item{};
      json_detail::ReadPart<JsonCodec<T>>(value, item, issues, [name](JsonIssues& i) { i.EnterMember(name); });
      out.insert_or_assign(std::move(key), std::move(item));
    });
    return true;
  }
};

// Rows in text order; a repeated key keeps the first row and logs the duplicate.
template <class K, class Row>
struct JsonCodec<OrderedTable<K, Row>> {
  static constexpr const char* kKind = "an object";
  static void Write(JsonWriter& w, const OrderedTable<K, Row>& v) {
    w.BeginObject();
    for (size_t i = 0; i < v.size(); ++i) {
      json_detail::WriteKey(w, v.KeyAt(i));
      JsonCodec<Row>::Write(w, v.RowAt(i));
    }
    w.EndObject();
  }
  static void WriteZero(JsonWriter& w) {
    w.BeginObject();
    w.EndObject();
  }
  static bool Read(const JsonReader& r, OrderedTable<K, Row>& out) {
    if (r.Type() != JsonType::Object) return false;
    out.Clear();
    JsonIssues* issues = JsonIssues::Current();
    r.ForEachMember([&out, issues](std::string_view name, const JsonReader& value) {
      K key{};
      if (!json_detail::ParseKey(name, key)) {
        json_detail::LogBadKey(name);
        return;
      }
      Row row{};
      json_detail::ReadPart<JsonCodec<Row>>(value, row, issues, [name](JsonIssues& i) { i.EnterMember(name); });
      if (!out.Add(std::move(key), std::move(row))) json_detail::LogDuplicateKey(name);
    });
    return true;
  }
};

// [SECTION] Entry points

struct Json {
  // Parses `text` into a tree; the error names what the parser found wrong.
  static Result<JsonValue> Parse(std::string_view text);

  // Compact text of a tree.
  static std::string Write(const JsonValue& value);
  // Compact text of a record (or any supported field type).
  template <class T>
  static std::string Write(const T& value) {
    JsonWriter w;
    JsonCodec<T>::Write(w, value);
    return w.Take();
  }

  // Reads `text` into `out`, leniently (see the top of this file). Errors: not JSON, or a
  // top-level value of the wrong kind (`out` is then unchanged).
  template <class T>
  static Result<void> Read(std::string_view text, T& out) {
    return VisitRoot(text, &ReadRoot<T>, &out);
  }
  // As above, into a default T.
  template <class T>
  static Result<T> Read(std::string_view text) {
    T value{};
    Result<void> r = Read(text, value);
    if (!r) return Error{r.error()};
    return Result<T>(std::move(value));
  }

  // Parses `text` and calls f(const JsonReader& root); the cursor is valid only during the call.
  template <class F>
  static Result<void> Visit(std::string_view text, F&& f) {
    return VisitRoot(text, &CallRoot<F>, const_cast<std::remove_cvref_t<F>*>(&f));
  }

  // A short quoted excerpt of `text` for a log line: JSON-escaped (quotes, backslashes, control
  // characters), cut on a character boundary after `maxBytes` bytes with "…" and the whole length.
  static std::string Excerpt(std::string_view text, size_t maxBytes = 40);

  // The name given to IQ_JSON_FIELDS for records; "value" for other types (for log lines).
  template <class T>
  static constexpr std::string_view TypeName() {
    if constexpr (JsonRecord<T>) {
      return T::IqJsonName();
    } else {
      return "value";
    }
  }

private:
  // Calls fn(ctx, root); fn returns false when the root has the wrong kind, which is an error.
  using RootFn = bool (*)(void* ctx, const JsonReader& root);
  static Result<void> VisitRoot(std::string_view text, RootFn fn, void* ctx);

  // Every codec rejects a wrong kind before touching `out`.
  template <class T>
  static bool ReadRoot(void* ctx, const JsonReader& root) {
    return JsonCodec<T>::Read(root, *static_cast<T*>(ctx));
  }
  template <class F>
  static bool CallRoot(void* ctx, const JsonReader& root) {
    (*static_cast<std::remove_reference_t<F>*>(ctx))(root);
    return true;
  }
};

}  // namespace platform
