#pragma once
// A fresh engine with a headless screen, no singleton left over, a small text table as the
// shipped one, and the save's language at its pre-boot default until a test calls Boot().

#include <string>

#include "config/AppSetting.h"
#include "config/LanguageMgr.h"
#include "core/GL_GameEvent.h"
#include "core/SingletonRegistry.h"
#include "platform/ui/UiFixture.h"
#include "save/GL_CoreData.h"
#include "tables/TableAssets.h"

namespace configtest {

// Rows for the lookups: both columns, an empty English cell, escaped line breaks.
inline constexpr const char* kTexts = R"({
  "Common_Confirm": {"ID": "Common_Confirm", "EN": "OK", "CN": "确定"},
  "Main_Tip": {"ID": "Main_Tip", "EN": "line 1\\nline 2\\n", "CN": "第一行\\n第二行"},
  "Only_CN": {"ID": "Only_CN", "EN": "", "CN": "只有中文", "HK": "只有繁體"},
  "Escaped": {"ID": "Escaped", "EN": "a\\\\nb \\t\\", "CN": "n\\"}
})";

class LocalizationFixture : public iqtest::UiFixture {
protected:
  void SetUp() override {
    UiFixture::SetUp();
    Clean();
    _wasLog = AppSetting::isLog;
  }
  void TearDown() override {
    UiFixture::TearDown();
    Clean();
    AppSetting::isLog = _wasLog;
  }
  // What boot does: the save's language becomes Chinese, and the queued event is delivered.
  void Boot() {
    GL_CoreData::instance().SetLanguage(ELanguage::CN);
    Frames(1);
  }
  // The player (or the settings screen) picks a language; delivered in the next frame.
  void ChangeLanguage(ELanguage lan) {
    GL_CoreData::instance().SetLanguage(lan);
    Frames(1);
  }

  tabletest::TableAssets _tables{{"TableText", kTexts}};

private:
  static void Clean() {
    SingletonRegistry::ResetAllForTests();
    LanguageMgr::SetFormsRefresh(nullptr);
  }
  bool _wasLog = false;
};

}  // namespace configtest
