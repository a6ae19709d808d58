/*
 * Runs the main screen: four tab pages, the quiz card, the entry buttons, the task panel and the
 * milestone slider. GL_PlayerData holds what the server sent; the methods here ask it for a
 * configuration and draw the result in the callback, mostly through a weak reference to the form.
 * Init finds nodes and wires buttons once, Refresh redraws at each showing, and onUpdate waits for
 * configurations that come late. The tab toggles are the one way between pages, and _showNow holds
 * the page in view. Logic events redraw the question, the slider and the growth entry.
 */
#include "screens/Main/UI_IF_Main.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "SUIFW/GL_Tools.h"
#include "SUIFW/HostHelper.h"
#include "SUIFW/SysDefine.h"
#include "SUIFW/UIManager.h"
#include "SUIFW/UI_Diplomats.h"
#include "SUIFW/UI_HintMessage.h"
#include "config/AppSetting.h"
#include "config/DDebug.h"
#include "core/GL_GameEvent.h"
#include "core/MethodExeTool.h"
#include "core/Timer.h"
#include "game/GL_SceneManager.h"
#include "game/LevelMedia.h"
#include "media/GL_AudioPlayback.h"
#include "media/GL_LoadAssetMgr.h"
#include "net/YS_NetLogic.h"
#include "protocol/records/Net_CB_DrawMilestone.h"
#include "platform/base/Json.h"
#include "platform/TextAsset.h"
#include "platform/ui/Button.h"
#include "net/GL_PlayerData.h"
#include "platform/GameObject.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/anim/Tween.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteLoader.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "reward/EFlyItemType.h"
#include "reward/GL_RewardLogic.h"
#include "reward/MoneyText.h"
#include "save/GL_CoreData.h"
#include "save/GL_Time.h"
#include "sdk/GL_AD_Interface.h"
#include "sdk/GL_AD_Logic.h"
#include "sdk/GL_Analytics_Logic.h"
#include "sdk/GL_SDK.h"
#include "tables/DataModuleManager.h"

