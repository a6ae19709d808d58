#include "save/GL_PlayerPrefs.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/base/Log.h"
#include "platform/base/PrefsStore.h"
#include "support/ScratchDir.h"

using platform::PrefsStore;

namespace {

struct Pair {
  int a = 0;
  std::string b;
  IQ_JSON_FIELDS(Pair, a, b)
};

class GL_PlayerPrefsTest : public ::testing::Test {
protected:
  void SetUp() override { PrefsStore::SetDefaultPath(_dir.File("prefs.sqlite3")); }
  void TearDown() override { PrefsStore::ResetDefault(); }
  ScratchDir _dir;
};

TEST_F(GL_PlayerPrefsTest, KeysSharingANumberShareOneStoredEntry) {
  struct Case {
    EPrefsKey written, read;
    const char* storedName;
  };
  const Case cases[] = {
      {EPrefsKey::IsOpenLogToTool, EPrefsKey::IsFCM, "IsFCM"},
      {EPrefsKey::IsFCM, EPrefsKey::IsOpenLogToTool, "IsFCM"},
      {EPrefsKey::IsWeChatLogIn, EPrefsKey::IsAgreeGDPR, "IsAgreeGDPR"},
      {EPrefsKey::IsAgreeGDPR, EPrefsKey::IsWeChatLogIn, "IsAgreeGDPR"},
      {EPrefsKey::IsReceiveNewPlayer, EPrefsKey::IsReceiveNewPlayer, "IsReceiveNewPlayer"},
  };
  for (const Case& c : cases) {
    PrefsStore::Default().DeleteAll();
    GL_PlayerPrefs::SetBool(c.written, true);
    EXPECT_EQ(GL_PlayerPrefs::GetInt(c.read), 1) << c.storedName;
    EXPECT_TRUE(GL_PlayerPrefs::GetBool(c.read)) << c.storedName;
    EXPECT_EQ(PrefsStore::Default().GetInt(c.storedName), 1) << c.storedName;
    GL_PlayerPrefs::SetBool(c.read, false);
    EXPECT_FALSE(GL_PlayerPrefs::GetBool(c.written)) << c.storedName;
  }
  EXPECT_EQ(to_string(EPrefsKey::CoreData), "CoreData");
}

TEST_F(GL_PlayerPrefsTest, ABoolIsTrueOnlyForOne) {
  EXPECT_FALSE(GL_PlayerPrefs::GetBool(EPrefsKey::IsFCM));  // absent
  for (int stored : {0, 1, 2, -1}) {
    GL_PlayerPrefs::SetInt(EPrefsKey::IsFCM, stored);
    EXPECT_EQ(GL_PlayerPrefs::GetBool(EPrefsKey::IsFCM), stored == 1) << stored;
  }
}

TEST_F(GL_PlayerPrefsTest, AbsentValuesReadAsZeroOrEmpty) {
  EXPECT_EQ(GL_PlayerPrefs::GetInt(EPrefsKey::IsReceiveNewPlayer), 0);
  EXPECT_EQ(GL_PlayerPrefs::GetFloat(EPrefsKey::IsReceiveNewPlayer), 0.0f);
  EXPECT_EQ(GL_PlayerPrefs::GetString(EPrefsKey::CoreData), "");
  EXPECT_FALSE(GL_PlayerPrefs::GetObject<Pair>(EPrefsKey::CoreData).has_value());
  GL_PlayerPrefs::SetFloat(EPrefsKey::IsReceiveNewPlayer, 2.5f);
  EXPECT_EQ(GL_PlayerPrefs::GetFloat(EPrefsKey::IsReceiveNewPlayer), 2.5f);
}

TEST_F(GL_PlayerPrefsTest, ObjectsAreStoredAsTheirJsonText) {
  GL_PlayerPrefs::SaveObject(Pair{7, "x"}, EPrefsKey::CoreData);
  EXPECT_EQ(GL_PlayerPrefs::GetString(EPrefsKey::CoreData), R"({"a":7,"b":"x"})");
  std::optional<Pair> back = GL_PlayerPrefs::GetObject<Pair>(EPrefsKey::CoreData);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->a, 7);
  EXPECT_EQ(back->b, "x");
}

TEST_F(GL_PlayerPrefsTest, UnreadableObjectTextIsNulloptAndAnErrorWithoutTheText) {
  for (const char* text : {"{\"a\":", "[1]", "secret-token"}) {
    GL_PlayerPrefs::SetString(EPrefsKey::CoreData, text);
    platform::Log::Capture capture;
    EXPECT_FALSE(GL_PlayerPrefs::GetObject<Pair>(EPrefsKey::CoreData).has_value()) << text;
    ASSERT_EQ(capture.Count(platform::LogLevel::Error), 1u) << text;
    EXPECT_FALSE(capture.Contains(text)) << text;
  }
}

}  // namespace
