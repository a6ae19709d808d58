#include "SUIFW/UIManager.h"

#include "SUIFW/FormsFixture.h"
#include "SUIFW/SysDefine.h"
#include "config/LanguageMgr.h"
#include "platform/base/Log.h"
#include "save/GL_CoreData.h"
#include "platform/ui/Canvas.h"

using formstest::FormsFixture;
using platform::Log;
using platform::LogLevel;
using SUIFW::UIBaseState;
using Calls = std::vector<std::string>;
using NameList = std::vector<std::string>;

namespace {

constexpr const char* kReverse = R"("showMode": "ReverseChange")";

class UIManagerTest : public FormsFixture {};

// Counts how often the manager asks it to refresh its language.
class UI_IF_LanguageProbe : public platform::Copyable<UI_IF_LanguageProbe, formstest::UI_IF_Probe> {
public:
  void RefreshLanguage() override { ++refreshes; }
  static inline int refreshes = 0;
};

// [SECTION] Normal mode

TEST_F(UIManagerTest, AShownNormalFormShownAgainIsRedisplayedOnlyWhenItAsks) {
  AddForm("Plain");
  AddForm("Fresh", R"("needRefresh": true)");
  Boot();
  Show("Plain", std::string("first"));
  EXPECT_EQ(TakeCalls(), (Calls{"Plain:InitData:first", "Plain:ContactFreeze", "Plain:Display(false)"}));
  Show("Fresh");
  TakeCalls();

  Show("Plain", std::string("again"));
  EXPECT_EQ(TakeCalls(), (Calls{"Plain:InitData:again"}));  // the data still arrives
  Show("Fresh");
  EXPECT_EQ(TakeCalls(), (Calls{"Fresh:Display(true)"}));
  EXPECT_EQ(Names(M().AllFormsStack()), (NameList{"Plain", "Fresh"}));  // neither pushed twice
  EXPECT_EQ(M().ShowCurrentUIFormsCount(), 2u);
}

// [SECTION] Reverse-change mode

TEST_F(UIManagerTest, ClosingAnyReverseChangeFormClosesTheTopOfTheStack) {
  AddForm("Lower", kReverse);
  AddForm("Upper", kReverse);
  Boot();
  Show("Lower");
  TakeCalls();
  Show("Upper");
  EXPECT_EQ(TakeCalls(), (Calls{"Lower:Freeze", "Lower:Hiding", "Lower:OnHide", "Lower:UiFreeze", "Upper:ContactFreeze",
                                "Upper:Display(false)"}));
  EXPECT_FALSE(Form("Lower")->IsShow());

  Close("Lower");  // names the form below, closes the one on top
  EXPECT_EQ(TakeCalls(), (Calls{"Upper:Hiding", "Upper:OnHide", "Lower:Display(true)", "Lower:ContactFreeze"}));
  EXPECT_EQ(Names(M().ReverseChangeStack()), (NameList{"Lower"}));
  EXPECT_TRUE(Form("Lower")->IsShow());

  Close("Upper");  // no longer on the stack: the top, Lower, goes
  EXPECT_EQ(TakeCalls(), (Calls{"Lower:Hiding", "Lower:OnHide"}));
  EXPECT_TRUE(M().ReverseChangeStack().empty());
  Close("Upper");
  EXPECT_TRUE(TakeCalls().empty());
}

TEST_F(UIManagerTest, TheClearFlagsDropStackEntriesWithoutHidingOrShowingThem) {
  AddForm("A", kReverse);
  AddForm("B", kReverse);
  AddForm("OnHide", R"("showMode": "ReverseChange", "clearStackOnHide": true)");
  AddForm("OnShow", R"("showMode": "ReverseChange", "clearStack": true)");
  Boot();

  // Closing a top that clears on hide drops the entries below: nothing comes back.
  Show("A");
  Show("B");
  Show("OnHide");
  TakeCalls();
  Close("OnHide");
  for (const std::string& call : TakeCalls()) EXPECT_EQ(call.find("Display"), std::string::npos) << call;
  EXPECT_TRUE(M().ReverseChangeStack().empty());
  EXPECT_FALSE(Form("A")->IsShow());
  EXPECT_FALSE(Form("B")->IsShow());

  // Showing a form that clears the stack forgets the stack first, so its top is not frozen.
  Show("A");
  TakeCalls();
  Show("OnShow");
  EXPECT_EQ(TakeCalls(), (Calls{"A:UiFreeze", "OnShow:ContactFreeze", "OnShow:Display(false)"}));  // no Freeze
  EXPECT_TRUE(Form("A")->IsShow());
  EXPECT_EQ(Names(M().ReverseChangeStack()), (NameList{"OnShow"}));
}

// [SECTION] The all-forms stack

TEST_F(UIManagerTest, ClosingAFormPopsTheAllFormsStackDownToItAndWakesTheNewTop) {
  AddForm("A");
  AddForm("B");
  AddForm("R", kReverse);
  Boot();
  Show("A");
  Show("B");
  EXPECT_EQ(TakeCalls(), (Calls{"A:ContactFreeze", "A:Display(false)", "A:UiFreeze", "B:ContactFreeze", "B:Display(false)"}));
  Show("R");
  EXPECT_EQ(Names(M().AllFormsStack()), (NameList{"A", "B", "R"}));
  TakeCalls();

  Close("B");  // R above it goes off the all-forms stack too, though it stays shown
  EXPECT_EQ(TakeCalls(), (Calls{"B:Hiding", "B:OnHide", "A:ContactFreeze"}));
  EXPECT_EQ(Names(M().AllFormsStack()), (NameList{"A"}));
  EXPECT_TRUE(Form("R")->IsShow());
}

TEST_F(UIManagerTest, AHideOtherFormHidesEveryOtherAndClosingItEmptiesTheAllFormsStack) {
  AddForm("A");
  AddForm("R", kReverse);
  AddForm("H", R"("showMode": "HideOther")");
  Boot();
  Show("A");
  Show("R");
  TakeCalls();
  Show("H");
  EXPECT_EQ(TakeCalls(), (Calls{"A:Hiding", "A:OnHide", "R:Hiding", "R:OnHide", "H:Display(false)"}));
  EXPECT_EQ(Names(M().AllFormsStack()), (NameList{"A", "R"}));  // H is never on it

  Close("H");
  EXPECT_EQ(TakeCalls(), (Calls{"H:Hiding", "H:OnHide", "A:Display(true)", "R:Display(true)"}));
  EXPECT_TRUE(M().AllFormsStack().empty());  // popped looking for H
  EXPECT_TRUE(Form("A")->IsShow());
  EXPECT_TRUE(Form("R")->IsShow());
}

// [SECTION] The top bar

class TopBarTest : public UIManagerTest {
protected:
  void SetUp() override {
    UIManagerTest::SetUp();
    AddForm("MainUp", R"("layer": "PopUp", "mask": "Pentrate")", false, "UI_IF_MainUp");
    AddForm("Page", R"("openMainUp": true)");
    AddForm("Reward", R"("layer": "PopUp", "mask": "Light", "openMainUp": true)");
    AddForm("Overlay", R"("layer": "PopUp", "mask": "Lucency")");
    Boot();
  }
};

TEST_F(TopBarTest, TheBarStaysWhileAShownFormStillWantsItAndClosesWithTheLast) {
  Show("Page");
  EXPECT_TRUE(M().IsShow("MainUp"));
  Show("Reward");
  Close("Page");  // the reward pop-up still wants the bar
  EXPECT_TRUE(M().IsShow("MainUp"));
  Show("Page");
  Close("Reward");
  EXPECT_TRUE(M().IsShow("MainUp"));
  Close("Page");
  EXPECT_FALSE(M().IsShow("MainUp"));
  EXPECT_FALSE(Form("MainUp")->IsShow());
}

TEST_F(TopBarTest, ClosingTheLastFormThatWantedTheBarLiftsTheOtherPopUpsAboveTheMask) {
  Show("Overlay");  // a see-through pop-up: no closing pop-up brings the mask back to it
  Show("Reward");   // puts the mask above the overlay
  platform::GameObject* overlay = Form("Overlay")->GetGameObject();
  ASSERT_LT(overlay->SiblingIndex(), Mask().GetSiblingIndex());

  Close("Reward");
  EXPECT_FALSE(M().IsShow("MainUp"));
  EXPECT_GT(overlay->SiblingIndex(), Mask().GetSiblingIndex());
  EXPECT_GT(Order("Overlay"), Mask().MaskPanel()->GetComponent<platform::Canvas>()->SortingOrder());
}

// [SECTION] Form states and animations

TEST_F(UIManagerTest, AFormWithoutAnAnimatorOpensAndClosesWithinTheCall) {
  AddForm("Still", R"("layer": "PopUp", "mask": "Dark")");
  Boot();
  Show("Still");
  EXPECT_EQ(Form("Still")->UiBaseState(), UIBaseState::Opened);
  Close("Still");
  EXPECT_EQ(Form("Still")->UiBaseState(), UIBaseState::Closeed);
  EXPECT_FALSE(Form("Still")->IsShow());
}

TEST_F(UIManagerTest, AnAnimatedFormIsOpenedAfterItsShowClipAndDeactivatedAfterItsHideClip) {
  AddForm("Anim", R"("layer": "PopUp", "mask": "Dark")", true);  // show 0.25 s, hide 0.2 s
  Boot();
  SUIFW::BaseUIForm* form = nullptr;
  Show("Anim");
  form = Form("Anim");
  Step(8);
  EXPECT_EQ(form->UiBaseState(), UIBaseState::Opening);
  Step(4);
  EXPECT_EQ(form->UiBaseState(), UIBaseState::Opened);

  Close("Anim");
  EXPECT_EQ(form->UiBaseState(), UIBaseState::Closeing);
  EXPECT_TRUE(form->HasPendingHide());
  Step(6);
  EXPECT_TRUE(form->IsShow());  // still playing its hide clip
  Step(4);
  EXPECT_FALSE(form->IsShow());
  EXPECT_EQ(form->UiBaseState(), UIBaseState::Closeed);
  EXPECT_FALSE(form->HasPendingHide());
}

TEST_F(UIManagerTest, ShowingAgainDuringTheHideClipStopsItAndItsCompletionNeverRuns) {
  AddForm("Anim", R"("layer": "PopUp", "mask": "Dark")", true);
  Boot();
  Show("Anim");
  Step(12);
  Close("Anim");
  Step(4);  // half way through hiding
  TakeCalls();

  Show("Anim");
  EXPECT_FALSE(Form("Anim")->HasPendingHide());
  Step(20);  // well past the end the hide clip would have had
  EXPECT_EQ(TakeCalls(), (Calls{"Anim:ContactFreeze", "Anim:Display(false)"}));  // no OnHide
  EXPECT_TRUE(Form("Anim")->IsShow());
  EXPECT_TRUE(M().IsShow("Anim"));
  EXPECT_EQ(Form("Anim")->UiBaseState(), UIBaseState::Opened);
}

// [SECTION] Sorting orders

TEST_F(UIManagerTest, EachFormSortsAtItsLayerBasePlusTenPerPlaceAndItsChildCanvasesFollow) {
  AddForm("Page");
  AddForm("Guide", R"("mask": "Pentrate")", false, "UI_IF_Guide");
  AddForm("Bar", R"("layer": "Fixed")");
  AddForm("Lower", R"("layer": "PopUp", "mask": "Dark")");
  AddForm("Upper", R"("layer": "PopUp", "mask": "Dark")", false, "UI_IF_Probe",
          R"({"name": "Glow", "components": [{"type": "Canvas", "overrideSorting": true, "sortingOrder": 3}]},
             {"name": "Above", "components": [{"type": "Canvas", "overrideSorting": true, "sortingOrder": 1200}]})");
  AddForm("Wait", R"("layer": "Topside")");
  Boot();
  for (const char* name : {"Page", "Guide", "Bar", "Lower", "Upper", "Wait"}) Show(name);
  Step(2);  // the delayed refresh of each opening form

  EXPECT_EQ(Order("Page"), 0);
  EXPECT_EQ(Order("Bar"), 100);
  EXPECT_EQ(Order("Lower"), 500);  // the mask sits between the two pop-ups
  EXPECT_EQ(Mask().MaskPanel()->GetComponent<platform::Canvas>()->SortingOrder(), 510);
  EXPECT_EQ(Order("Upper"), 520);
  EXPECT_EQ(Order("Wait"), 1500);
  platform::GameObject* upper = Form("Upper")->GetGameObject();
  EXPECT_EQ(upper->Find("Glow")->GetComponent<platform::Canvas>()->SortingOrder(), 523);
  EXPECT_EQ(upper->Find("Above")->GetComponent<platform::Canvas>()->SortingOrder(), 1200);
  // The guide sets its own order above what it points at.
  EXPECT_FALSE(Form("Guide")->FormCanvas()->OverrideSorting());
}

// [SECTION] Failures and the guide hook

TEST_F(UIManagerTest, UnknownNamesAndTemplatesWithoutAFormAreLoggedAndShowNothing) {
  AddPlainTemplate("Bare");
  Boot();
  Log::Capture capture;
  Show("Missing");
  EXPECT_TRUE(capture.Contains(LogLevel::Error,
                               "_TraCanvasTransfrom==null Or goCloneUIPrefabs==null!! ,Plese Check!, 参数uiFormName=Missing"));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "出现不可以预估的错误，请检查，参数 uiFormName=Missing"));
  Show("Bare");
  EXPECT_TRUE(capture.Contains(
      LogLevel::Error,
      "baseUiForm==null! ,请先确认窗体预设对象上是否加载了baseUIForm的子类脚本！ 参数 uiFormName=Bare"));
  Show("");
  EXPECT_EQ(M().ShowALLUIFormCount(), 0u);
  EXPECT_EQ(M().GetUI(""), nullptr);
}

