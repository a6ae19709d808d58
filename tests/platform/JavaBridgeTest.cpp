/*
 * Checks the bridge that stands between C++ code and Java classes: typed values, the registry of
 * classes by name, method tables whose handlers answer calls, and the message queue. Calls run at
 * once through a table and return a value, with a fallback if the type does not fit. Messages can
 * be sent from other threads and wait in the queue until DeliverMessages passes them to the
 * dispatcher. Registry, queue and dispatcher are shared by the whole process, so the fixture
 * clears the bridge before and after a test.
 */
#include "platform/JavaBridge.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/base/Log.h"

using namespace platform;

namespace {

struct Received {
  std::string object, method, text;
  bool operator==(const Received&) const = default;
};

class JavaBridgeTest : public ::testing::Test {
protected:
  void SetUp() override { JavaBridge::ClearForTests(); }
  void TearDown() override { JavaBridge::ClearForTests(); }

  // Records every message; objects named "Nobody" do not exist.
  void RecordMessages() {
    // The return value tells the bridge whether the receiver exists; false makes it drop the
    // message with a warning. The lambda holds the fixture's this pointer, so it must not stay
    // installed after the test, which the clearing in TearDown takes care of.
    JavaBridge::SetMessageDispatcher([this](const std::string& o, const std::string& m, const std::string& t) {
      if (o == "Nobody") return false;
      received.push_back({o, m, t});
      return true;
    });
  }

  std::vector<Received> received;
};

// [SECTION] Values

TEST(JavaValueTest, ConstructionPicksTheJavaTypeOfTheCppValue) {
  // The pitfalls: a string literal must not become a bool, a plain int must not become a long.
  struct Case {
    JavaValue value;
    JavaType type;
  };
  // An unsigned int becomes Int64 because its upper half does not fit a Java int; a short widens
  // to Int. The literal "abc" is a pointer, which C++ would readily convert to bool, so String has
  // to be chosen explicitly.
  const Case cases[] = {
      {JavaValue(), JavaType::None},
      {JavaValue(true), JavaType::Bool},
      {JavaValue(5), JavaType::Int},
      {JavaValue(static_cast<short>(5)), JavaType::Int},
      {JavaValue(5u), JavaType::Int64},
      {JavaValue(std::int64_t{5}), JavaType::Int64},
      {JavaValue(5LL), JavaType::Int64},
      {JavaValue(1.5f), JavaType::Float},
      {JavaValue(1.5), JavaType::Double},
      {JavaValue("abc"), JavaType::String},
      {JavaValue(std::string("abc")), JavaType::String},
      {JavaValue(std::string_view("abc")), JavaType::String},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.value.Type(), c.type) << c.value.ToDebugString() << " wanted " << to_string(c.type);
}

TEST(JavaValueTest, ArgumentOutOfRangeIsNone) {
  std::vector<JavaArg> args{7, "x"};
  EXPECT_EQ(JavaValue::At(args, 0).AsInt(), 7);
  EXPECT_EQ(JavaValue::At(args, 1).AsString(), "x");
  EXPECT_TRUE(JavaValue::At(args, 2).IsNone());
  // The argument exists but is a string, so AsInt gives the fallback instead of converting it.
  EXPECT_EQ(JavaValue::At(args, 1).AsInt(-1), -1);
}

// [SECTION] Registry

TEST_F(JavaBridgeTest, FindsRegisteredClassAndReportsAMissOncePerName) {
  auto sdk = std::make_shared<MethodTable>("com.studio.sdk.Ads");
  JavaBridge::RegisterClass(sdk->ClassName(), sdk);
  EXPECT_EQ(JavaBridge::FindClass("com.studio.sdk.Ads"), sdk);

  Log::Capture log;
  EXPECT_EQ(JavaBridge::FindClass("com.studio.sdk.Login"), nullptr);
  EXPECT_EQ(JavaBridge::FindClass("com.studio.sdk.Login"), nullptr);
  // Two lookups of the same missing name leave one line, so code that asks every frame does not
  // flood the log.
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "com.studio.sdk.Login"));

  JavaBridge::UnregisterClass("com.studio.sdk.Ads");
  // This name was found earlier, so this is its first miss and it gets a warning of its own.
  EXPECT_EQ(JavaBridge::FindClass("com.studio.sdk.Ads"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "com.studio.sdk.Ads"));
}

