/*
 * Checks the game's content by loading it with the game's own loaders and gathers the results as
 * summary lines and broken lines. Run registers the component types and makes sure a screen
 * exists, then passes one Checker through settings, tables, templates, theme and forms. Checks
 * that read table rows run only if the tables loaded; the others run regardless. Most faults are
 * recorded and the walk goes on, so one run can report many of them.
 */
#include "core/ContentCheck.h"

#include <filesystem>

#include "core/QuestionBankCheck.h"

#include "SUIFW/BaseUIForm.h"
#include "SUIFW/FormComponents.h"
#include "config/AppData.h"
#include "config/AppSetting.h"
#include "config/BuildError.h"
#include "config/ConfigManagerByJson.h"
#include "config/GL_ConstData.h"
#include "media/MediaComponents.h"
#include "config/LocalizationComponents.h"
#include "platform/AssetLoader.h"
#include "platform/Engine.h"
#include "platform/EngineServices.h"
#include "platform/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/base/Json.h"
#include "platform/base/Cat.h"
#include "platform/base/Log.h"
#include "platform/base/Utf8.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/Templates.h"
#include "platform/ui/Theme.h"
#include "tables/DataModuleManager.h"
#include "tables/TableReader.h"

using platform::AssetKind;
using platform::AssetLoader;
using platform::Cat;

namespace {

// Longest line of the report, in bytes.
constexpr size_t kMaxLine = 400;

// `line` without control characters (spelled \u00xx), cut after kMaxLine bytes.
std::string SafeLine(const std::string& line) {
  std::string out;
  size_t pos = 0;
  // The limit is tested before each character, so none is split and the text can end slightly
  // above it: at 399 bytes a six-byte escape is still added whole, giving 405.
  while (pos < line.size() && out.size() < kMaxLine) {
    const char32_t cp = platform::Utf8::Next(line, pos);
    if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) {
      out += Cat("\\u00", "0123456789abcdef"[cp >> 4], "0123456789abcdef"[cp & 15]);
    } else {
      platform::Utf8::Append(out, cp);
    }
  }
  // Input left over means the line was cut; the note gives the full input size, not the size kept.
  if (pos < line.size()) out += Cat("… (", line.size(), " bytes)");
  return out;
}

// Holds the one report that its checks append to. Several of them note the number of broken lines
// on entry and compare it at the end, which tells whether their own part added a fault without a
// separate flag.
class Checker {
public:
  ContentCheck::Report report;

  // Values from the content are excerpted where they are named; this is the net under every line:
  // no line floods the output or carries a control character to the terminal.
  void Broken(const std::string& where, const std::string& what) {
    report.broken.push_back(SafeLine(where + ": " + what));
  }
  void Summary(const std::string& line) { report.summary.push_back(line); }

  void Settings() {
    size_t before = report.broken.size();
    try {
      AppSetting::Init();
      AppData::Init();
    } catch (const BuildError& e) {
      Broken("settings", e.what());
      return;
    }
    int docs = 0;
    for (const std::string* doc : {&AppData::NoticeAssetPath, &AppData::UserAgreement, &AppData::PrivacyAgreement,
                                   &AppData::WithdrawRule}) {
      // An empty path means no document is configured, so it is neither counted nor reported. A
      // configured document whose file is missing is counted and also listed as broken.
      if (doc->empty()) continue;
      ++docs;
      if (!AssetLoader::Resolve(*doc, AssetKind::Text)) Broken("AppDataConfig", Cat("document '", *doc, "' is missing"));
    }
    Summary(Cat("settings: AppSettingConfig, AppDataConfig and ", docs, " documents",
                report.broken.size() == before ? " ok" : " BROKEN"));
  }

  // False tells Run to skip the checks that read the dictionaries. Run then skips RowFindings as
  // well, so the failure path calls it here to keep the row faults already collected.
  bool Tables() {
    try {
      DataModuleManager::instance().LoadAllDataModule();
    } catch (const BuildError& e) {
      Broken("tables", e.what());
      RowFindings();
      return false;
    }
    Summary(Cat("tables: ", DataModuleManager::DictionaryNames().size(), " loaded"));
    return true;
  }

  // What the tables' rows were found to hold wrong: one line per row and member.
  void RowFindings() {
    size_t count = 0;
    for (const auto& [path, findings] : TableFindings::All()) {
      for (const TableFinding& f : findings) Broken(path, TableFindings::Describe(f));
      count += findings.size();
    }
    Summary(Cat("rows: ", count == 0 ? "every row has its ID and members of the right types"
                                     : Cat(count, " problems in ", TableFindings::All().size(), " tables")));
  }

