/*
 * Takes objects out of the resource pool, gives them back and checks which object comes out next
 * and which hooks ran on the way. There are two ways in: by table row, where the pool builds a
 * sound player or loads an effect template, and by a template object, which the pool copies. An
 * object carries the key of the list it belongs to, and that key leads it back to the right list.
 * A small recording class writes the hook calls into a log owned by the fixture, so their order
 * can be compared as a whole.
 */
#include "media/GL_ResourcePool.h"

#include <string>
#include <vector>

#include "media/GL_Audio.h"
#include "media/GL_Effect.h"
#include "media/MediaFixture.h"
#include "platform/base/Log.h"

using platform::GameObject;

namespace mediatest {
namespace {

// A pooled object that records the pool's calls.
class CountingObject : public platform::Copyable<CountingObject, GL_ObjectBase> {
public:
  CountingObject() = default;
  // The log pointer has to be copied along, since the pool works with copies of the template;
  // without it their calls would go unrecorded.
  CountingObject(const CountingObject& o) : Copyable(o), log(o.log) {}
  void Resource_Awake() override { Add("Awake"); }
  // Recorded first and then passed on, so that the base class still does its own part of the
  // activation.
  void Resource_Activate() override {
    Add("Activate");
    GL_ObjectBase::Resource_Activate();
  }
  void Resource_Hide() override {
    Add("Hide");
    GL_ObjectBase::Resource_Hide();
  }
  void Add(const char* what) {
    if (log) log->push_back(what);
  }
  // Not owned. It points to the fixture's vector, and while it is null nothing is recorded.
  std::vector<std::string>* log = nullptr;
};

class GL_ResourcePoolTest : public MediaFixture {
protected:
  // The log is set on the template before any take, so that copies start out with it.
  CountingObject* MakeTemplate() {
    auto* obj = GameObject::Create("Counting");
    auto* c = obj->AddComponent<CountingObject>();
    c->log = &_log;
    return c;
  }
  std::vector<std::string> _log;
};

TEST_F(GL_ResourcePoolTest, RowKeysCarryTheTypeSoAudioAndEffectRowsNeverMix) {
  // The type adds ten million for sounds and twenty million for effects, so row 3 becomes 10000003
  // or 20000003. The ranges stay apart as long as row numbers are below ten million.
  EXPECT_EQ(GL_ResourcePool::TableKey(3, EResourceType::Audio), 10000003);
  EXPECT_EQ(GL_ResourcePool::TableKey(3, EResourceType::Effect), 20000003);

  // Row 2 exists in both tables: a sound player and an effect template.
  GL_Audio* audio = Pool().TakeObject<GL_Audio>(2, EResourceType::Audio);
  GL_Effect* effect = Pool().TakeObject<GL_Effect>(2, EResourceType::Effect);
  ASSERT_TRUE(audio);
  ASSERT_TRUE(effect);
  EXPECT_EQ(audio->HashCode(), GL_ResourcePool::TableKey(2, EResourceType::Audio));
  EXPECT_EQ(effect->HashCode(), GL_ResourcePool::TableKey(2, EResourceType::Effect));
  // Despite its name this gives the object back to the pool; the object lives on and is handed out
  // again below.
  audio->Resource_Destory();
  EXPECT_EQ(Pool().PooledCount(GL_ResourcePool::TableKey(2, EResourceType::Audio)), 1u);
  EXPECT_EQ(Pool().PooledCount(GL_ResourcePool::TableKey(2, EResourceType::Effect)), 0u);
  // An effect of row 2 is not served from the sound list, nor the other way round.
  EXPECT_NE(static_cast<GL_ObjectBase*>(Pool().TakeObject<GL_Effect>(2, EResourceType::Effect)), audio);
  EXPECT_EQ(Pool().TakeObject<GL_Audio>(2, EResourceType::Audio), audio);
}

TEST_F(GL_ResourcePoolTest, TemplateKeysAreNegativeAndPerTemplate) {
  CountingObject* a = MakeTemplate();
  CountingObject* b = MakeTemplate();
  // Row keys are positive, so a template's list can never be mistaken for a row's.
  EXPECT_LT(GL_ResourcePool::TemplateKey(*a), 0);
  // Both templates carry the same object name, so the key does not come from the name.
  EXPECT_NE(GL_ResourcePool::TemplateKey(*a), GL_ResourcePool::TemplateKey(*b));
}

TEST_F(GL_ResourcePoolTest, TakeGiveBackTakeReusesTheCopyWithOneAwakeAndTwoActivates) {
  CountingObject* tpl = MakeTemplate();
  int preactive = 0;
  // The callback runs on each take, for a new copy as well as a reused one, and before
  // Resource_Activate. That makes it the place to set values the activation relies on.
  auto count = [&](GL_ObjectBase*) {
    ++preactive;
    _log.push_back("Preactive");
  };
  CountingObject* first = Pool().TakeObject<CountingObject>(tpl, count);
  ASSERT_TRUE(first);
  EXPECT_NE(first, tpl);
  EXPECT_TRUE(first->IsActivate());
  // The copy carries its template's key and not one of its own, which is how it finds its list
  // when it is given back.
  EXPECT_EQ(first->HashCode(), GL_ResourcePool::TemplateKey(*tpl));
  EXPECT_TRUE(first->GetGameObject()->ActiveSelf());

  first->Resource_Destory();
  EXPECT_FALSE(first->IsActivate());
  EXPECT_FALSE(first->GetGameObject()->ActiveSelf());
  EXPECT_EQ(Pool().PooledCount(first->HashCode()), 1u);

  CountingObject* second = Pool().TakeObject<CountingObject>(tpl, count);
  EXPECT_EQ(second, first);
  EXPECT_EQ(Pool().PooledCount(first->HashCode()), 0u);
  // The first take gives Awake, Preactive, Activate; the return gives Hide; the second take gives
  // only Preactive and Activate. Work done in Resource_Awake is therefore not repeated on reuse,
  // and state that changes during use must be reset in the later hooks.
  EXPECT_EQ(_log, (std::vector<std::string>{"Awake", "Preactive", "Activate", "Hide", "Preactive", "Activate"}));
  EXPECT_EQ(preactive, 2);
}

TEST_F(GL_ResourcePoolTest, GivingBackTwiceLeavesOneEntry) {
  CountingObject* obj = Pool().TakeObject<CountingObject>(MakeTemplate());
  Pool().SaveObject(obj);
  // The second return must be ignored: with two entries for one object, two later takers would
  // share it. The single Hide shows that the hook is not repeated either.
  Pool().SaveObject(obj);
  EXPECT_EQ(Pool().PooledCount(obj->HashCode()), 1u);
  EXPECT_EQ(std::count(_log.begin(), _log.end(), "Hide"), 1);
}

TEST_F(GL_ResourcePoolTest, ObjectsTakeInOrderFromTheFrontAndReturnToTheBack) {
  CountingObject* tpl = MakeTemplate();
  CountingObject* a = Pool().TakeObject<CountingObject>(tpl);
  CountingObject* b = Pool().TakeObject<CountingObject>(tpl);
  ASSERT_NE(a, b);
  // Returned in the order b, a, so b is handed out first: the list is a queue, not a stack.
  Pool().SaveObject(b);
  Pool().SaveObject(a);
  EXPECT_EQ(Pool().TakeObject<CountingObject>(tpl), b);
  EXPECT_EQ(Pool().TakeObject<CountingObject>(tpl), a);
}

TEST_F(GL_ResourcePoolTest, RowsThatCannotBeBuiltGiveNull) {
  struct Case {
    int id;
    EResourceType type;
  };
  // Row 99 is in neither table. Row 2 is in both, so the last case fails on its unknown type
  // alone.
  const Case cases[] = {{99, EResourceType::Audio}, {99, EResourceType::Effect}, {2, static_cast<EResourceType>(3)}};
  for (const Case& c : cases) {
    EXPECT_EQ(Pool().TakeObject<GL_ObjectBase>(c.id, c.type), nullptr) << c.id << " " << static_cast<int>(c.type);
  }
}

TEST_F(GL_ResourcePoolTest, TakingAsTheWrongTypeGivesNull) {
  // The row is valid and builds a sound player; the null comes from the requested class not
  // matching it.
  EXPECT_EQ(Pool().TakeObject<GL_Effect>(2, EResourceType::Audio), nullptr);
}

TEST_F(GL_ResourcePoolTest, ClearDestroysPooledObjectsAndLaterTakesBuildNewOnes) {
  CountingObject* tpl = MakeTemplate();
  // A weak handle, because the object is destroyed below and a plain pointer could no longer be
  // tested.
  platform::Weak<CountingObject> pooled(Pool().TakeObject<CountingObject>(tpl));
  CountingObject* inUse = Pool().TakeObject<CountingObject>(tpl);
  pooled->Resource_Destory();
  Pool().Clear();
  // Destruction takes effect with the frame, so the handle is checked after one has run.
  Frames(1);
  EXPECT_FALSE(pooled);
  EXPECT_TRUE(inUse->IsAlive());  // objects in use are their users' business
  EXPECT_EQ(Pool().PooledCount(GL_ResourcePool::TemplateKey(*tpl)), 0u);
  CountingObject* fresh = Pool().TakeObject<CountingObject>(tpl);
  ASSERT_TRUE(fresh);
  // The object in use was not put back on the list by Clear, so it cannot be handed out to a
  // second user.
  EXPECT_NE(fresh, inUse);
}

TEST_F(GL_ResourcePoolTest, PooledObjectsDestroyedWithTheirSceneAreSkipped) {
  CountingObject* tpl = MakeTemplate();
  CountingObject* obj = Pool().TakeObject<CountingObject>(tpl);
  obj->Resource_Destory();
  // Destroyed without telling the pool, which still has the object on its list, as happens when a
  // scene goes away.
  GameObject::Destroy(obj->GetGameObject());
  Frames(1);
  EXPECT_EQ(Pool().PooledCount(GL_ResourcePool::TemplateKey(*tpl)), 0u);
  // The take has to pass over the dead entry and build a new copy; handing out the entry would
  // give a destroyed object.
  CountingObject* fresh = Pool().TakeObject<CountingObject>(tpl);
  ASSERT_TRUE(fresh);
  EXPECT_TRUE(fresh->IsActivate());
}

TEST_F(GL_ResourcePoolTest, AudioRowBuildsANamedPlayerWithTheRowsSettings) {
  GL_Audio* audio = Pool().TakeObject<GL_Audio>(2, EResourceType::Audio);
  ASSERT_TRUE(audio);
  // The object is named after its clip, with "Audio_" in front.
  EXPECT_EQ(audio->GetGameObject()->Name(), "Audio_ui_click");
  ASSERT_TRUE(audio->Clip());
  EXPECT_EQ(audio->Clip()->Name(), "ui_click");
  EXPECT_FLOAT_EQ(audio->Volume(), 0.8f);
  EXPECT_FALSE(audio->IsLoop());
  ASSERT_TRUE(audio->Source());
  EXPECT_EQ(audio->Source()->GetGameObject(), audio->GetGameObject());
  // Row 1 is the looping music.
  GL_Audio* music = Pool().TakeObject<GL_Audio>(1, EResourceType::Audio);
  ASSERT_TRUE(music);
  EXPECT_TRUE(music->IsLoop());
  EXPECT_FLOAT_EQ(music->Volume(), 0.45f);
}

TEST_F(GL_ResourcePoolTest, EffectRowGivesTheTemplateItselfInitialisedFromTheRow) {
  GL_Effect* first = Pool().TakeObject<GL_Effect>(1, EResourceType::Effect);
  // Nothing was given back between the two takes, yet the same object returns. Sound rows and
  // templates give separate objects to separate takers; an effect row does not.
  GL_Effect* again = Pool().TakeObject<GL_Effect>(1, EResourceType::Effect);
  ASSERT_TRUE(first);
  EXPECT_EQ(first, again);  // the loaded template, copied by the effect manager for each play
  EXPECT_FLOAT_EQ(first->RealLife(), 1.5f);
  EXPECT_FLOAT_EQ(first->Life(), 1.5f);
  EXPECT_FALSE(first->GetGameObject()->ActiveInHierarchy());  // a template never runs itself
  EXPECT_EQ(first->ParticleSystems().size(), 3u);
}

}  // namespace
}  // namespace mediatest