TEST_F(JavaBridgeTest, RegisteringReplacesAndNullIsRefused) {
  auto first = std::make_shared<MethodTable>("A");
  auto second = std::make_shared<MethodTable>("A");
  JavaBridge::RegisterClass("A", first);
  JavaBridge::RegisterClass("A", second);
  EXPECT_EQ(JavaBridge::FindClass("A"), second);

  Log::Capture log;
  JavaBridge::RegisterClass("A", nullptr);
  // The refused null must leave the earlier registration in place, not remove it.
  EXPECT_EQ(JavaBridge::FindClass("A"), second);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

// [SECTION] Method tables

TEST_F(JavaBridgeTest, MethodTableRunsTheNamedHandlerWithItsArguments) {
  MethodTable device("com.studio.sdk.Device");
  std::vector<JavaArg> vibrated;
  // A handler without a return value makes Call return None; the others return plain C++ values,
  // which become Java values.
  device.Method("vibrate", [&](const std::vector<JavaArg>& args) { vibrated = args; });
  device.Method("getName", [](const auto&) { return "desktop"; });
  device.StaticMethod("getVersion", [](const auto&) { return 12; });

  EXPECT_TRUE(device.Call("vibrate", {200, true}).IsNone());
  // Java values compare by type as well as content, so this also shows that 200 arrived as an int
  // and true as a bool.
  EXPECT_EQ(vibrated, (std::vector<JavaArg>{200, true}));
  EXPECT_EQ(device.CallString("getName"), "desktop");
  EXPECT_EQ(device.CallStaticInt("getVersion"), 12);
  EXPECT_TRUE(device.HasMethod("vibrate"));
  EXPECT_FALSE(device.HasMethod("getVersion"));
  EXPECT_TRUE(device.HasStaticMethod("getVersion"));
}

TEST_F(JavaBridgeTest, UnknownMethodWarnsNamingClassAndMethodAndReturnsNone) {
  MethodTable sdk("com.studio.sdk.Ads");
  sdk.Method("show", [](const auto&) { return true; });
  sdk.StaticMethod("init", [](const auto&) {});

  struct Case {
    const char* name;
    // Holding the call in a function delays it until the loop below has opened a log capture for
    // that case.
    std::function<JavaValue()> call;
    const char* method;
  };
  // Instance and static methods are separate tables, as in Java.
  const Case cases[] = {
      {"instance", [&] { return sdk.Call("hide", {}); }, "hide"},
      {"static", [&] { return sdk.CallStatic("shutdown", {}); }, "shutdown"},
      {"instance name called statically", [&] { return sdk.CallStatic("show", {}); }, "show"},
      {"static name called on an instance", [&] { return sdk.Call("init", {}); }, "init"},
  };
  for (const Case& c : cases) {
    Log::Capture log;
    EXPECT_TRUE(c.call().IsNone()) << c.name;
    ASSERT_EQ(log.Lines().size(), 1u) << c.name;
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "com.studio.sdk.Ads")) << c.name;
    EXPECT_TRUE(log.Contains(LogLevel::Warning, Cat('\'', c.method, '\''))) << c.name;
  }
}

TEST_F(JavaBridgeTest, NewObjectUsesTheConstructorOrWarnsWithoutOne) {
  MethodTable cls("com.studio.sdk.Session");
  Log::Capture log;
  // Without a constructor the result is null and the warning names the class.
  EXPECT_EQ(cls.NewObject({}), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "com.studio.sdk.Session"));

  cls.SetConstructor([](const std::vector<JavaArg>& args) {
    auto session = std::make_shared<MethodTable>("com.studio.sdk.Session");
    std::string id = JavaValue::At(args, 0).AsString();
    // The id is copied into the handler, since the handler is called long after the constructor's
    // local variable is gone.
    session->Method("getId", [id](const auto&) { return id; });
    return session;
  });
  auto session = cls.NewObject({"s-42"});
  ASSERT_NE(session, nullptr);
  EXPECT_EQ(session->CallString("getId"), "s-42");
}

