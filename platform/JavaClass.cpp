/*
 * Builds the typed static calls on the virtual CallStatic. Each public wrapper fixes the result
 * type and passes through to CallStaticAs, which makes the call once and turns the untyped result
 * into that type or the fallback.
 */
#include "platform/JavaClass.h"

#include "platform/base/Log.h"

namespace platform {

template <class T>
T JavaClass::CallStaticAs(const std::string& method, const std::vector<JavaArg>& args, T fallback) {
  JavaValue result = CallStatic(method, args);
  // None means a void or unknown method, so the fallback goes back at once, before the log label
  // is built.
  if (result.IsNone()) return fallback;
  // Types must match exactly: int 5 read through CallStaticInt64 gives the fallback and a warning.
  // The suffix marks the call as static in that warning.
  return JavaResultAs<T>(result, std::move(fallback), Cat(ClassName(), '.', method, " (static)"));
}

bool JavaClass::CallStaticBool(const std::string& method, const std::vector<JavaArg>& args,
                               bool fallback) {
  return CallStaticAs<bool>(method, args, fallback);
}

int JavaClass::CallStaticInt(const std::string& method, const std::vector<JavaArg>& args, int fallback) {
  return CallStaticAs<int>(method, args, fallback);
}

std::int64_t JavaClass::CallStaticInt64(const std::string& method, const std::vector<JavaArg>& args,
                                        std::int64_t fallback) {
  return CallStaticAs<std::int64_t>(method, args, fallback);
}

float JavaClass::CallStaticFloat(const std::string& method, const std::vector<JavaArg>& args,
                                 float fallback) {
  return CallStaticAs<float>(method, args, fallback);
}

double JavaClass::CallStaticDouble(const std::string& method, const std::vector<JavaArg>& args,
                                   double fallback) {
  return CallStaticAs<double>(method, args, fallback);
}

std::string JavaClass::CallStaticString(const std::string& method, const std::vector<JavaArg>& args,
                                        std::string fallback) {
  return CallStaticAs<std::string>(method, args, std::move(fallback));
}

}  // namespace platform
