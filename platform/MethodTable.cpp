/*
 * Runs handlers by name. Call and CallStatic share Dispatch but search separate tables, so one
 * name can be both an instance and a static method.
 */
#include "platform/MethodTable.h"

#include "platform/base/Log.h"

namespace platform {

JavaValue MethodTable::Call(const std::string& method, const std::vector<JavaArg>& args) {
  return Dispatch(_methods, method, args, "method");
}

JavaValue MethodTable::CallStatic(const std::string& method, const std::vector<JavaArg>& args) {
  return Dispatch(_staticMethods, method, args, "static method");
}

std::shared_ptr<JavaObject> MethodTable::NewObject(const std::vector<JavaArg>& args) {
  // Calling an empty std::function would throw, so a missing constructor is caught first.
  if (!_constructor) {
    Log::Warning(Cat("JavaBridge: ", _className,
                     " has no constructor; give its stand-in one with SetConstructor"));
    return nullptr;
  }
  return _constructor(args);
}

JavaValue MethodTable::Dispatch(const std::map<std::string, Handler>& table, const std::string& method,
                                const std::vector<JavaArg>& args, const char* what) const {
  auto it = table.find(method);
  if (it == table.end()) {
    Log::Warning(Cat("JavaBridge: ", _className, " has no ", what, " '", method, "'"));
    return {};
  }
  // Copy the handler: it may replace itself (or its neighbours) in the table while it runs.
  Handler handler = it->second;
  // By-value captures that the handler changes are changed in this copy only, so they start afresh
  // on the next call.
  return handler(args);
}

}  // namespace platform