TEST_F(JavaBridgeTest, TypedCallsFallBackOnNoneSilentlyAndOnAnotherTypeWithAWarning) {
  MethodTable t("T");
  t.Method("int7", [](const auto&) { return 7; });
  t.Method("long7", [](const auto&) { return std::int64_t{7}; });
  t.Method("text", [](const auto&) { return "yes"; });
  t.Method("half", [](const auto&) { return 0.5; });
  t.Method("nothing", [](const auto&) {});

  struct Case {
    const char* name;
    std::function<JavaValue()> call;
    const char* method;
    // The fallbacks differ from the handlers' numbers, so -1 where 7 was returned proves that the
    // value was rejected and not converted. There is no conversion between int and long in either
    // direction, nor from double to float.
    JavaValue expected;
    size_t warnings;
  };
  // None is an ordinary result of a void method and gives the fallback silently; a value of
  // another type adds a warning. The unknown method therefore ends with one warning, not two: the
  // lookup warns and returns None, and the fallback for None says nothing more.
  const Case cases[] = {
      {"matching int", [&] { return t.CallInt("int7", {}, -1); }, "int7", 7, 0},
      {"matching int64", [&] { return t.CallInt64("long7", {}, -1); }, "long7", std::int64_t{7}, 0},
      {"matching double", [&] { return t.CallDouble("half", {}, -1.0); }, "half", 0.5, 0},
      {"void as int", [&] { return t.CallInt("nothing", {}, -1); }, "nothing", -1, 0},
      {"long is not an int", [&] { return t.CallInt("long7", {}, -1); }, "long7", -1, 1},
      {"int is not a long", [&] { return t.CallInt64("int7", {}, -1); }, "int7", std::int64_t{-1}, 1},
      {"double is not a float", [&] { return t.CallFloat("half", {}, -1.0f); }, "half", -1.0f, 1},
      {"string is not a bool", [&] { return t.CallBool("text", {}, true); }, "text", true, 1},
      {"int is not a string", [&] { return t.CallString("int7", {}, "none"); }, "int7", "none", 1},
      {"unknown method", [&] { return t.CallString("missing", {}, "fb"); }, "missing", "fb", 1},
  };
  for (const Case& c : cases) {
    Log::Capture log;
    EXPECT_EQ(c.call(), c.expected) << c.name;
    EXPECT_EQ(log.Count(LogLevel::Warning), c.warnings) << c.name;
    if (c.warnings) {
      EXPECT_TRUE(log.Contains(c.method)) << c.name;
    }
  }
}

// [SECTION] Messages

TEST_F(JavaBridgeTest, MessagesFromAnotherThreadArriveInOrderOnlyWhenDelivered) {
  RecordMessages();
  constexpr int kCount = 500;
  std::thread java([] {
    for (int i = 0; i < kCount; ++i) JavaBridge::SendMessage("SdkListener", "OnEvent", std::to_string(i));
  });
  // After the join all 500 messages have been sent, so an empty list shows that sending does not
  // call the dispatcher from the sender's thread.
  java.join();
  EXPECT_TRUE(received.empty());
  EXPECT_EQ(JavaBridge::PendingMessages(), static_cast<size_t>(kCount));

  EXPECT_EQ(JavaBridge::DeliverMessages(), static_cast<size_t>(kCount));
  ASSERT_EQ(received.size(), static_cast<size_t>(kCount));
  for (int i = 0; i < kCount; ++i) EXPECT_EQ(received[i], (Received{"SdkListener", "OnEvent", std::to_string(i)}));
  EXPECT_EQ(JavaBridge::PendingMessages(), 0u);
}

