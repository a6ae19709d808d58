/*
 * Exercises the object tree and scene loading by stepping frames and comparing what happened with
 * what was expected. Recorder components append their lifecycle calls to the fixture's log, so the
 * order of entries is the result under test; clearing the log drops the setup noise. Activation
 * changes show up in the log at once, whereas Destroy is carried out at the end of a frame. The
 * scene tests first register a builder under a name, then load by that name and look for the
 * objects the builder made.
 */
#include <gtest/gtest.h>

#include "platform/base/Log.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "support/EngineFixture.h"

using namespace platform;
using iqtest::Recorder;

namespace {

class SceneTreeTest : public iqtest::EngineFixture {
protected:
  std::vector<std::string> log;
};

TEST_F(SceneTreeTest, LifecycleRunsInDocumentedOrder) {
  GameObject* a = GameObject::Create("A");
  a->AddComponent<Recorder>(&log, "a");
  EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
  // Start comes once, ahead of the first Update, so two frames add three entries.
  Frames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:Update"}));
  log.clear();
  GameObject::Destroy(a);
  EXPECT_TRUE(log.empty()) << "destroy waits for the end of the frame";
  Frames(1);
  // Destroyed during the frame it was requested in: still updated, then disabled and destroyed.
  EXPECT_EQ(log, (std::vector<std::string>{"a:Update", "a:OnDisable", "a:OnDestroy"}));
}

TEST_F(SceneTreeTest, InactiveObjectDefersAwakeUntilActivated) {
  GameObject* a = GameObject::Create("A");
  a->SetActive(false);
  auto* r = a->AddComponent<Recorder>(&log, "a");
  Frames(1);
  EXPECT_TRUE(log.empty());
  a->SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
  a->SetActive(false);
  EXPECT_EQ(log.back(), "a:OnDisable");
  // The component is switched off while its object is inactive, so reactivating the object must
  // add no OnEnable and the last entry stays OnDisable.
  r->SetEnabled(false);
  a->SetActive(true);
  EXPECT_EQ(log.back(), "a:OnDisable") << "a disabled component is not enabled by its object";
}

TEST_F(SceneTreeTest, UpdatesRunInCreationOrderNotTreeOrder) {
  GameObject* parent = GameObject::Create("P");
  GameObject* child = GameObject::Create("C", parent);
  // The child gets its component first although the parent object is older and higher in the tree.
  // The order follows the adding of components, and both Start calls come before either Update.
  child->AddComponent<Recorder>(&log, "child");
  parent->AddComponent<Recorder>(&log, "parent");
  log.clear();
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"child:Start", "parent:Start", "child:Update", "parent:Update"}));
}

TEST_F(SceneTreeTest, DeactivatingParentDisablesSubtreeOnce) {
  GameObject* p = GameObject::Create("P");
  GameObject* c = GameObject::Create("C", p);
  GameObject* hidden = GameObject::Create("Hidden", p);
  hidden->SetActive(false);
  c->AddComponent<Recorder>(&log, "c");
  // This recorder is added to an inactive object, so it has not been enabled. Switching the parent
  // off and on must therefore log nothing for it.
  hidden->AddComponent<Recorder>(&log, "h");
  log.clear();
  p->SetActive(false);
  EXPECT_EQ(log, (std::vector<std::string>{"c:OnDisable"}));
  EXPECT_FALSE(c->ActiveInHierarchy());
  // ActiveSelf keeps the object's own flag while the parent is off, which is how c comes back with
  // the parent and hidden does not.
  EXPECT_TRUE(c->ActiveSelf());
  p->SetActive(true);
  EXPECT_EQ(log.back(), "c:OnEnable");
  EXPECT_FALSE(hidden->ActiveInHierarchy());
}

