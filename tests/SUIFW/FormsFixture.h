#pragma once
// Forms on a headless screen: a copy of the shipped content (canvas template, theme, tables,
// sounds, and every shipped form with its template as it stands) in a scratch folder, plus probe
// forms a test adds by name (a probe replaces a shipped form of the same name). A probe records what the
// manager asked of it as "Name:Hook" in one shared list; bus events UIOpen/UIClose are recorded
// as "UIOpen:Name". Frames step 1/40 s.

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <filesystem>
#include <string>
#include <vector>

#include "SUIFW/BaseUIForm.h"
#include "SUIFW/UIMaskMgr.h"
#include "SUIFW/UIManager.h"
#include "SUIFW/UI_Diplomats.h"
#include "SUIFW/UI_IF_Demo.h"
#include "config/KeyValuesInfo.h"
#include "core/GL_GameEvent.h"
#include "media/MediaFixture.h"
#include "platform/AssetLoader.h"
#include "platform/base/Json.h"
#include "platform/input/InputEvents.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/EventSystem.h"
#include "support/ScratchDir.h"

namespace formstest {

inline std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

// A configurable form (layer, mode, mask and flags from its template, like the demo form) that
// records each operation the manager calls on it.
class UI_IF_Probe : public platform::Copyable<UI_IF_Probe, SUIFW::UI_IF_Demo> {
public:
  void Display(bool redisplay) override {
    Add(redisplay ? "Display(true)" : "Display(false)");
    UI_IF_Demo::Display(redisplay);
  }
  void Hiding() override {
    Add("Hiding");
    UI_IF_Demo::Hiding();
  }
  void Freeze() override {
    Add("Freeze");
    UI_IF_Demo::Freeze();
  }
  void ContactFreeze() override { Add("ContactFreeze"); }
  void UiFreeze() override { Add("UiFreeze"); }
  void InitData(const std::any& data) override {
    const std::string* text = std::any_cast<std::string>(&data);
    Add("InitData:" + (text ? *text : std::string("?")));
  }
  void OnHide() override {
    Add("OnHide");
    UI_IF_Demo::OnHide();
  }

private:
  void Add(const std::string& what) { Calls().push_back(formName + ":" + what); }
};

// Stands for the top currency bar: the manager knows it by its class name.
class UI_IF_MainUp : public platform::Copyable<UI_IF_MainUp, UI_IF_Probe> {};
// Stands for the guide form, whose sorting order is its own.
class UI_IF_Guide : public platform::Copyable<UI_IF_Guide, UI_IF_Probe> {};

class FormsFixture : public mediatest::MediaFixture {
protected:
  void SetUp() override {
    MediaFixture::SetUp();
    platform::ScreenOptions screen;
    screen.mode = platform::ScreenMode::Headless;
    screen.renderOnDemand = true;  // these tests read the scene, not pixels
    ASSERT_TRUE(platform::Screen::Open(screen));
    platform::EventSystem::Reset();
    platform::InputEvents::Clear();
    std::filesystem::copy(IQ_ASSETS_DIR, _assets.Path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    platform::AssetLoader::SetRoot(_assets.Path());
    platform::ComponentRegistry::Register<UI_IF_Probe>("UI_IF_Probe", &SUIFW::UI_IF_Demo::Configure);
    platform::ComponentRegistry::Register<UI_IF_MainUp>("UI_IF_MainUp", &SUIFW::UI_IF_Demo::Configure);
    platform::ComponentRegistry::Register<UI_IF_Guide>("UI_IF_Guide", &SUIFW::UI_IF_Demo::Configure);
    Calls().clear();
    _config.clear();
  }
  void TearDown() override {
    SUIFW::UIManager::SetGuideCloseHook(nullptr);
    MediaFixture::TearDown();
    platform::EventSystem::Reset();
    platform::Screen::Close();
    Calls().clear();
  }

  // Writes the template "Test/<name>" of a probe form with `props` (JSON members after the type,
  // e.g. R"("layer": "PopUp", "mask": "Dark")") and lists it in the forms configuration. An
  // animated form has a show clip of 0.25 s and a hide clip of 0.2 s. Its panel holds a button
  // "Panel/CloseBtn"; `children` (JSON nodes) are added beside the panel.
  void AddForm(const std::string& name, const std::string& props = "", bool animated = false,
               const std::string& type = "UI_IF_Probe", const std::string& children = "") {
    std::string components = R"({"type": ")" + type + R"(", "form": ")" + name + "\"" +
                             (props.empty() ? "" : ", " + props) + R"(}, {"type": "CanvasGroup"})";
    if (animated)
      components += R"(, {"type": "Animation", "clips": [
          {"name": "In", "length": 0.25, "curves": [{"path": "", "property": "alpha", "keys": [{"time": 0, "value": 0}, {"time": 0.25, "value": 1}]}]},
          {"name": "Out", "length": 0.2, "curves": [{"path": "", "property": "alpha", "keys": [{"time": 0, "value": 1}, {"time": 0.2, "value": 0}]}]}]},
        {"type": "UI_Animator", "showAnimationName": "In", "hideAnimationName": "Out"})";
    std::string text = R"({"name": ")" + name + R"(", "rect": {"anchor": "stretch", "size": [0, 0]}, "components": [)" +
                       components + R"(], "children": [{"name": "Panel", "rect": {"anchor": "center", "size": [400, 300]},
        "components": [{"type": "Image"}], "children": [{"name": "CloseBtn", "rect": {"anchor": "bottom", "pos": [0, 20], "size": [200, 80]},
        "components": [{"type": "Image", "color": "#ff0000"}, {"type": "Button"}]}]})" +
                       (children.empty() ? "" : ", " + children) + "]}";
    WriteAsset("Test/" + name + ".json", text);
    _config.push_back(name);
  }
  // A form template whose root carries no form class.
  void AddPlainTemplate(const std::string& name) {
    WriteAsset("Test/" + name + ".json", R"({"name": ")" + name + R"(", "components": [{"type": "Image"}]})");
    _config.push_back(name);
  }
  // Writes the forms configuration (the shipped one, each probe added or in place of the shipped
  // form of its name) and runs the registry's boot step.
  void Boot() {
    std::vector<std::pair<std::string, std::string>> entries;
    auto shipped = platform::Json::Read<SUIFW::KeyValuesInfo>(
        ScratchDir::Read(std::string(IQ_ASSETS_DIR) + "/SUIFW/Json/UIFormsConfigInfo.json"));
    EXPECT_TRUE(shipped) << "the shipped forms configuration reads";
    if (shipped)
      for (const SUIFW::KeyValuesNode& node : shipped->ConfigInfo)
        if (std::find(_config.begin(), _config.end(), node.Key) == _config.end())
          entries.emplace_back(node.Key, node.Value);
    for (const std::string& name : _config) entries.emplace_back(name, "Test/" + name);
    std::string text = R"({"ConfigInfo": [)";
    for (size_t i = 0; i < entries.size(); ++i)
      text += (i ? ", " : "") + std::string(R"({"Key": ")") + entries[i].first + R"(", "Value": ")" +
              entries[i].second + "\"}";
    WriteAsset("SUIFW/Json/UIFormsConfigInfo.json", text + "]}");
    SUIFW::UI_Diplomats::instance().Init();
  }

  static SUIFW::UIManager& M() { return SUIFW::UIManager::GetInstance(); }
  static SUIFW::UIMaskMgr& Mask() { return SUIFW::UIMaskMgr::GetInstance(); }
  static SUIFW::BaseUIForm* Form(const std::string& name) { return M().GetUI(name); }
  static void Show(const std::string& name, const std::any& data = {}) { M().ShowUIForms(name, data); }
  static void Close(const std::string& name) { M().CloseUIForms(name); }
  // The names of the forms on a stack, bottom first.
  static std::vector<std::string> Names(const std::vector<SUIFW::BaseUIForm*>& stack) {
    std::vector<std::string> out;
    for (auto* f : stack) out.push_back(static_cast<UI_IF_Probe*>(f)->formName);
    return out;
  }
  // The calls recorded since the last TakeCalls.
  static std::vector<std::string> TakeCalls() {
    std::vector<std::string> out = std::move(Calls());
    Calls().clear();
    return out;
  }
  static int Order(const std::string& name) { return Form(name)->FormCanvas()->SortingOrder(); }
  static float MaskAlpha() { return Mask().MaskColor().a; }

  void WriteAsset(const std::string& relative, const std::string& text) {
    std::filesystem::path p = std::filesystem::path(_assets.Path()) / relative;
    std::filesystem::create_directories(p.parent_path());
    ScratchDir::Write(p.string(), text);
  }

  ScratchDir _assets;
  std::vector<std::string> _config;
};

}  // namespace formstest