namespace SUIFW::Diplomats::Main {

using platform::GameObject;
using platform::Text;

namespace {

constexpr int kTaskReminderSound = 20;
// Upper limit for the number of missing levels in the slider's text; a distance of 12000 reads
// 10000.
constexpr int kMaxShownDistance = 10000;
constexpr const char* kWithdrawRule = "Idiom/WithdrawRule";

std::string Fill(std::string text, const std::string& value) {
  if (size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
  return text;
}

void Toast(const std::string& text) { UI_HintMessage::_().ShowMessage(text); }

template <class T>
T* Find(GameObject* parent, const char* name) {
  return HostHelper::GetTheChildNodeComponetScripts<T>(parent, name);
}

// A null parent and a missing child are treated alike: a warning with the node's name goes to the
// log and null comes back. A chain of lookups therefore runs on and leaves one warning for each
// level that failed.
GameObject* Node(GameObject* parent, const char* name) {
  GameObject* node = parent ? HostHelper::FindTheChildNode(parent, name) : nullptr;
  if (!node) platform::Log::Warning(platform::Cat("~~~找不到UI 界面: ", name));
  return node;
}

void SetText(const platform::Weak<Text>& text, const std::string& value) {
  if (Text* t = text.Get()) t->SetText(value);
}

void SetActive(const platform::Weak<GameObject>& node, bool active) {
  if (GameObject* n = node.Get()) n->SetActive(active);
}

// An unknown tier counts as Normal, so OnMilestoneDrawn does not end the slider after a claim for
// it.
CostState PlayerCost() {
  const PlayerCostState* tier = GL_PlayerData::instance().GetPlayerCostState();
  return tier ? tier->costState() : CostState::Normal;
}

}  // namespace

UI_IF_Main::UI_IF_Main() = default;
UI_IF_Main::~UI_IF_Main() = default;

// [SECTION] Form hooks

void UI_IF_Main::Init() {
  CurrentUIType().UIForms_Type = UIFormType::Normal;
  CurrentUIType().UIForms_ShowMode = UIFormShowMode::Normal;
  CurrentUIType().UIForm_LucencyType = UIFormLucenyType::Light;
  _isOpenMainUp = true;
  // Registered for the whole life of the form, not in Listen: the question is redrawn even if the
  // event comes while the screen is hidden.
  GL_GameEvent::instance().RegisterEvent(EEventID::RefreshGameMode, EventCallBack(this, &UI_IF_Main::RefreshGameMode));
  InitAnti();
  InitQuiz();
  // Must run before the badge, the toggle and SetShowNow below, which use the task badge and the
  // page nodes it finds.
  InitPages();
  InitEntries();
  // The badge shows only with something to claim: a "0" on it would call for nothing.
  if (GameObject* tips = _taskTipsText ? _taskTipsText->GetGameObject()->Parent() : nullptr) tips->SetActive(ShowTask());
  GL_PlayerData::instance().GetTaskConfig();
  InitTaskPanel();
  InitMilestone();
  // Going through the toggle lets the tab's own handler run. The direct SetShowNow after it shows
  // the page even if the toggle is missing, and changes nothing if the page is already the one in
  // view.
  if (platform::Toggle* answer = answerPageToggle.Get()) answer->SetIsOn(true);
  SetShowNow(_answerPage.Get());
}

void UI_IF_Main::Refresh(bool /*recall*/) {
  // Hiding ended these registrations, and events sent meanwhile went unheard, so everything they
  // would have updated is redrawn below.
  Listen(true);
  RefreshPosition();
  RefreshGameMode();
  RefreshSignInEntry();
  RefreshSignDay();
}

void UI_IF_Main::onUpdate() {
  // The feature switches may arrive after the screen showed: the entries they allow follow them.
  if (_loginPending && GL_PlayerData::instance().NetCbLoginConfig()) RefreshSignInEntry();
  if (_switchesPending && GL_PlayerData::instance().GetPlayerControlConfig()) {
    // Cleared before the call, because RefreshSignDay sets the flag again by itself if the
    // switches are still missing.
    _switchesPending = false;
    RefreshSignDay();
    RefreshPosition();
  }
}

void UI_IF_Main::Hiding() {
  Listen(false);
  // Both countdowns end in an action on this screen, the tips page or the task button's state, so
  // they are stopped when it goes.
  if (_antiTimer) _antiTimer->Stop();
  if (_videoTimer) _videoTimer->Stop();
  BaseUIForm::Hiding();
}

void UI_IF_Main::OnDestroy() {
  Listen(false);
  // Counterpart of the registration in Init. Listen covers just the two events that follow the
  // screen's visibility, and does nothing here if Hiding has already run.
  GL_GameEvent::instance().UnregisterEvent(EEventID::RefreshGameMode, EventCallBack(this, &UI_IF_Main::RefreshGameMode));
  BaseUIForm::OnDestroy();
}

// The flag keeps registering and removing in pairs however often this is called. RefreshGrowMoney
// redraws the login-day entry, RefreshPosition the milestone slider.
void UI_IF_Main::Listen(bool on) {
  if (on == _listening) return;
  _listening = on;
  GL_GameEvent& bus = GL_GameEvent::instance();
  const EventCallBack position(this, &UI_IF_Main::RefreshPosition);
  const EventCallBack grow(this, &UI_IF_Main::RefreshSignDay);
  if (on) {
    bus.RegisterEvent(EEventID::RefreshPosition, position);
    bus.RegisterEvent(EEventID::RefreshGrowMoney, grow);
  } else {
    bus.UnregisterEvent(EEventID::RefreshPosition, position);
    bus.UnregisterEvent(EEventID::RefreshGrowMoney, grow);
  }
}

// Opens a form only if the UI manager lists its name. Otherwise, or without a manager, the request
// ends in a log line, so an entry button may point to a form the game does not have.
void UI_IF_Main::OpenLater(const std::string& name, const std::any& data) {
  UIManager* manager = UIManager::Current();
  if (manager && manager->IsListed(name)) {
    UI_Diplomats::instance().ShowUI(name, data);
    return;
  }
  DDebug::Log("~~~Main: \"", name, "\" is not in the game yet");
}

// [SECTION] Pages

void UI_IF_Main::InitPages() {
  GameObject* self = GetGameObject();
  GameObject* pages = Node(self, "PageControl");
  _taskCoinPage = Node(pages, "TaskCoinPage");
  _answerPage = Node(pages, "AnswerPage");
  _withdrawPage = Node(pages, "WithdrawPage");
  _activityPage = Node(pages, "ActivityPage");
  GameObject* bottom = Node(self, "Bottom");
  answerPageToggle = Find<platform::Toggle>(bottom, "AnswerPageToggle");
  taskPageToggle = Find<platform::Toggle>(bottom, "TaskPageToggle");
  withdrawPageToggle = Find<platform::Toggle>(bottom, "WithDrawToggle");
  activityPageToggle = Find<platform::Toggle>(bottom, "ActivityPageToggle");
  // The badge is the parent node of this text. The code below switches that parent, so the
  // background disappears together with the number.
  if (taskPageToggle) _taskTipsText = Find<Text>(taskPageToggle->GetGameObject(), "TipsText");
  // Gives the four tabs one listener shape: colour the tab's label, then call the handler for that
  // page. A toggle the template lacks is skipped.
  auto wire = [this](const platform::Weak<platform::Toggle>& toggle, void (UI_IF_Main::*handler)(bool)) {
    platform::Toggle* t = toggle.Get();
    if (!t) return;
    // The listener is stored in the toggle itself, so it holds a weak copy instead of the
    // reference parameter, which is gone after the call.
    platform::Weak<platform::Toggle> weak = toggle;
    t->OnValueChanged().Add([this, handler, weak](bool on) {
      // The chosen tab's label takes the accent colour.
      if (platform::Toggle* me = weak.Get())
        if (Text* label = Find<Text>(me->GetGameObject(), "Label"))
          label->SetColor(on ? platform::Color::FromRgb(0xe2461c) : platform::Color::FromRgb(0x8a6a52));
      (this->*handler)(on);
    });
  };
  wire(answerPageToggle, &UI_IF_Main::OnAnswerToggle);
  wire(taskPageToggle, &UI_IF_Main::OnTaskToggle);
  wire(withdrawPageToggle, &UI_IF_Main::OnWithdrawToggle);
  wire(activityPageToggle, &UI_IF_Main::OnActivityToggle);
}

void UI_IF_Main::SetShowNow(GameObject* page) {
  // The old page is hidden only if it differs from the new one, so choosing the same page again
  // does not switch it off and on. A null page hides the old one and leaves none in view.
  if (GameObject* old = _showNow.Get(); old && old != page) old->SetActive(false);
  _showNow = page;
  if (page) page->SetActive(true);
}

// The bar is hidden for the withdraw page alone; the handlers of the other three tabs show it
// again.
void UI_IF_Main::SetMainUpVisible(bool visible) {
  UIManager* manager = UIManager::Current();
  if (BaseUIForm* bar = manager ? manager->GetMainUp() : nullptr) bar->GetGameObject()->SetActive(visible);
}

void UI_IF_Main::OnAnswerToggle(bool on) {
  // Switching off needs no work here: the handler of the newly chosen tab replaces the page
  // through SetShowNow.
  if (!on) return;
  SetShowNow(_answerPage.Get());
  SetMainUpVisible(true);
  UI_Diplomats::instance().CloseUI(SysDefine::UI_Path_NewWithdraw);
  UI_Diplomats::instance().CloseUI(SysDefine::UI_Path_Activity);
}

void UI_IF_Main::OnTaskToggle(bool on) {
  if (!on) {
    // When the off signal comes before the next tab has set its page, _showNow is still the task
    // page and ShowTask hides the badge. The outer SetActive then decides by the returned count
    // alone.
    if (Text* tips = _taskTipsText.Get()) tips->GetGameObject()->Parent()->SetActive(ShowTask());
    return;
  }
  if (Text* tips = _taskTipsText.Get()) tips->GetGameObject()->Parent()->SetActive(false);
  SetMainUpVisible(true);
  RefreshTaskList();
  RefreshVideoCoin();
  SetShowNow(_taskCoinPage.Get());
  UI_Diplomats::instance().CloseUI(SysDefine::UI_Path_NewWithdraw);
  UI_Diplomats::instance().CloseUI(SysDefine::UI_Path_Activity);
}

void UI_IF_Main::OnWithdrawToggle(bool on) {
  if (!on) {
    // The interstitial belongs to leaving the withdraw tab, so it plays on the off signal and not
    // on opening.
    GL_AD_Logic::instance().PLayInterstitial();
    return;
  }
  SetShowNow(_withdrawPage.Get());
  SetMainUpVisible(false);
  // Filled before the form is requested, so the page shows cash, coins and rules even if OpenLater
  // finds that form unlisted.
  FillWithdrawFrame();
  OpenLater(SysDefine::UI_Path_NewWithdraw);
  UI_Diplomats::instance().CloseUI(SysDefine::UI_Path_Activity);
}

void UI_IF_Main::FillWithdrawFrame() {
  GameObject* page = _withdrawPage.Get();
  if (!page) return;
  GL_PlayerData& player = GL_PlayerData::instance();
  if (Text* cash = Find<Text>(page, "WithdrawCash")) cash->SetText(MoneyText::Yuan2(player.Bogus_Convert()) + "元");
  if (Text* coins = Find<Text>(page, "WithdrawCoin")) coins->SetText(std::to_string(player.Coin()));
  Text* rules = Find<Text>(page, "RuleText");
  // The rules are loaded once: a text that is already there ends the method, while the two
  // balances above are rewritten at each visit.
  if (!rules || !rules->GetText().empty()) return;
  auto text = GL_LoadAssetMgr::instance().Load<platform::TextAsset>(kWithdrawRule);
  if (!text) return;
  std::string body = text->text();
  auto fill = [&body](const std::string& key, const std::string& value) {
    // Replaces every occurrence. The search goes on behind the inserted value, so a value that
    // contains the key itself cannot make the loop endless.
    for (size_t at = body.find(key); at != std::string::npos; at = body.find(key, at + value.size())) body.replace(at, key.size(), value);
  };
  fill("{0}", GL_SDK::instance().GetProductName());
  fill("{1}", GL_SDK::instance().GetCompany());
  rules->SetText(body);
}

void UI_IF_Main::OnActivityToggle(bool on) {
  if (!on) return;
  SetShowNow(_activityPage.Get());
  if (GameObject* page = _activityPage.Get()) {
    // The three figures are read when the tab is chosen, so each visit shows the current state of
    // the player data.
    GL_PlayerData& player = GL_PlayerData::instance();
    if (Text* today = Find<Text>(page, "StatToday")) today->SetText(std::to_string(player.UserDayLevel()));
    if (Text* level = Find<Text>(page, "StatLevel")) level->SetText(std::to_string(player.CurLevel()));
    if (Text* cash = Find<Text>(page, "StatCash")) cash->SetText(MoneyText::Yuan2(player.Bogus_Convert()) + "元");
  }
  OpenLater(SysDefine::UI_Path_Activity);
  UI_Diplomats::instance().CloseUI(SysDefine::UI_Path_NewWithdraw);
  SetMainUpVisible(true);
}

void UI_IF_Main::ChangePage(const std::string& page) {
  // Only the names "Task" and "Main" are known; any other is ignored. The toggle is set instead of
  // the page, so that label colour, top bar and closing of other forms follow as after a tap.
  if (page == "Task") {
    if (platform::Toggle* t = taskPageToggle.Get()) t->SetIsOn(true);
  } else if (page == "Main") {
    if (platform::Toggle* t = answerPageToggle.Get()) t->SetIsOn(true);
  }
}

void UI_IF_Main::ChangeToWithdrawPage() {
  if (platform::Toggle* t = withdrawPageToggle.Get()) t->SetIsOn(true);
}

bool UI_IF_Main::IsWithdrawPageShown() const {
  // The first test keeps two null pointers from counting as a match when neither a page in view
  // nor a withdraw page exists.
  return _showNow.Get() && _showNow.Get() == _withdrawPage.Get();
}

// Counts the tasks of status 2, the ones that can be claimed, and writes the number on the badge:
// statuses 2, 1, 2 give "2". The result depends on the count alone, whatever page is in view;
// without a configuration it is false and the badge is hidden.
bool UI_IF_Main::ShowTask() {
  const Net_CB_TaskConfig* config = GL_PlayerData::instance().TaskConfig();
  int claimable = 0;
  if (config && config->tasks)
    for (const Net_CB_TaskArr& task : *config->tasks) claimable += task.status == 2 ? 1 : 0;
  SetText(_taskTipsText, std::to_string(claimable));
  // Off the task page the badge follows the count; on it the badge stays hidden.
  if (Text* tips = _taskTipsText.Get()) tips->GetGameObject()->Parent()->SetActive(claimable > 0 && _showNow != _taskCoinPage);
  return claimable > 0;
}

void UI_IF_Main::ChangeMessage(bool pick, Text* t) {
  if (!t) return;
  t->SetFontSize(pick ? 45 : 40);
  if (auto* outline = t->GetGameObject()->GetComponent<platform::Outline>())
    outline->SetEffectColor(pick ? platform::Color{0, 0.3882353f, 0.5568628f, 0.5019608f}
                                 : platform::Color{0.39215687f, 0.39215687f, 0.39215687f, 0.5019608f});
}

void UI_IF_Main::SetCanvas() {
  if (platform::Canvas* canvas = FormCanvas()) {
    canvas->SetOverrideSorting(true);
    // An order of -1 places this canvas behind those of order 0.
    canvas->SetSortingOrder(-1);
  }
}

// [SECTION] The quiz

void UI_IF_Main::InitQuiz() {
  GameObject* page = Node(GetGameObject(), "AnswerPage");
  _userLevel = Find<Text>(page, "UserLevel");
  _card.Bind(page);
  _card.OnChoice(GetGameObject(), [this](int index) {
    // Kept because ShowAnswer is told only whether the answer was right, not which choice it
    // belongs to. The judging is left to the game mode, unlike in the pure quiz.
    _tappedChoice = index;
    if (GL_GameMode_Answer* mode = GL_SceneManager::instance().CurGameMode()) mode->UI_Choice(index, nullptr);
  });
}

void UI_IF_Main::RefreshGameMode(EventParamPtr /*param*/) {
  GL_GameMode_Answer* mode = GL_SceneManager::instance().CurGameMode();
  const TableAnswerInfoData* question = mode ? mode->LevelInfo() : nullptr;
  _card.Show(question);
  // Without a question the card has been given null, and the media and the level text stay as they
  // were.
  if (!question) return;
  LevelMedia::RefreshLevel(question->ID);
  // The question's ID selects the media, but the player reads the own level number, which is a
  // separate value.
  SetText(_userLevel, Fill(_answerCount, std::to_string(GL_PlayerData::instance().CurLevel())));
}

// Marks the choice remembered from the last tap; any value other than 2 counts as choice 1.
void UI_IF_Main::ShowAnswer(bool right) { _card.Mark(_tappedChoice == 2 ? 2 : 1, right); }

void UI_IF_Main::MoveChoiceGroup() { _card.SlideIn(kChoiceY, kChoiceSlideSeconds); }

void UI_IF_Main::MoveBack() { _card.MoveBack(); }

// [SECTION] Entries

void UI_IF_Main::InitAnti() {
  GameObject* page = Node(GetGameObject(), "AnswerPage");
  _anti = Node(page, "Anti");
  if (!_anti) return;
  _antiText = Find<Text>(_anti.Get(), "Text");
  RigisterButtonObjectEvent(_anti->GetComponent<platform::Button>(), [this](GameObject*) { ShowTips(true); });
  GL_CoreData& core = GL_CoreData::instance();
  _anti->SetActive(core.Nonage());
  // The countdown below is for minors only. For other players the node is hidden and no timer is
  // made.
  if (!core.Nonage()) return;
  // Seconds of play left for the day. The lower limit of 0 keeps a player who is already over the
  // allowance from getting a negative countdown.
  const int left = std::max(0, kPlaySecondsPerDay - core.AntiTime());
  Timer& timer = _antiTimer.Make(this);
  platform::Weak<Text> text = _antiText;
  // The seconds are split into seconds, minutes and hours: 5025 gives 45, 23 and 1. When the time
  // runs out the tips page opens with exit false, while a tap on the node opens it with true.
  timer.StartCountdown(left % 60, left / 60 % 60, left / 3600, [this] { ShowTips(false); },
                       TextSink{[text](const std::string& s) {
                                  if (Text* t = text.Get()) t->SetText(s);
                                },
                                [text] { return text && text->IsActiveAndEnabled(); }});
}

// The page gets the played time in whole minutes, rounded down: 3599 seconds are passed as 59.
void UI_IF_Main::ShowTips(bool exit) {
  OpenLater(SysDefine::UI_Path_TipsPage, std::vector<std::any>{GL_CoreData::instance().AntiTime() / 60, exit});
}

void UI_IF_Main::InitEntries() {
  GameObject* self = GetGameObject();
  GameObject* page = Node(self, "AnswerPage");
  _signDay = Node(page, "SignDay");
  _signDayText = Find<Text>(_signDay.Get(), "Day");
  _growText = Find<Text>(_signDay.Get(), "Grow");
  if (_signDay)
    RigisterButtonObjectEvent(_signDay->GetComponent<platform::Button>(),
                              [](GameObject*) { OpenLater(SysDefine::UI_Path_DayGrow); });
  if (GameObject* production = Node(page, "ProductionPage"))
    RigisterButtonObjectEvent(production->GetComponent<platform::Button>(), [this](GameObject*) {
      // The production page asks for a WeChat login unless the build setting skips it. Otherwise
      // the login form receives a callback that continues to the page.
      if (GL_PlayerData::instance().IsLoginWeChat() || AppSetting::IsSikpWechatLogin) {
        GoToProduction();
        return;
      }
      // The login form may outlive this screen, so its callback holds a weak reference and does
      // nothing once the screen is gone.
      platform::Weak<UI_IF_Main> self(this);
      OpenLater(SysDefine::UI_Path_WeChatLogin, std::function<void()>([self] {
                  if (UI_IF_Main* main = self.Get()) main->GoToProduction();
                }));
    });
  _qq = Node(page, "QQ");
  if (_qq) {
    const auto& config = GL_PlayerData::instance().AppConfig;
    // The entry starts visible only if the group key is already known when the form is made.
    _qq->SetActive(config && !config->qqKey.empty());
    RigisterButtonObjectEvent(_qq->GetComponent<platform::Button>(), [this](GameObject*) { OnQQ(); });
  }
  _dragRedpack = Node(page, "UI_IF_DragRedpack");
  _newSignInPage = Node(self, "NewSignInPage");
  _newSignText = Find<Text>(_newSignInPage.Get(), "Text");
  _newSignDayTips = Find<Text>(_newSignInPage.Get(), "DayTips");
  if (_newSignInPage)
    RigisterButtonObjectEvent(_newSignInPage->GetComponent<platform::Button>(), [](GameObject*) {
      GL_Analytics_Logic::instance().SendLogEvent(EAnalyticsType::NewPlayerSign);
      // The sign-in page opens from the request's callback, so it comes after the data it was
      // asked for and not at the tap.
      GL_PlayerData::instance().SendLoginWithDraw([] { OpenLater(SysDefine::UI_Path_NewLogin); });
    });
}

void UI_IF_Main::RefreshSignInEntry() {
  // The day of the login streak the sign-in page pays for; the chip waits for the configuration.
  const Net_CB_LoginConfig* login = GL_PlayerData::instance().NetCbLoginConfig();
  if (Text* tips = _newSignDayTips.Get()) {
    // The chip is hidden without a configuration and for a day of 0 or less; day 3 reads "第3天".
    tips->GetGameObject()->SetActive(login != nullptr && login->day > 0);
    if (login) tips->SetText("第" + std::to_string(login->day) + "天");
  }
  // While this is set, onUpdate watches for the configuration and calls this method again as soon
  // as it exists, which clears the flag.
  _loginPending = login == nullptr;
}

void UI_IF_Main::GoToProduction() {
  UI_Diplomats::instance().ShowUI(SysDefine::UI_Path_NetLoading);
  // The loading form stays up until the configuration arrives, then it is closed before the
  // production page opens. The callback captures nothing, so it works even if this screen has gone
  // meanwhile.
  GL_PlayerData::instance().GetProduceConfig([] {
    UI_Diplomats::instance().CloseUI(SysDefine::UI_Path_NetLoading);
    OpenLater(SysDefine::UI_Path_Production);
  });
}

void UI_IF_Main::OnQQ() {
  // Reads the configuration at the moment it is called instead of capturing it, because the
  // request below may have brought the key in between.
  auto join = [] {
    const auto& config = GL_PlayerData::instance().AppConfig;
    if (!config || config->qqKey.empty()) {
      Toast("QQ群信息获取失败，请再次尝试……");
      return;
    }
    GL_SDK::instance().JoinQGroup(config->qqKey);
  };
  const auto& config = GL_PlayerData::instance().AppConfig;
  if (config && !config->qqKey.empty()) return join();
  // One request is made for a missing key. Whatever it brings, join then either opens the group or
  // shows the message, so there is no loop of retries.
  GL_PlayerData::instance().GetAppConfig([join](int) { join(); });
}

void UI_IF_Main::RefreshSignDay(EventParamPtr /*param*/) {
  const ::PlayerControl* control = GL_PlayerData::instance().GetPlayerControlConfig();
  // Makes onUpdate call again once the switches arrive. Until then, and for a growth switch other
  // than 1, the entry stays hidden.
  _switchesPending = control == nullptr;
  if (!control || control->growth != 1) return SetActive(_signDay, false);
  platform::Weak<UI_IF_Main> self(this);
  // The entry is filled when the answer comes, perhaps after the screen was destroyed, hence the
  // weak reference. An answer that leaves no growth data hides the entry.
  GL_PlayerData::instance().GetWithDrawGrowConfig([self] {
    UI_IF_Main* main = self.Get();
    if (!main) return;
    const auto* grow = GL_PlayerData::instance().WithDrawGrowConfig();
    SetActive(main->_signDay, grow != nullptr);
    if (!grow) return;
    SetText(main->_signDayText, "已登录" + std::to_string(grow->day) + "天");
    char growth[32];
    // Prints the percentage without decimals, so 12.4 reads "12"; snprintf cuts off anything that
    // would not fit the buffer.
    std::snprintf(growth, sizeof growth, "%.0f", static_cast<double>(grow->growth));
    SetText(main->_growText, std::string("<color=#800000>提现增幅</color><color=#ff0000><size=46>") + growth +
                                 "%</size></color>");
  });
}

void UI_IF_Main::OnBtnGoldenpig() {
  // The configuration is requested anew at each tap and handed to the form as its opening data.
  YS_NetLogic::instance().GoldenpigConfig(
      [](const Net_CB_GoldenpigConfig& config) { OpenLater(SysDefine::UI_Path_Goldenpig, config); });
}

void UI_IF_Main::OnClickNewbieSign() {
  const auto& sign = GL_CoreData::instance().ArchivedData()._newbieSignArchiveInfo;
  // A missing sign archive counts as unchanged and leads to the newbie sign page; only state 6
  // leads to the other one.
  const bool changed = sign && sign->_state == 6;
  OpenLater(changed ? SysDefine::UI_Path_ChangeSignType : SysDefine::UI_Path_NewbieSign);
}

// [SECTION] Task page

void UI_IF_Main::InitTaskPanel() {
  _taskPanel = Node(GetGameObject(), "UI_OBJ_Task");
  GameObject* panel = _taskPanel.Get();
  _timesTips = Find<Text>(panel, "TimesTips");
  _taskPlanFill = Find<platform::Image>(panel, "TaskPlan_Fill");
  _useTime = Find<Text>(panel, "UseTime");
  _taskContent = Node(panel, "Content");
  if (GameObject* go = Node(panel, "GoTask_Btn")) {
    // Image and button sit on the same node, so SetVideoCoinState can change the look of the very
    // button that OnGoTask answers.
    _goTaskImage = go->GetComponent<platform::Image>();
    RigisterButtonObjectEvent(go->GetComponent<platform::Button>(), [this](GameObject*) { OnGoTask(); });
  }
  RefreshVideoCoin();
}

// Asks for the video reward's limits and brings the task button into one of three states: Exhaust
// when none are left, CD while the waiting time runs, Can otherwise. It runs when the panel is
// made, at each visit to the task tab and after a reward has been collected.
void UI_IF_Main::RefreshVideoCoin() {
  platform::Weak<UI_IF_Main> self(this);
  GL_PlayerData::instance().SendVideoRedpackConfig(EVideoRedpackType::VideoRedpack, [self] {
    UI_IF_Main* main = self.Get();
    const Net_CB_VideoRed* config = GL_PlayerData::instance().GetVideoRedpackConfig(EVideoRedpackType::VideoRedpack);
    if (!main || !config) return;
    main->_videoRed = *config;
    SetText(main->_timesTips, Fill(main->_taskDescription[0], std::to_string(config->videoRedLimit)));
    // videoRedLimit is what is left of videoRedSize, so the bar shows the used share: size 10 with
    // 4 left gives (10 - 4) / 10 = 0.6. A size of 0 gives an empty bar instead of a division by
    // zero.
    if (platform::Image* fill = main->_taskPlanFill.Get())
      fill->SetFillAmount(config->videoRedSize > 0
                              ? static_cast<float>(config->videoRedSize - config->videoRedLimit) / config->videoRedSize
                              : 0.f);
    // Tested before the waiting time, since with no videos left a countdown would promise
    // something that does not come.
    if (config->videoRedLimit <= 0) {
      main->SetVideoCoinState(EDragRedpackState::Exhaust);
      return;
    }
    main->_cdTime = GL_PlayerData::instance().GetVideoRedpackCD(EVideoRedpackType::VideoRedpack);
    const double now = GL_Time::instance().CalculateSeconds(DateTimeKind::Local);
    // _cdTime is the moment at which waiting ends, on the same local clock as now. The difference
    // is cut to whole seconds, so 0.8 becomes 0 and the button is free at once.
    const int left = static_cast<int>(main->_cdTime - now);
    if (left <= 0) {
      main->SetVideoCoinState(EDragRedpackState::Can);
      return;
    }
    main->SetVideoCoinState(EDragRedpackState::CD);
    Timer& timer = main->_videoTimer.Make(main);
    platform::Weak<Text> text = main->_useTime;
    timer.StartCountdown(left % 60, left / 60 % 60, left / 3600,
                         [self] {
                           if (UI_IF_Main* m = self.Get()) {
                             // At the end of the countdown the button is freed locally, without
                             // asking the server again.
                             if (m->_videoTimer) m->_videoTimer->Stop();
                             m->SetVideoCoinState(EDragRedpackState::Can);
                           }
                         },
                         TextSink{[text](const std::string& s) {
                                    if (Text* t = text.Get()) t->SetText(s);
                                  },
                                  [text] { return text && text->IsActiveAndEnabled(); }});
  });
}

void UI_IF_Main::SetVideoCoinState(EDragRedpackState state) {
  _btnState = state;
  if (state == EDragRedpackState::Exhaust) return;  // the button keeps its last look
  const size_t sprite = state == EDragRedpackState::Can ? 0 : 1;
  if (platform::Image* image = _goTaskImage.Get(); image && sprite < listSprite.size()) image->SetSprite(listSprite[sprite]);
  // The countdown text is visible only in the CD state. This matters to the timer too, whose sink
  // asks whether the text is active.
  if (Text* t = _useTime.Get()) t->GetGameObject()->SetActive(state == EDragRedpackState::CD);
}

void UI_IF_Main::OnGoTask() {
  // The state is the gate, not the button's look: Exhaust is refused here as well, although it
  // keeps the previous sprite.
  if (_btnState != EDragRedpackState::Can) {
    Toast("冷却中，请稍等");
    return;
  }
  platform::Weak<UI_IF_Main> self(this);
  GL_AD_Logic::instance().PlayAD(GL_AD_Interface::AD_Reward_TaskPageGetCoin, [self](bool watched) {
    // A video broken off sends no request and leaves the state as it is.
    if (!watched) return;
    GL_PlayerData::instance().SendGetVideoRedpack(EVideoRedpackType::VideoRedpack, true, [self](const Net_CB_VideoRedGet& reply) {
      // Handed to the result form as part of its opening data and not run here, so limits and
      // tasks are drawn again when that form calls it.
      std::function<void()> refresh = [self] {
        if (UI_IF_Main* main = self.Get()) {
          main->RefreshVideoCoin();
          main->RefreshTaskList();
        }
      };
      UI_Diplomats::instance().ShowUI(
          SysDefine::UI_Path_GetResult,
          std::vector<std::any>{reply.rewards.value_or(std::vector<Rewards>{}), refresh, false, true});
    });
  });
}

// Sorts by status in the order 2, 3, 1, which puts the claimable tasks first. Tasks of equal
// status keep the server's order, and any other status is dropped: 1, 3, 2, 1 becomes 2, 3, 1, 1.
std::vector<Net_CB_TaskArr> UI_IF_Main::OrderTasks(const std::vector<Net_CB_TaskArr>& list) {
  std::vector<Net_CB_TaskArr> ordered;
  for (int status : {2, 3, 1})
    for (const Net_CB_TaskArr& task : list)
      if (task.status == status) ordered.push_back(task);
  return ordered;
}

void UI_IF_Main::RefreshTaskList() {
  platform::Weak<UI_IF_Main> self(this);
  GL_PlayerData::instance().GetTaskConfig([self] {
    UI_IF_Main* main = self.Get();
    if (!main) return;
    const auto* config = GL_PlayerData::instance().TaskConfig();
    // A missing configuration or task list gives an empty list, so old tasks do not stay in the
    // member.
    main->tasks = OrderTasks(config && config->tasks ? *config->tasks : std::vector<Net_CB_TaskArr>{});
    std::vector<std::any> rows(main->tasks.begin(), main->tasks.end());
    // Without a row template or a content node the rows are not drawn, but the badge and the sound
    // below still follow the new data.
    GameObject* row = main->taskItem.empty() ? nullptr : GL_LoadAssetMgr::instance().Load<GameObject>(main->taskItem);
    if (main->_taskContent && row) GL_Tools::RefreshItem(rows, main->_taskContent.Get(), row, nullptr);
    const bool claimable = main->ShowTask();
    GameObject* playing = main->audio.Get();
    // The reminder is not started again while the object of the last one is still active, so
    // repeated refreshes do not stack the sound.
    if (claimable && !(playing && playing->ActiveSelf())) {
      if (GL_Audio* sound = GL_AudioPlayback::instance().Play(kTaskReminderSound)) main->audio = sound->GetGameObject();
    }
  });
}

// [SECTION] Milestone slider

void UI_IF_Main::InitMilestone() {
  _slider = Node(GetGameObject(), "SmallLevelSlider");
  GameObject* slider = _slider.Get();
  if (!slider) return;
  _sliderText = Find<Text>(slider, "Text");
  _sliderFill = Find<platform::Image>(slider, "Fill");
  _sliderFillText = Find<Text>(slider, "FillText");
  _sliderButton = Node(slider, "Button");
  _sliderIcon = Find<platform::Image>(_sliderButton.Get(), "Icon");
  _sliderButtonText = Find<Text>(_sliderButton.Get(), "Text");
  _sunShines = Find<platform::ParticleSystem>(_sliderButton.Get(), "Sun_Shines_03");
  _particleBroken = Find<platform::ParticleSystem>(_sliderButton.Get(), "ParticleBroken");
  if (_sliderButton)
    RigisterButtonObjectEvent(_sliderButton->GetComponent<platform::Button>(), [this](GameObject*) { OnMilestoneButton(); });
  // Hidden until the switches and the milestones are both known; TryBuildMilestone shows it at
  // once if they already are.
  if (slider) slider->SetActive(false);
  TryBuildMilestone();
}

// Succeeds at most once: _levelReward says the slider is in use, and _milestoneDone keeps a
// finished one from being built again by later events.
void UI_IF_Main::TryBuildMilestone() {
  // The switches and the milestones arrive over the network, maybe after the screen was made:
  // the slider is built as soon as both say so, not only at the screen's creation.
  if (_levelReward || _milestoneDone) return;
  const ::PlayerControl* control = GL_PlayerData::instance().GetPlayerControlConfig();
  const Net_CB_MilestoneConfigList* config = GL_PlayerData::instance().MilestoneConfig();
  if (!control || control->milepost != 1 || !config || !config->mileposts) return;
  _levelReward = true;
  if (GameObject* slider = _slider.Get()) slider->SetActive(true);
}

void UI_IF_Main::RefreshPosition(EventParamPtr /*param*/) {
  TryBuildMilestone();
  if (!_levelReward) return;
  GameObject* slider = _slider.Get();
  platform::Button* button = _sliderButton ? _sliderButton->GetComponent<platform::Button>() : nullptr;
  // For a configuration or reward that cannot be shown: the slider disappears and its button is
  // locked as well.
  auto hide = [&] {
    if (slider) slider->SetActive(false);
    if (button) button->SetInteractable(false);
  };
  GL_PlayerData& player = GL_PlayerData::instance();
  const Net_CB_MilestoneConfigList* config = player.MilestoneConfig();
  if (!config || !config->mileposts) return hide();
  int lastLevel = 0;
  // Returns the index of the milestone to show and fills lastLevel with the level the count starts
  // from. A negative index means there is none; the button is locked and the slider keeps its last
  // look.
  _curMilestoneInfoIndex = player.GetMilestoneInfo(lastLevel);
  if (_curMilestoneInfoIndex < 0) {
    if (button) button->SetInteractable(false);
    return;
  }
  const Net_CB_MilestoneInfo& milestone = config->mileposts->at(static_cast<size_t>(_curMilestoneInfoIndex));
  const Net_Reward* reward = milestone.winRewards && !milestone.winRewards->empty() ? &milestone.winRewards->front() : nullptr;
  if (!reward || reward->num == 0) return hide();
  if (button) button->SetInteractable(true);
  // Progress counts from the previous milestone, not from level 0. With lastLevel 10, a milestone
  // at 30 and the player at 15, target is 20, progress 5, the bar 0.25 and its text "5/20". A
  // target of 0 or less counts as full.
  const int target = milestone.level - lastLevel;
  const int progress = player.CurLevel() - lastLevel;
  const float fill = target > 0 ? platform::Clamp01(static_cast<float>(progress) / target) : 1.f;
  if (platform::Image* f = _sliderFill.Get()) f->SetFillAmount(fill);
  const bool full = fill >= 1;
  SetText(_sliderFillText, full ? std::string("MAX") : std::to_string(progress) + "/" + std::to_string(target));
  for (platform::ParticleSystem* effect : {_sunShines.Get(), _particleBroken.Get()}) {
    if (!effect) continue;
    // This method runs at every position event, so an effect that is already playing is left alone
    // instead of being started over.
    if (full && !effect->IsPlaying()) effect->Play();
    if (!full) effect->Stop(true);
  }
  // The icon keeps the size the template gives the button.
  if (platform::Image* icon = _sliderIcon.Get())
    if (auto sprite = GL_RewardLogic::instance().GetItemSprite(reward->type)) icon->SetSprite(sprite);
  // A reward of 0 has left through hide() above, so this is the negative case. It ends the slider
  // for good, because _milestoneDone stops TryBuildMilestone.
  if (reward->num <= 0) {
    if (slider) slider->SetActive(false);
    _levelReward = false;
    _milestoneDone = true;
    return;
  }
  SetText(_sliderButtonText, GL_RewardLogic::GetItemNumber(reward->type, reward->num));
  // In the example above 20 - 5 leaves 15 levels for the first text. At 0 or below the second text
  // is shown, which needs no number.
  const int missing = target - progress;
  SetText(_sliderText, missing <= 0 ? _explainList[1] : Fill(_explainList[0], std::to_string(std::min(missing, kMaxShownDistance))));
}

void UI_IF_Main::OnMilestoneButton() {
  const Net_CB_MilestoneConfigList* config = GL_PlayerData::instance().MilestoneConfig();
  // The index is tested again at the tap, because the list may have changed or become shorter
  // since RefreshPosition set it.
  if (!config || !config->mileposts || _curMilestoneInfoIndex < 0 ||
      _curMilestoneInfoIndex >= static_cast<int>(config->mileposts->size()))
    return;
  const int index = _curMilestoneInfoIndex;
  // Copied, not referenced: the video takes time, and the list may be replaced before its callback
  // reads the milestone.
  const Net_CB_MilestoneInfo milestone = config->mileposts->at(static_cast<size_t>(index));
  // Tested before the video, so nobody watches one for a milestone not reached yet, and once more
  // before the claim is sent.
  if (GL_PlayerData::instance().CurLevel() < milestone.level) {
    Toast("关卡数不足");
    return;
  }
  platform::Weak<UI_IF_Main> self(this);
  GL_AD_Logic::instance().PlayAD(GL_AD_Interface::AD_Reward_DoubleReward, [self, milestone, index](bool watched) {
    if (!watched) {
      Toast("请完整观看广告领取奖励！");
      return;
    }
    GL_Analytics_Logic::instance().SendLogEvent(EAnalyticsType::MilestoneClick);
    if (GL_PlayerData::instance().CurLevel() < milestone.level) {
      Toast("关卡数不足");
      return;
    }
    // The server is told the milestone's id, while the index goes along to mark the same entry in
    // the local list.
    GL_PlayerData::instance().DrawMilestone(milestone.id, [self, index](const std::string& json) {
      if (UI_IF_Main* main = self.Get()) main->OnMilestoneDrawn(json, index);
    });
  });
}

void UI_IF_Main::OnMilestoneDrawn(const std::string& json, int index) {
  GL_PlayerData& player = GL_PlayerData::instance();
  // Marked before RefreshPosition runs below, so that the choice of the milestone to show already
  // takes this claim into account.
  player.MarkMilestoneClaimed(index);
  GL_Analytics_Logic::instance().SendLogEvent(EAnalyticsType::MilestonceGet);
  // After the entry with index 2 the list is requested anew and the slider is drawn again when it
  // arrives. The RefreshPosition further down does not wait for that answer.
  if (index == 2) {
    platform::Weak<UI_IF_Main> self(this);
    player.GetMilestoneConfig([self] {
      if (UI_IF_Main* main = self.Get()) main->RefreshPosition();
    });
  }
  RefreshPosition();
  Net_CB_DrawMilestone reply;
  // Only the first reward of the reply is credited, and only if it is cash or coins. An unreadable
  // reply or one without rewards changes no balance.
  if (platform::Json::Read(json, reply) && reply.rewards && !reply.rewards->empty()) {
    const Net_Reward& reward = reply.rewards->front();
    if (reward.type == static_cast<int>(EItemType::Bogus)) {
      // The balance is raised before the event goes out, so that a listener reading it in answer
      // gets the new amount. The coin branch keeps the same order.
      player.SetBogus(player.Bogus() + static_cast<float>(reward.num));
      GL_GameEvent::instance().SendEvent(EEventID::RefreshCurrency, MakeEventParam(Logic::Fly::EFlyItemType::Bogus));
      Toast("恭喜您，领取" + MoneyText::Yuan(reward.num) + "元红包！");
    } else if (reward.type == static_cast<int>(EItemType::Coin)) {
      player.SetCoin(player.Coin() + reward.num);
      GL_GameEvent::instance().SendEvent(EEventID::RefreshCurrency, MakeEventParam(Logic::Fly::EFlyItemType::Coin));
      Toast("恭喜您，领取" + std::to_string(reward.num) + "金币！");
    }
  }
  const CostState cost = PlayerCost();
  // Players of the low and middle tiers get one claim from the slider: it is hidden, and
  // _milestoneDone keeps later events from bringing it back.
  if (cost == CostState::Low || cost == CostState::Middle) {
    SetActive(_slider, false);
    _levelReward = false;
    _milestoneDone = true;
  }
}

}  // namespace SUIFW::Diplomats::Main