TEST_F(SceneTreeTest, FindByNameAndSlashPath) {
  GameObject* canvas = GameObject::Create("Canvas");
  GameObject* normal = GameObject::Create("Normal", canvas);
  GameObject* title = GameObject::Create("Title", normal);
  GameObject* other = GameObject::Create("Title", canvas);  // same name, later in tree order
  EXPECT_EQ(canvas->Find("Normal/Title"), title);
  // A plain name matches direct children only, so the nested Title under Normal is passed over.
  // FindDeep enters Normal before it reaches the second child and returns the nested one.
  EXPECT_EQ(canvas->Find("Title"), other);
  EXPECT_EQ(canvas->Find("Normal/Missing"), nullptr);
  EXPECT_EQ(canvas->FindDeep("Title"), title) << "depth first";
  EXPECT_EQ(GameObject::FindGlobal("Canvas/Normal/Title"), title);
  // A leading slash is accepted and changes nothing about the lookup from the root.
  EXPECT_EQ(GameObject::FindGlobal("/Canvas/Normal"), normal);
  EXPECT_EQ(title->Path(), "Canvas/Normal/Title");
  normal->SetActive(false);
  EXPECT_EQ(GameObject::FindGlobal("Canvas/Normal/Title"), nullptr) << "global find sees active objects only";
  EXPECT_EQ(canvas->Find("Normal/Title"), title) << "local find also sees inactive ones";
}

TEST_F(SceneTreeTest, TagsAndSiblingOrder) {
  GameObject* root = GameObject::Create("Root");
  GameObject* a = GameObject::Create("A", root);
  GameObject* b = GameObject::Create("B", root);
  GameObject* c = GameObject::Create("C", root);
  b->SetTag("UICamera");
  EXPECT_EQ(GameObject::FindWithTag("UICamera"), b);
  EXPECT_EQ(GameObject::FindWithTag("Nothing"), nullptr);
  // The order goes from A, B, C to B, C, A. Moving C to index 0 then gives C, B, A.
  a->SetAsLastSibling();
  EXPECT_EQ(root->Child(0), b);
  EXPECT_EQ(root->Child(2), a);
  c->SetSiblingIndex(0);
  EXPECT_EQ(c->SiblingIndex(), 0);
  // An index past the last child gives null.
  EXPECT_EQ(root->Child(3), nullptr);
}

TEST_F(SceneTreeTest, SetParentRefusesCyclesAndFollowsActivity) {
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B", a);
  {
    Log::Capture cap;
    // Putting a under its own child would close a loop. The call logs an error and leaves the tree
    // as it was, which the parent check below confirms.
    a->SetParent(b);
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "own descendant"));
  }
  EXPECT_EQ(b->Parent(), a);
  GameObject* off = GameObject::Create("Off");
  off->SetActive(false);
  b->AddComponent<Recorder>(&log, "b");
  log.clear();
  // Moving an active object under an inactive parent disables its components during the call, with
  // no frame in between.
  b->SetParent(off);
  EXPECT_EQ(log, (std::vector<std::string>{"b:OnDisable"}));
  EXPECT_EQ(off->Child(0), b);
}

// A component holding an object pointer. The plain copy of its fields would leave target aimed at
// the source tree, so RemapReferences swaps it for the matching copy. A target outside the copied
// tree comes back from the map unchanged.
struct Pointing : Copyable<Pointing> {
  GameObject* target = nullptr;
  int value = 0;
  void RemapReferences(const CloneMap& map) override { target = map.Map(target); }
};