  void Questions() {
    // Every profile's answer table goes through the row reader there, so its findings join the
    // others below; its lines pass the same net as every other line.
    QuestionBankCheck::Report bank = QuestionBankCheck::Run();
    report.summary.insert(report.summary.end(), bank.summary.begin(), bank.summary.end());
    for (const std::string& line : bank.broken) report.broken.push_back(SafeLine(line));
  }

  void Audio() {
    const auto& rows = DataModuleManager::instance().TableAudioData_Dictionary();
    int missing = 0;
    for (const TableAudioData& r : rows) {
      if (AssetLoader::Resolve("AudioClip/" + r.Path, AssetKind::Audio)) continue;
      ++missing;
      Broken(Cat("TableAudio[", r.ID, "]"), Cat("clip ", platform::Json::Excerpt("AudioClip/" + r.Path, 80), " is missing"));
    }
    // The found count is derived: 40 rows with 3 missing clips give 37.
    Summary(Cat("audio: ", rows.size(), " rows, ", rows.size() - missing, " clips found"));
  }

  void Effects() {
    const auto& rows = DataModuleManager::instance().TableEffectData_Dictionary();
    int found = 0;
    for (const TableEffectData& r : rows) {
      std::string path = std::string(GL_ConstData::EffectPrefabPath) + r.Path;
      // CheckTemplate also fails on an unknown component type or a missing sub-template, so this
      // counts the templates that pass, not the files that exist.
      if (CheckTemplate(path, Cat("TableEffect[", r.ID, "]"))) ++found;
    }
    Summary(Cat("effects: ", rows.size(), " rows, ", found, " templates found"));
  }

  void Network() {
    const DataModuleManager& m = DataModuleManager::instance();
    const auto& requests = m.TableNetworkRequestData_Dictionary();
    const auto& urls = m.TableNetworkURLData_Dictionary();
    size_t before = report.broken.size();
    // A command's URL member is the key of an address row, so a missing row leaves the command
    // without an address.
    for (const TableNetworkRequestData& r : requests)
      if (!urls.Find(r.URL)) Broken(Cat("TableNetworkRequest[", r.ID, "]"), Cat("address row ", r.URL, " is missing"));
    Summary(Cat("network: ", requests.size(), " commands over ", urls.size(), " addresses",
                report.broken.size() == before ? "" : " BROKEN"));
  }

  void AllTemplates() {
    int count = 0;
    size_t before = report.broken.size();
    for (const char* folder : {"Prefab", "SUIFW/Prefab", "UI"}) {
      std::error_code ec;
      // A folder that does not exist is skipped without a fault; the error_code overload keeps a
      // file system error from throwing.
      if (!std::filesystem::is_directory(std::filesystem::path(AssetLoader::Root()) / folder, ec)) continue;
      for (const std::string& path : AssetLoader::ListFiles(folder, AssetKind::Text)) {
        // The theme lies among the UI templates but is not one; ThemeFile loads it instead.
        if (path == "UI/Theme") continue;
        ++count;
        // The result can be dropped because CheckTemplate has already recorded the reason; the
        // count includes templates that fail.
        CheckTemplate(path, path);
      }
    }
    Summary(Cat("templates: ", count, " parsed", report.broken.size() == before ? "" : " BROKEN"));
  }

  void FormsConfig() {
    const char* config = "SUIFW/Json/UIFormsConfigInfo";
    // Having no configuration is an accepted state, so it gives a summary line and no broken one.
    if (!AssetLoader::Resolve(config, AssetKind::Text)) {
      Summary("forms: no forms configuration yet");
      return;
    }
    auto text = AssetLoader::LoadText(config);
    // A file that resolves but does not load is parsed as empty text, which leaves the verdict to
    // Parse.
    auto settings = SUIFW::ConfigManagerByJson::Parse(text ? text->text() : "");
    if (!settings) {
      Broken(config, settings.error());
      return;
    }
    int forms = 0;
    size_t before = report.broken.size();
    for (size_t i = 0; i < settings->size(); ++i) {
      ++forms;
      const std::string where = Cat(config, "[", settings->KeyAt(i), "]");
      // Only a template that passes the static check is built, so CheckForm never starts from one
      // with a known missing type or sub-template.
      if (CheckTemplate(settings->RowAt(i), where)) CheckForm(settings->KeyAt(i), settings->RowAt(i), where);
    }
    Summary(Cat("forms: ", forms, " forms", report.broken.size() == before ? " built, each with its form class" : " BROKEN"));
  }

