#pragma once
// Field lists for wire and save records. A record names its fields once, inside the struct:
//
//   struct Net_RequesetCommon {
//     std::string deviceId;
//     int channel = 0;
//     IQ_JSON_FIELDS(Net_RequesetCommon, deviceId, channel)
//   };
//   struct Net_Rq_Level : Net_RequesetCommon {
//     int level = 0;
//     IQ_JSON_FIELDS_DERIVED(Net_Rq_Level, Net_RequesetCommon, level)
//   };
//
// The macro adds a static visitor, `IqJsonFields(visit)`, that calls
// `visit(std::string_view name, member pointer)` for each field, the base record's fields first,
// and stops at the first call that returns true. The writer and reader in Json.h are built on it;
// because it works on member pointers it needs no instance, which is how absent records are
// written as zero-valued objects.

#include <string_view>

// [SECTION] Field-list macros

// Lists the fields of a record with no listed base. Place it where the struct is public.
#define IQ_JSON_FIELDS(Type, ...)                                           \
  template <class IqVisit>                                                  \
  static bool IqJsonFields([[maybe_unused]] IqVisit&& visit) {              \
    return false IQ_JSON_FOR_EACH_(IQ_JSON_VISIT_FIELD_, Type, __VA_ARGS__); \
  }                                                                         \
  static constexpr std::string_view IqJsonName() { return #Type; }          \
  using IqJsonSelf = Type;

// Lists the fields a record adds to its listed base `Base`; the base's fields come first.
#define IQ_JSON_FIELDS_DERIVED(Type, Base, ...)                                                  \
  template <class IqVisit>                                                                       \
  static bool IqJsonFields([[maybe_unused]] IqVisit&& visit) {                                   \
    return Base::IqJsonFields(visit) IQ_JSON_FOR_EACH_(IQ_JSON_VISIT_FIELD_, Type, __VA_ARGS__); \
  }                                                                                              \
  static constexpr std::string_view IqJsonName() { return #Type; }                               \
  using IqJsonSelf = Type;

// [SECTION] Helpers (not for direct use)

#define IQ_JSON_VISIT_FIELD_(Type, field) || visit(std::string_view(#field), &Type::field)

// Applies macro(arg, x) to each following x; up to 256 entries.
#define IQ_JSON_FOR_EACH_(macro, arg, ...) \
  __VA_OPT__(IQ_JSON_EXPAND_(IQ_JSON_FOR_EACH_STEP_(macro, arg, __VA_ARGS__)))
#define IQ_JSON_FOR_EACH_STEP_(macro, arg, x, ...) \
  macro(arg, x) __VA_OPT__(IQ_JSON_FOR_EACH_AGAIN_ IQ_JSON_PARENS_(macro, arg, __VA_ARGS__))
#define IQ_JSON_FOR_EACH_AGAIN_() IQ_JSON_FOR_EACH_STEP_
#define IQ_JSON_PARENS_ ()
#define IQ_JSON_EXPAND_(...) IQ_JSON_EXPAND4_(IQ_JSON_EXPAND4_(IQ_JSON_EXPAND4_(IQ_JSON_EXPAND4_(__VA_ARGS__))))
#define IQ_JSON_EXPAND4_(...) IQ_JSON_EXPAND3_(IQ_JSON_EXPAND3_(IQ_JSON_EXPAND3_(IQ_JSON_EXPAND3_(__VA_ARGS__))))
#define IQ_JSON_EXPAND3_(...) IQ_JSON_EXPAND2_(IQ_JSON_EXPAND2_(IQ_JSON_EXPAND2_(IQ_JSON_EXPAND2_(__VA_ARGS__))))
#define IQ_JSON_EXPAND2_(...) IQ_JSON_EXPAND1_(IQ_JSON_EXPAND1_(IQ_JSON_EXPAND1_(IQ_JSON_EXPAND1_(__VA_ARGS__))))
#define IQ_JSON_EXPAND1_(...) __VA_ARGS__
