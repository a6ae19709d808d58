/*
 * Reads the results of instance calls as plain C++ types. The public wrappers fix the type and
 * share CallAs, which runs the virtual Call and lets JavaResultAs check what came back.
 */
#include "platform/JavaObject.h"

#include "platform/base/Log.h"

namespace platform {

template <class T>
T JavaObject::CallAs(const std::string& method, const std::vector<JavaArg>& args, T fallback) {
  // The method has run by the time its result type is checked, so its side effects stand even when
  // the fallback is returned.
  JavaValue result = Call(method, args);
  if (result.IsNone()) return fallback;
  // No widening happens here: a float 0.5 read with CallDouble yields the fallback, not 0.5.
  return JavaResultAs<T>(result, std::move(fallback), Cat(ClassName(), '.', method));
}

bool JavaObject::CallBool(const std::string& method, const std::vector<JavaArg>& args, bool fallback) {
  return CallAs<bool>(method, args, fallback);
}

int JavaObject::CallInt(const std::string& method, const std::vector<JavaArg>& args, int fallback) {
  return CallAs<int>(method, args, fallback);
}

std::int64_t JavaObject::CallInt64(const std::string& method, const std::vector<JavaArg>& args,
                                   std::int64_t fallback) {
  return CallAs<std::int64_t>(method, args, fallback);
}

float JavaObject::CallFloat(const std::string& method, const std::vector<JavaArg>& args, float fallback) {
  return CallAs<float>(method, args, fallback);
}

double JavaObject::CallDouble(const std::string& method, const std::vector<JavaArg>& args,
                              double fallback) {
  return CallAs<double>(method, args, fallback);
}

std::string JavaObject::CallString(const std::string& method, const std::vector<JavaArg>& args,
                                   std::string fallback) {
  return CallAs<std::string>(method, args, std::move(fallback));
}

}  // namespace platform