  void ThemeFile() {
    if (!platform::Theme::Load()) Broken("UI/Theme", "the theme does not load");
    else Summary("theme: ok");
  }

private:
  // Builds the form's template: its root must carry a form class, registered under its class
  // name, whose configured name is the entry's key (UI_IF_Fail for "Fail").
  void CheckForm(const std::string& name, const std::string& path, const std::string& where) {
    // Built under an inactive holder: its properties apply, but no component wakes, so a form
    // that talks to the server or opens others as it starts does nothing here.
    platform::GameObject* holder = platform::GameObject::Create("ContentCheck");
    // Has to precede Instantiate, because the new root goes under this holder and must find it
    // inactive.
    holder->SetActive(false);
    platform::GameObject* root = nullptr;
    {
      // What building logs as an error is a fault of the template (a theme name, a sprite).
      platform::Log::Capture building;
      root = platform::Templates::Instantiate(path, holder);
      for (const platform::LogLine& line : building.Lines())
        if (line.level == platform::LogLevel::Error) Broken(where, line.text);
    }
    if (!root) {
      Broken(where, Cat("the template '", path, "' does not build"));
      platform::Engine::Instance().DestroyImmediate(holder);
      return;
    }
    const auto* form = root->GetComponent<SUIFW::BaseUIForm>();
    // typeid on the dereferenced pointer names the object's actual class, not BaseUIForm, so the
    // lookup is for the concrete form.
    const std::string className = form ? platform::ComponentRegistry::ClassName(typeid(*form)) : "";
    // Each test relies on the ones before it, so at most one of these faults is reported per form:
    // first that a form exists, then its registration, then its name against the key.
    if (!form) {
      Broken(where, Cat("the root of '", path, "' carries no form class (expected UI_IF_", name, ")"));
    } else if (!platform::ComponentRegistry::Has(className)) {
      Broken(where, Cat("the form class ", className, " of '", path, "' is not registered under its name"));
    } else if (form->ConfiguredName() != name) {
      Broken(where, Cat("the root of '", path, "' carries ", className, ", the form '", form->ConfiguredName(),
                        "', not '", name, "'"));
    }
    // Removes the holder together with the form built under it, so nothing stays behind for the
    // next entry.
    platform::Engine::Instance().DestroyImmediate(holder);
  }

  bool CheckTemplate(const std::string& path, const std::string& where) {
    auto t = platform::Templates::Load(path);
    if (!t) {
      Broken(where, t.error());
      return false;
    }
    bool ok = true;
    // The walk covers the whole tree and only ever turns ok to false, so a later good node cannot
    // hide an earlier fault.
    CheckTypes(**t, path, (*t)->name, ok);
    return ok;
  }

  void CheckTypes(const platform::TemplateNode& node, const std::string& path, const std::string& nodePath, bool& ok) {
    for (const auto& c : node.components) {
      std::string type = c.Get("type").AsString();
      if (!platform::ComponentRegistry::Has(type)) {
        Broken(Cat(path, " node '", nodePath, "'"), Cat("unknown component type '", type, "'"));
        ok = false;
      }
    }
    // The sub-template is only loaded here, not walked; its own nodes are checked when
    // AllTemplates reaches its file in one of the listed folders.
    if (!node.subTemplate.empty() && !platform::Templates::Load(node.subTemplate)) {
      Broken(Cat(path, " node '", nodePath, "'"), Cat("template '", node.subTemplate, "' is missing"));
      ok = false;
    }
    // The growing path locates a fault in the tree, such as "Root/Panel/Title" for a grandchild.
    for (const auto& ch : node.children) CheckTypes(ch, path, nodePath + "/" + ch.name, ok);
  }
};

}  // namespace

ContentCheck::Report ContentCheck::Run() {
  // Registration comes first because CheckTypes reports every type the registry does not have.
  MediaComponents::Register();
  LocalizationComponents::Register();
  FormComponents::Register();
  // Forms are built as the game builds them: on a screen, in the game's look, with its sprites.
  const bool ownScreen = !platform::Screen::IsOpen();
  // Only a screen opened here is closed at the end; one the caller already had open is left as it
  // was.
  if (ownScreen) {
    platform::ScreenOptions screen;
    screen.mode = platform::ScreenMode::Headless;
    screen.renderOnDemand = true;
    platform::Screen::Open(screen);
  }
  platform::InstallAssetResolvers();
  Checker c;
  c.Settings();
  // The dictionaries are read only after a successful load. Questions precedes RowFindings because
  // it puts further rows through the reader, whose findings would otherwise be left out.
  if (c.Tables()) {
    c.Questions();
    c.RowFindings();
    c.Audio();
    c.Effects();
    c.Network();
  }
  c.AllTemplates();
  // Loads the theme before FormsConfig builds forms that may refer to its names.
  c.ThemeFile();
  c.FormsConfig();
  // Comes after FormsConfig, since the forms are built while the screen is open.
  if (ownScreen) platform::Screen::Close();
  return c.report;
}
