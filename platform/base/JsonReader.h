#pragma once
// A read cursor on one value of a parsed JSON document. It is what the record reader in Json.h
// walks, so game headers never see the parser: the cursor is a few bytes copied by value, and
// strings come back as views into the document, so reading a record allocates nothing but the
// record's own strings and vectors. Cursors are only handed out inside Json::Read / Json::Visit
// and are valid only during that call. Implemented by the parser adapter, JsonSimd.cpp.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/base/JsonValue.h"

namespace platform {

class JsonWriter;

class JsonReader {
public:
  // The type of the value; integers beyond int64 count as Int too.
  JsonType Type() const;
  bool IsNull() const { return Type() == JsonType::Null; }

  // Each getter stores the value and returns true when it has that type; otherwise it returns
  // false and leaves `out` alone.
  bool GetBool(bool& out) const;
  // An integer in range, or a double with an integral value in range.
  bool GetInt64(int64_t& out) const;
  bool GetUint64(uint64_t& out) const;
  // Any number.
  bool GetDouble(double& out) const;
  // The unescaped string, viewing the document.
  bool GetString(std::string_view& out) const;

  // Elements of an array or members of an object; 0 for anything else.
  size_t Size() const;
  // Calls f(const JsonReader& item) for each element in order; false when this is not an array.
  template <class F>
  bool ForEachItem(F&& f) const {
    return ForEachItemImpl(&CallItem<F>, Context(f));
  }
  // Calls f(std::string_view key, const JsonReader& value) for each member in text order;
  // false when this is not an object.
  template <class F>
  bool ForEachMember(F&& f) const {
    return ForEachMemberImpl(&CallMember<F>, Context(f));
  }
  // The first member named `key`; nullopt when missing or this is not an object.
  std::optional<JsonReader> FindMember(std::string_view key) const;

  // A copy of the value as an owned tree.
  JsonValue ToValue() const;
  // Writes the value through `out` (compact, with the writer's number spelling).
  void WriteTo(JsonWriter& out) const;

private:
  friend struct JsonSimd;
  JsonReader() = default;

  using ItemFn = void (*)(void* ctx, const JsonReader& item);
  using MemberFn = void (*)(void* ctx, std::string_view key, const JsonReader& value);
  bool ForEachItemImpl(ItemFn fn, void* ctx) const;
  bool ForEachMemberImpl(MemberFn fn, void* ctx) const;
  template <class F>
  static void* Context(F& f) {
    return const_cast<std::remove_cv_t<F>*>(&f);
  }
  template <class F>
  static void CallItem(void* ctx, const JsonReader& item) {
    (*static_cast<std::remove_reference_t<F>*>(ctx))(item);
  }
  template <class F>
  static void CallMember(void* ctx, std::string_view key, const JsonReader& value) {
    (*static_cast<std::remove_reference_t<F>*>(ctx))(key, value);
  }

  // The parser's element handle, stored opaquely (checked against its real size in JsonSimd.cpp).
  alignas(8) unsigned char _element[16];
};

}  // namespace platform