TEST_F(UIManagerTest, TheGuideHearsEveryCloseOfALoadedFormAndNothingElse) {
  AddForm("Known");
  AddForm("Page", R"("openMainUp": true)");
  AddForm("MainUp", R"("layer": "PopUp", "mask": "Pentrate")", false, "UI_IF_MainUp");
  Boot();
  NameList heard;
  SUIFW::UIManager::SetGuideCloseHook([&heard](const std::string& name) { heard.push_back(name); });
  Close("Known");  // never loaded
  Close("");
  Show("Known");
  Close("Known");
  Close("Known");  // loaded, no longer shown: still a close
  Show("Page");
  Close("Page");  // takes the bar with it
  EXPECT_EQ(heard, (NameList{"Known", "Known", "MainUp", "Page"}));
}

TEST_F(UIManagerTest, TheMainScreenAndTheBarAreFoundOnlyAsTheirOwnClasses) {
  AddForm("MainUp", R"("layer": "PopUp", "mask": "Pentrate")", false, "UI_IF_MainUp");
  AddForm("Main");  // listed under the name, but some other class
  Boot();
  Show("MainUp");
  Show("Main");
  EXPECT_EQ(M().GetMainUp(), Form("MainUp"));
  EXPECT_EQ(M().GetMain(), nullptr);
  EXPECT_NE(Form("Main"), nullptr);
}

// [SECTION] Language

TEST_F(UIManagerTest, ALanguageChangeRefreshesEveryLoadedFormShownOrNot) {
  platform::ComponentRegistry::Register<UI_IF_LanguageProbe>("UI_IF_LanguageProbe", &SUIFW::UI_IF_Demo::Configure);
  AddForm("Shown", "", false, "UI_IF_LanguageProbe");
  AddForm("Closed", "", false, "UI_IF_LanguageProbe");
  Boot();
  LanguageMgr::GetInstance();
  Show("Shown");
  Show("Closed");
  Close("Closed");
  UI_IF_LanguageProbe::refreshes = 0;

  GL_CoreData::instance().SetLanguage(LanguageMgr::GetInstance().Language() == ELanguage::EN ? ELanguage::CN
                                                                                             : ELanguage::EN);
  Frames(1);
  EXPECT_EQ(UI_IF_LanguageProbe::refreshes, 2);
}

}  // namespace
