#pragma once
// The Java-bridge seam. The game calls Java by class and method name and receives messages from
// Java as "to a named object, a method, one string". On a phone this is JNI; on the desktop the
// SDK substitute registers C++ stand-ins (MethodTable) under the Java class names.
//
// Threads: messages may be sent from any thread (Java callbacks run on Java threads), and are
// delivered on the main thread, in order, when the engine calls DeliverMessages once per frame.
// Everything else is for the main thread, although the registry is guarded as well.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "platform/JavaClass.h"
#include "platform/JavaObject.h"
#include "platform/JavaValue.h"
#include "platform/MethodTable.h"

namespace platform {

class JavaBridge {
public:
  // Receives one message; returns false when there is no such object or method.
  using MessageDispatcher =
      std::function<bool(const std::string& object, const std::string& method, const std::string& text)>;

  // [SECTION] Class registry

  // Makes `javaClass` the class found under `className`, replacing any earlier one. Null is refused.
  static void RegisterClass(const std::string& className, std::shared_ptr<JavaClass> javaClass);
  // Forgets the class registered under `className` (no-op when there is none).
  static void UnregisterClass(const std::string& className);
  // The class registered under `className`, or null and a warning (once per name) when there
  // is none: the game then runs without that SDK.
  static std::shared_ptr<JavaClass> FindClass(const std::string& className);

  // [SECTION] Messages from Java

  // Queues a message for `objectName`; safe from any thread, delivered on a later DeliverMessages.
  static void SendMessage(const std::string& objectName, const std::string& methodName,
                          const std::string& text);
  // Sets who receives messages (the engine: find the object by name and call its method).
  static void SetMessageDispatcher(MessageDispatcher dispatcher);
  // Delivers, in order, the messages queued before this call; ones sent meanwhile wait for the next
  // call. A message the dispatcher refuses is logged and dropped. Without a dispatcher messages
  // stay queued. Returns how many were accepted.
  static size_t DeliverMessages();
  // How many messages are waiting for delivery.
  static size_t PendingMessages();

  // [SECTION] Tests

  // Forgets every class, queued message, the dispatcher and the once-per-name miss notes.
  static void ClearForTests();
};

}  // namespace platform
