#include "platform/JavaBridge.h"

#include <deque>
#include <mutex>
#include <set>
#include <unordered_map>
#include <utility>

#include "platform/base/Log.h"

namespace platform {

namespace {

struct Message {
  std::string object;
  std::string method;
  std::string text;
};

// One guarded state for the whole bridge. The registry shares the mutex with the queue: both are
// touched rarely enough that one lock costs nothing, and the phone backend may register classes
// from the Java side.
struct BridgeState {
  std::mutex mutex;
  std::unordered_map<std::string, std::shared_ptr<JavaClass>> classes;
  std::set<std::string> reportedMisses;
  std::deque<Message> queue;
  JavaBridge::MessageDispatcher dispatcher;
  bool delivering = false;
};

BridgeState& State() {
  static BridgeState state;
  return state;
}

}  // namespace

// [SECTION] Class registry

void JavaBridge::RegisterClass(const std::string& className, std::shared_ptr<JavaClass> javaClass) {
  if (!javaClass) {
    Log::Warning(Cat("JavaBridge: refused to register a null class under '", className,
                     "'; use UnregisterClass to remove one"));
    return;
  }
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.classes[className] = std::move(javaClass);
  s.reportedMisses.erase(className);
}

void JavaBridge::UnregisterClass(const std::string& className) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.classes.erase(className);
}

std::shared_ptr<JavaClass> JavaBridge::FindClass(const std::string& className) {
  auto& s = State();
  bool firstMiss = false;
  {
    std::lock_guard lock(s.mutex);
    auto it = s.classes.find(className);
    if (it != s.classes.end()) return it->second;
    firstMiss = s.reportedMisses.insert(className).second;
  }
  // Game code looks classes up at every call, as it would on a phone; one line per name is
  // enough to say which SDK is absent.
  if (firstMiss)
    Log::Warning(Cat("JavaBridge: no Java class '", className, "'; running without it"));
  return nullptr;
}

// [SECTION] Messages from Java

void JavaBridge::SendMessage(const std::string& objectName, const std::string& methodName,
                             const std::string& text) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.queue.push_back({objectName, methodName, text});
}

void JavaBridge::SetMessageDispatcher(MessageDispatcher dispatcher) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.dispatcher = std::move(dispatcher);
}

size_t JavaBridge::DeliverMessages() {
  auto& s = State();
  std::deque<Message> batch;
  MessageDispatcher dispatcher;
  bool nested = false;
  {
    std::lock_guard lock(s.mutex);
    nested = s.delivering;
    if (!nested && s.dispatcher) {
      // Take the whole queue: what receivers send while we deliver waits for the next frame.
      batch.swap(s.queue);
      dispatcher = s.dispatcher;
      s.delivering = true;
    }
  }
  if (nested) {
    Log::Warning("JavaBridge: DeliverMessages called from inside a delivery; call it once per frame");
    return 0;
  }
  if (!dispatcher) return 0;
  size_t accepted = 0;
  for (const Message& m : batch) {
    if (dispatcher(m.object, m.method, m.text)) {
      ++accepted;
    } else {
      Log::Warning(Cat("JavaBridge: message to '", m.object, "' method '", m.method,
                       "' dropped: no such object or method"));
    }
  }
  std::lock_guard lock(s.mutex);
  s.delivering = false;
  return accepted;
}

size_t JavaBridge::PendingMessages() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  return s.queue.size();
}

// [SECTION] Tests

void JavaBridge::ClearForTests() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.classes.clear();
  s.reportedMisses.clear();
  s.queue.clear();
  s.dispatcher = nullptr;
  s.delivering = false;
}

}  // namespace platform