TEST_F(JavaBridgeTest, MessagesSentWhileTheMainThreadDeliversKeepEachSendersOrder) {
  // The dispatcher runs inside DeliverMessages, which this thread alone calls, so the received
  // list needs no lock even while both senders are running.
  RecordMessages();
  constexpr int kPerThread = 300;
  auto send = [](std::string object) {
    for (int i = 0; i < kPerThread; ++i) JavaBridge::SendMessage(object, "OnEvent", std::to_string(i));
  };
  std::thread a(send, "A"), b(send, "B");
  // Frames go on while Java sends; no count of frames is assumed, only the order per sender.
  while (received.size() < 2 * kPerThread) JavaBridge::DeliverMessages();
  a.join();
  b.join();
  int nextA = 0, nextB = 0;
  for (const Received& r : received) {
    // Each sender has its own counter. A0, B0, A1 passes, because mixing the senders is allowed;
    // A1 before A0 fails at once.
    int& next = r.object == "A" ? nextA : nextB;
    EXPECT_EQ(r.text, std::to_string(next++)) << r.object;
  }
  EXPECT_EQ(nextA, kPerThread);
  EXPECT_EQ(nextB, kPerThread);
}

TEST_F(JavaBridgeTest, MessageSentDuringDeliveryArrivesNextFrame) {
  JavaBridge::SetMessageDispatcher([this](const std::string& o, const std::string& m, const std::string& t) {
    received.push_back({o, m, t});
    if (o == "First") JavaBridge::SendMessage("Second", "OnReply", "later");
    return true;
  });
  JavaBridge::SendMessage("First", "OnEvent", "now");

  // One delivery handles what was queued when it began. The reply sent by the dispatcher stays
  // pending, so two objects answering each other cannot keep one frame busy forever.
  EXPECT_EQ(JavaBridge::DeliverMessages(), 1u);
  EXPECT_EQ(received, (std::vector<Received>{{"First", "OnEvent", "now"}}));
  EXPECT_EQ(JavaBridge::PendingMessages(), 1u);

  EXPECT_EQ(JavaBridge::DeliverMessages(), 1u);
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[1], (Received{"Second", "OnReply", "later"}));
}

TEST_F(JavaBridgeTest, MessageToUnknownReceiverIsDroppedWithAWarningThatOmitsTheText) {
  RecordMessages();
  JavaBridge::SendMessage("Nobody", "OnLogin", "token-abc");
  JavaBridge::SendMessage("Screen", "OnShow", "1");

  Log::Capture log;
  // The result counts messages that reached a receiver: two were sent, one was dropped.
  EXPECT_EQ(JavaBridge::DeliverMessages(), 1u);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Nobody'"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "'OnLogin'"));
  // Message texts carry login codes and order ids; they stay out of the log.
  EXPECT_FALSE(log.Contains("token-abc"));
  EXPECT_EQ(received, (std::vector<Received>{{"Screen", "OnShow", "1"}}));
  // The dropped message is gone and is not kept for another try.
  EXPECT_EQ(JavaBridge::DeliverMessages(), 0u);
}

TEST_F(JavaBridgeTest, MessagesWaitForADispatcher) {
  JavaBridge::SendMessage("Early", "OnInit", "sdk ready");
  // With no dispatcher set the messages stay in the queue; an early message is held, not dropped
  // as one to an unknown receiver would be.
  EXPECT_EQ(JavaBridge::DeliverMessages(), 0u);
  EXPECT_EQ(JavaBridge::PendingMessages(), 1u);
  RecordMessages();
  EXPECT_EQ(JavaBridge::DeliverMessages(), 1u);
  EXPECT_EQ(received, (std::vector<Received>{{"Early", "OnInit", "sdk ready"}}));
}

TEST_F(JavaBridgeTest, DeliveringFromInsideADeliveryIsRefused) {
  // Starts at a value the nested call cannot return here, so the 0 checked below proves that the
  // call was made and delivered nothing.
  size_t nested = 99;
  JavaBridge::SetMessageDispatcher([&](const std::string& o, const std::string&, const std::string&) {
    if (o == "First") {
      JavaBridge::SendMessage("Second", "OnEvent", "");
      nested = JavaBridge::DeliverMessages();
    }
    received.push_back({o, "", ""});
    return true;
  });
  JavaBridge::SendMessage("First", "OnEvent", "");
  Log::Capture log;
  JavaBridge::DeliverMessages();
  EXPECT_EQ(nested, 0u);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
  // The outer delivery finishes with First alone; the refused inner call took nothing from the
  // queue, so Second is still pending.
  EXPECT_EQ(received.size(), 1u);
  EXPECT_EQ(JavaBridge::PendingMessages(), 1u);
}

}  // namespace
