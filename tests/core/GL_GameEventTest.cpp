/*
 * Pins down the delivery rules of the GL_GameEvent bus: queued events wait for the next frame and
 * arrive newest first, while immediate ones run inside SendEvent. A Listener records each call as
 * text, so one comparison covers order, count and payload. The cases also change registrations
 * during a delivery, send from inside a callback, throw, use bad ids and destroy a receiver, and
 * check what the remaining callbacks still get.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "core/GL_GameEvent.h"
#include "platform/base/Log.h"
#include "platform/Math.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"

using namespace platform;

namespace coretest {
namespace {

enum class EFlyItemType { Coin = 0, Bogus = 1 };

// Records what it received as "tag:payload".
struct Listener {
  std::vector<std::string> got;
  // The callback is keyed by this Listener and the tag, so the same tag from another Listener
  // counts as a different callback. It holds a plain pointer to the Listener, which must therefore
  // outlive any delivery.
  EventCallBack As(std::string tag) {
    return EventCallBack::Keyed(this, tag, [this, tag](EventParamPtr p) {
      // A dynamic cast of a null pointer is null too, so a missing payload and one that is not an
      // int are both recorded as null.
      auto one = std::dynamic_pointer_cast<EventParam<int>>(p);
      got.push_back(tag + ":" + (one ? std::to_string(one->_param()) : std::string("null")));
    });
  }
};

class GL_GameEventTest : public CoreFixture {
protected:
  GL_GameEvent& Bus() { return GL_GameEvent::instance(); }
};

TEST_F(GL_GameEventTest, IsAPersistentObjectNamedAfterItself) {
  GL_GameEvent& bus = Bus();
  EXPECT_EQ(bus.GetGameObject()->Name(), "GL_GameEvent");
  EXPECT_EQ(bus.GetGameObject()->GetScene(), SceneManager::PersistentScene());
}

TEST_F(GL_GameEventTest, QueuedEventsArriveInTheNextPassNewestFirst) {
  Listener l;
  for (EEventID id : {EEventID::GameState, EEventID::RefreshLogin}) Bus().RegisterEvent(id, l.As("s"));
  Bus().SendEvent(EEventID::GameState, MakeEventParam(1));      // A
  Bus().SendEvent(EEventID::RefreshLogin, MakeEventParam(2));   // B
  Bus().SendEvent(EEventID::GameState, MakeEventParam(3));      // C
  EXPECT_TRUE(l.got.empty());
  Frames(1);
  // The order is newest first across ids, not within each id: A, B and C carry 1, 2 and 3 and
  // arrive as 3, 2, 1.
  EXPECT_EQ(l.got, (std::vector<std::string>{"s:3", "s:2", "s:1"}));
  // A second frame adds nothing, which shows that the pass emptied the queue.
  Frames(1);
  EXPECT_EQ(l.got.size(), 3u);
}

TEST_F(GL_GameEventTest, EventSentByACallbackDuringThePassIsNeverDelivered) {
  Listener l;
  Bus().RegisterEvent(EEventID::RefreshPosition, l.As("late"));
  Bus().RegisterEvent(EEventID::RefreshGameMode, EventCallBack([this](EventParamPtr) {
    // This is queued while the pass is running. Three frames go by without a delivery, so the
    // event is dropped and not just postponed; code that needs a follow-up event from a callback
    // cannot queue it this way.
    Bus().SendEvent(EEventID::RefreshPosition, MakeEventParam(9));
  }));
  Bus().SendEvent(EEventID::RefreshGameMode);
  Frames(3);
  EXPECT_TRUE(l.got.empty());
}

TEST_F(GL_GameEventTest, ImmediateEventIsDeliveredAtOnce) {
  Listener l;
  Bus().RegisterEvent(EEventID::RefreshGrowMoney, l.As("now"));
  Bus().SendEvent(EEventID::RefreshGrowMoney, nullptr, true);
  EXPECT_EQ(l.got, (std::vector<std::string>{"now:null"}));
}

TEST_F(GL_GameEventTest, OneShotRunsOnceAndPersistentUntilUnregistered) {
  Listener l;
  EventCallBack persistent = l.As("p");
  Bus().RegisterEvent(EEventID::RefreshLogin, persistent);
  Bus().RegisterEvent(EEventID::RefreshLogin, l.As("once"), true);
  // The first send reaches both callbacks and the second only the persistent one, which gives p,
  // once, p. The send after unregistering adds nothing.
  for (int i = 0; i < 2; ++i) Bus().SendEvent(EEventID::RefreshLogin, nullptr, true);
  Bus().UnregisterEvent(EEventID::RefreshLogin, persistent);
  Bus().SendEvent(EEventID::RefreshLogin, nullptr, true);
  EXPECT_EQ(l.got, (std::vector<std::string>{"p:null", "once:null", "p:null"}));
}

TEST_F(GL_GameEventTest, OneShotRegisteredDuringItsDeliveryWaitsForTheNext) {
  Listener l;
  EventCallBack again = l.As("again");
  Bus().RegisterEvent(EEventID::UIOpen, EventCallBack([this, again](EventParamPtr) {
    // The callback adds a new one-shot to the id that is being delivered. The first send must not
    // run it, the second runs it once, and the third finds it used up.
    Bus().RegisterEvent(EEventID::UIOpen, again, true);
  }), true);
  Bus().SendEvent(EEventID::UIOpen, nullptr, true);
  EXPECT_TRUE(l.got.empty());
  Bus().SendEvent(EEventID::UIOpen, nullptr, true);
  Bus().SendEvent(EEventID::UIOpen, nullptr, true);
  EXPECT_EQ(l.got, (std::vector<std::string>{"again:null"}));
}

TEST_F(GL_GameEventTest, UnregisterRemovesOneOccurrenceAndIgnoresStrangers) {
  Listener l, stranger;
  EventCallBack twice = l.As("t");
  Bus().RegisterEvent(EEventID::UIClose, twice);
  Bus().RegisterEvent(EEventID::UIClose, twice);
  Bus().UnregisterEvent(EEventID::UIClose, stranger.As("t"));  // never registered
  Bus().UnregisterEvent(EEventID::RefreshBogus, twice);        // empty slot
  // The last argument selects the one-shot registrations, as in RegisterEvent. The callback was
  // registered as persistent, so nothing is removed here.
  Bus().UnregisterEvent(EEventID::UIClose, twice, true);       // wrong array
  Bus().SendEvent(EEventID::UIClose, nullptr, true);
  EXPECT_EQ(l.got.size(), 2u);
  Bus().UnregisterEvent(EEventID::UIClose, twice);
  Bus().SendEvent(EEventID::UIClose, nullptr, true);
  // Both registrations answered the first send, which made 2. One removal leaves a single
  // registration, so the next send brings the total to 3.
  EXPECT_EQ(l.got.size(), 3u);
}

TEST_F(GL_GameEventTest, UnregisterDuringDeliveryTakesEffectFromTheNext) {
  Listener l;
  EventCallBack second = l.As("second");
  Bus().RegisterEvent(EEventID::RefreshLogin, EventCallBack([this, second](EventParamPtr) {
    Bus().UnregisterEvent(EEventID::RefreshLogin, second);
  }));
  Bus().RegisterEvent(EEventID::RefreshLogin, second);
  Bus().SendEvent(EEventID::RefreshLogin, nullptr, true);
  Bus().SendEvent(EEventID::RefreshLogin, nullptr, true);
  // The remover runs before its target in the first send, yet the target is still called that
  // time. The second send no longer reaches it, so it is recorded exactly once.
  EXPECT_EQ(l.got, (std::vector<std::string>{"second:null"}));
}

// What the top bar does with the three shapes RefreshCurrency is sent with.
std::string DescribeCurrency(const EventParamPtr& p) {
  // Null has to be tested first, because both casts below turn it into null and it would end up as
  // unknown.
  if (!p) return "all";
  if (auto fly = std::dynamic_pointer_cast<EventParam<EFlyItemType, Vec3, bool>>(p))
    return Cat("counter ", static_cast<int>(fly->_param()), " from ", fly->_param2().x, " fly ", fly->_param3());
  // The cast goes by the exact payload type, so a counter sent as a plain int would not match here
  // and would be described as unknown.
  if (auto one = std::dynamic_pointer_cast<EventParam<EFlyItemType>>(p))
    return Cat("counter ", static_cast<int>(one->_param()));
  return "unknown";
}

TEST_F(GL_GameEventTest, RefreshCurrencyPayloadsArriveInEveryShape) {
  struct Case {
    EventParamPtr payload;
    std::string expected;
  };
  const Case cases[] = {
      {nullptr, "all"},
      {MakeEventParam(EFlyItemType::Bogus), "counter 1"},
      {MakeEventParam(EFlyItemType::Coin, Vec3{4, 5, 0}, true), "counter 0 from 4 fly 1"},
  };
  std::vector<std::string> got;
  // The lambda refers to the local vector, which is cleared before each send, so each comparison
  // sees the payload of its own round only.
  Bus().RegisterEvent(EEventID::RefreshCurrency,
                      EventCallBack([&got](EventParamPtr p) { got.push_back(DescribeCurrency(p)); }));
  for (const Case& c : cases) {
    got.clear();
    Bus().SendEvent(EEventID::RefreshCurrency, c.payload);
    Frames(1);
    EXPECT_EQ(got, (std::vector<std::string>{c.expected}));
  }
}

TEST_F(GL_GameEventTest, ThrowingCallbackIsLoggedAndTheOthersStillRun) {
  Listener l;
  Bus().RegisterEvent(EEventID::GameState,
                      EventCallBack([](EventParamPtr) -> void { throw std::runtime_error("boom"); }));
  Bus().RegisterEvent(EEventID::GameState, l.As("after"));
  Bus().SendEvent(EEventID::GameState, MakeEventParam(1));
  Bus().SendEvent(EEventID::GameState, MakeEventParam(2));
  // The events are already queued; the callbacks run, and throw, in the frame that follows, so
  // opening the capture here is early enough.
  Log::Capture capture;
  Frames(1);
  EXPECT_EQ(l.got, (std::vector<std::string>{"after:2", "after:1"}));
  // The throwing callback is called for both queued events and is not removed after its first
  // failure, hence two errors.
  EXPECT_EQ(capture.Count(LogLevel::Error), 2u);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "boom"));
}

TEST_F(GL_GameEventTest, OutOfRangeIdIsRefusedWithAnError) {
  Listener l;
  Log::Capture capture;
  // kEventIDCount is one past the highest valid id and -1 is one below the lowest, so both ends of
  // the range are tried. Registering and sending are each refused with one error, which makes two.
  Bus().RegisterEvent(static_cast<EEventID>(kEventIDCount), l.As("x"));
  Bus().SendEvent(static_cast<EEventID>(-1));
  Frames(1);
  EXPECT_TRUE(l.got.empty());
  EXPECT_EQ(capture.Count(LogLevel::Error), 2u);
}

TEST_F(GL_GameEventTest, CallbackOfADestroyedScreenIsSkipped) {
  struct Screen : Component {
    int hits = 0;
    void OnEvent(EventParamPtr) { ++hits; }
  };
  Screen* s = GameObject::Create("Screen")->AddComponent<Screen>();
  Bus().RegisterEvent(EEventID::RefreshLogin, EventCallBack(s, &Screen::OnEvent));
  Listener l;
  Bus().RegisterEvent(EEventID::RefreshLogin, l.As("alive"));
  // The frame after this lets the destruction finish before the event is sent, so delivery meets a
  // callback whose component is already gone.
  GameObject::Destroy(s->GetGameObject());
  Frames(1);
  Bus().SendEvent(EEventID::RefreshLogin);
  Frames(1);
  // The hit counter went with the component and cannot be read any more. What can be checked is
  // that the dead entry does not keep the next callback from running.
  EXPECT_EQ(l.got.size(), 1u);
}

}  // namespace
}  // namespace coretest