TEST_F(SceneTreeTest, InstantiateDeepCopiesAndRemapsInnerReferences) {
  GameObject* prefab = GameObject::Create("Item");
  GameObject* label = GameObject::Create("Label", prefab);
  GameObject* outside = GameObject::Create("Outside");
  label->SetTag("T");
  label->Rect().SetSizeDelta({30, 40});
  auto* p = prefab->AddComponent<Pointing>();
  p->target = label;
  p->value = 7;
  auto* q = label->AddComponent<Pointing>();
  q->target = outside;
  prefab->AddComponent<Recorder>(&log, "r");
  log.clear();

  // The object outside serves twice: as the parent of the copy, and as the target that the label's
  // pointer must keep.
  GameObject* copy = GameObject::Instantiate(*prefab, outside);
  // The copied recorder writes to the same log as its source, and it is awake before Instantiate
  // returns.
  EXPECT_EQ(log, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
  ASSERT_EQ(copy->Parent(), outside);
  GameObject* copyLabel = copy->Find("Label");
  ASSERT_NE(copyLabel, nullptr);
  EXPECT_NE(copyLabel, label);
  EXPECT_EQ(copyLabel->Tag(), "T");
  EXPECT_EQ(copyLabel->Rect().SizeDelta(), (Vec2{30, 40}));
  EXPECT_EQ(copy->GetComponent<Pointing>()->value, 7);
  EXPECT_EQ(copy->GetComponent<Pointing>()->target, copyLabel) << "inner reference follows the copy";
  EXPECT_EQ(copyLabel->GetComponent<Pointing>()->target, outside) << "outer reference stays";
}

struct NotCopyable : Component {};

TEST_F(SceneTreeTest, InstantiateSkipsComponentsWithoutCloneAndSaysSo) {
  GameObject* prefab = GameObject::Create("P");
  prefab->AddComponent<NotCopyable>();
  // The capture starts before the copy because the error is logged during Instantiate. The copy is
  // still made, only without that component.
  Log::Capture cap;
  GameObject* copy = GameObject::Instantiate(*prefab);
  EXPECT_EQ(copy->GetComponent<NotCopyable>(), nullptr);
  EXPECT_TRUE(cap.Contains(LogLevel::Error, "cannot be copied"));
}

TEST_F(SceneTreeTest, WeakRefsReadNullAfterDestroyAtFrameEnd) {
  GameObject* a = GameObject::Create("A");
  GameObject* child = GameObject::Create("Child", a);
  auto* comp = child->AddComponent<Recorder>(&log, "c");
  Weak<GameObject> wa(a), wc(child);
  Weak<Recorder> wr(comp);
  GameObject::Destroy(a);
  EXPECT_TRUE(wa) << "still there until the end of the frame";
  // Destroying the root takes its child and the child's component along, so all three weak
  // references go null together.
  Frames(1);
  EXPECT_FALSE(wa);
  EXPECT_FALSE(wc);
  EXPECT_FALSE(wr);
  EXPECT_EQ(Engine::Instance().ComponentCount(), 0u);
}

TEST_F(SceneTreeTest, DestroyingOneComponentKeepsTheObject) {
  GameObject* a = GameObject::Create("A");
  auto* r = a->AddComponent<Recorder>(&log, "r");
  auto* keep = a->AddComponent<Recorder>(&log, "k");
  // Both recorders have the same type, so GetComponent returning keep proves that the right one
  // was removed.
  GameObject::Destroy(r);
  Frames(1);
  EXPECT_EQ(a->GetComponent<Recorder>(), keep);
  EXPECT_EQ(a->Components().size(), 1u);
}

TEST_F(SceneTreeTest, PersistentRootSurvivesSingleSceneLoad) {
  SceneManager::Register("Game", [](Scene&) { GameObject::Create("FromGame"); });
  GameObject* keep = GameObject::Create("Keep");
  GameObject::Create("Temp")->AddComponent<Recorder>(&log, "temp");
  SceneManager::DontDestroyOnLoad(keep);
  log.clear();
  // No frame is stepped before the checks, so a load asked for outside a frame is complete when
  // the call returns.
  SceneManager::LoadScene("Game");
  EXPECT_EQ(log, (std::vector<std::string>{"temp:OnDisable", "temp:OnDestroy"}));
  EXPECT_EQ(GameObject::FindGlobal("Keep"), keep);
  EXPECT_EQ(GameObject::FindGlobal("Temp"), nullptr);
  ASSERT_NE(GameObject::FindGlobal("FromGame"), nullptr);
  EXPECT_EQ(SceneManager::ActiveScene()->Name(), "Game");
  // Marking the object moved it into a scene of its own, which a single load does not unload.
  EXPECT_EQ(keep->GetScene(), SceneManager::PersistentScene());
}

TEST_F(SceneTreeTest, LoadsAskedForInOneFrameHappenInThatOrder) {
  SceneManager::Register("Menu", [](Scene&) { GameObject::Create("FromMenu"); });
  SceneManager::Register("Game", [](Scene&) { GameObject::Create("FromGame"); });
  struct Loader : Component {
    void Update(float) override {
      // The loader sits on a persistent object and outlives the loads, so without this guard it
      // would ask for both again on each later frame.
      if (done) return;
      done = true;
      SceneManager::LoadScene("Menu");
      SceneManager::LoadScene("Game");
    }
    bool done = false;
  };
  SceneManager::DontDestroyOnLoad(GameObject::Create("Root"));
  GameObject::FindGlobal("Root")->AddComponent<Loader>();
  Frames(1);
  EXPECT_EQ(SceneManager::ActiveScene()->Name(), "Game");
  EXPECT_NE(GameObject::FindGlobal("FromGame"), nullptr);
  // Game loads second and replaces Menu along with its object. The reverse order would leave Menu
  // active.
  EXPECT_EQ(GameObject::FindGlobal("FromMenu"), nullptr);
}

TEST_F(SceneTreeTest, AsyncLoadHoldsAtNineTenthsUntilActivationAllowed) {
  // The last argument spreads the load over three frames. Progress climbs to 0.9 over them, 0.3 a
  // frame, and the final tenth is left for activation.
  SceneManager::Register("Game", [](Scene&) { GameObject::Create("FromGame"); }, 3);
  auto op = SceneManager::LoadSceneAsync("Game");
  ASSERT_TRUE(op);
  op->SetAllowSceneActivation(false);
  bool completed = false;
  op->OnCompleted([&] { completed = true; });
  std::vector<float> seen;
  // Two frames more than the load needs, to show progress staying at 0.9 while activation is held
  // back. The builder has not run by then.
  for (int i = 0; i < 5; ++i) {
    Frames(1);
    seen.push_back(op->Progress());
  }
  EXPECT_NEAR(seen[0], 0.3f, 1e-6);
  EXPECT_NEAR(seen[2], 0.9f, 1e-6);
  EXPECT_NEAR(seen[4], 0.9f, 1e-6);
  EXPECT_FALSE(op->IsDone());
  EXPECT_EQ(GameObject::FindGlobal("FromGame"), nullptr);
  op->SetAllowSceneActivation(true);
  // One frame after permission is given, the scene is built, progress becomes 1 and the callback
  // has fired.
  Frames(1);
  EXPECT_TRUE(op->IsDone());
  EXPECT_EQ(op->Progress(), 1.0f);
  EXPECT_TRUE(completed);
  EXPECT_NE(GameObject::FindGlobal("FromGame"), nullptr);
}

TEST_F(SceneTreeTest, AdditiveLoadKeepsExistingScenesAndActiveScene) {
  SceneManager::Register("Extra", [](Scene&) { GameObject::Create("FromExtra"); }, 1);
  GameObject::Create("BootObject");
  Scene* boot = SceneManager::ActiveScene();
  auto op = SceneManager::LoadSceneAsync("Extra", LoadSceneMode::Additive);
  Frames(3);
  ASSERT_TRUE(op->IsDone());
  EXPECT_EQ(SceneManager::SceneCount(), 2u);
  // An additive load leaves the active scene alone, so the new object must be traced to Extra
  // through its own scene.
  EXPECT_EQ(SceneManager::ActiveScene(), boot);
  EXPECT_EQ(GameObject::FindGlobal("FromExtra")->GetScene()->Name(), "Extra");
  EXPECT_NE(GameObject::FindGlobal("BootObject"), nullptr);
}

TEST_F(SceneTreeTest, UnknownSceneIsAnErrorNotACrash) {
  Log::Capture cap;
  // An unregistered name gives a null operation, so callers must test the result before using it.
  EXPECT_EQ(SceneManager::LoadSceneAsync("Nope"), nullptr);
  EXPECT_TRUE(cap.Contains(LogLevel::Error, "Nope"));
}

}  // namespace
