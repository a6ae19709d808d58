/*
 * Checks which picture a LocalizationSprite puts on its Image for the current language, and
 * whether the node takes that picture's size. A case calls Boot(), builds an object with
 * Picture(), lets one frame start the component, then switches language and reads the result back
 * through Source() and Size(). Settings that affect the first picture must be in place before that
 * frame, so some cases hold it back and run it themselves.
 */
#include "config/LocalizationSprite.h"

#include <gtest/gtest.h>

#include <string>

#include "LocalizationFixture.h"
#include "platform/GameObject.h"
#include "platform/base/Log.h"
#include "platform/ui/Image.h"

using iqtest::TestData;
using platform::GameObject;
using platform::Image;
using platform::Log;
using platform::LogLevel;
using platform::Vec2;

namespace configtest {
namespace {

class LocalizationSpriteTest : public LocalizationFixture {
protected:
  void SetUp() override {
    LocalizationFixture::SetUp();
    _cn = TestData("halves.png");      // 4 x 2
    _en = TestData("slice12.png");     // 12 x 12
  }
  // A 100 x 100 picture object with both versions, started by one frame unless asked not to.
  LocalizationSprite* Picture(bool start = true) {
    GameObject* obj = GameObject::Create("Title");
    // 100 x 100 matches neither test image, so a size of 4 x 2 or 12 x 12 can only have come from
    // the component.
    obj->Rect().SetSizeDelta({100, 100});
    obj->AddComponent<Image>();
    auto* s = obj->AddComponent<LocalizationSprite>();
    s->cnSprite = _cn;
    s->enSprite = _en;
    // The first sprite is chosen in this frame. A test that edits the sprites or setNativeSize
    // passes false, makes its changes and runs Frames(1) afterwards.
    if (start) Frames(1);
    return s;
  }
  static const std::string& Source(const LocalizationSprite* s) {
    return s->GetGameObject()->GetComponent<Image>()->SpriteSource();
  }
  static Vec2 Size(const LocalizationSprite* s) { return s->GetGameObject()->Rect().SizeDelta(); }

  std::string _cn;
  std::string _en;
};

TEST_F(LocalizationSpriteTest, BootShowsTheChineseSpriteAtItsOwnSize) {
  Boot();
  LocalizationSprite* s = Picture();
  EXPECT_EQ(Source(s), _cn);
  EXPECT_EQ(Size(s), (Vec2{4, 2}));
  EXPECT_EQ(s->CurLanguage(), ELanguage::CN);
}

TEST_F(LocalizationSpriteTest, EveryOtherLanguageShowsTheEnglishSprite) {
  Boot();
  LocalizationSprite* s = Picture();
  for (ELanguage lan : {ELanguage::EN, ELanguage::HK, ELanguage::JA}) {
    ChangeLanguage(lan);
    EXPECT_EQ(Source(s), _en) << int(lan);
    EXPECT_EQ(Size(s), (Vec2{12, 12}));
    // Returning to Chinese in each round makes the next language a real change. Without it HK and
    // JA would find the English sprite already shown and prove nothing.
    ChangeLanguage(ELanguage::CN);
    EXPECT_EQ(Source(s), _cn) << int(lan);
  }
}

TEST_F(LocalizationSpriteTest, WithoutNativeSizeTheNodeKeepsItsSize) {
  Boot();
  LocalizationSprite* s = Picture(false);
  s->setNativeSize = false;
  Frames(1);
  EXPECT_EQ(Source(s), _cn);
  EXPECT_EQ(Size(s), (Vec2{100, 100}));
}

TEST_F(LocalizationSpriteTest, AnEmptyVersionShowsTheImagesOwnSprite) {
  Boot();
  LocalizationSprite* s = Picture(false);
  const std::string own = TestData("atlas");
  // This has to precede the first frame, because starting replaces the Image's sprite with
  // cnSprite. The sprite set here is what the empty enSprite later falls back to.
  s->GetGameObject()->GetComponent<Image>()->SetAtlasSprite(own, "coin");
  s->enSprite.clear();
  Frames(1);
  EXPECT_EQ(Source(s), _cn);
  ChangeLanguage(ELanguage::EN);
  EXPECT_EQ(Source(s), own + "#coin");
  EXPECT_EQ(Size(s), (Vec2{16, 16}));
}

TEST_F(LocalizationSpriteTest, AtlasSpritesAreNamedAfterTheirFolder) {
  Boot();
  LocalizationSprite* s = Picture(false);
  s->cnSprite = TestData("atlas") + "#coin";
  Frames(1);
  EXPECT_EQ(Source(s), s->cnSprite);
  EXPECT_FALSE(s->GetGameObject()->GetComponent<Image>()->SpriteMissing());
}

TEST_F(LocalizationSpriteTest, OnlyALanguagePayloadChangesThePicture) {
  Boot();
  LocalizationSprite* s = Picture();
  // An int and then a null payload travel under the language event's id, and neither may alter the
  // sprite. The last argument delivers at once, so no frame is needed before the check.
  GL_GameEvent::instance().SendEvent(EEventID::EID_ChangeLanguage, MakeEventParam(0), true);
  GL_GameEvent::instance().SendEvent(EEventID::EID_ChangeLanguage, nullptr, true);
  EXPECT_EQ(Source(s), _cn);
  GL_GameEvent::instance().SendEvent(EEventID::EID_ChangeLanguage, MakeEventParam(ELanguage::EN), true);
  EXPECT_EQ(Source(s), _en);
}

TEST_F(LocalizationSpriteTest, ADisabledPictureKeepsItsSpriteUntilEnabledAgain) {
  Boot();
  LocalizationSprite* s = Picture();
  s->SetEnabled(false);
  ChangeLanguage(ELanguage::EN);
  EXPECT_EQ(Source(s), _cn);
  EXPECT_EQ(s->CurLanguage(), ELanguage::CN);
  s->SetEnabled(true);
  // Enabling alone catches up with the missed change: no frame runs and no event is sent between
  // the two lines.
  EXPECT_EQ(Source(s), _en);
  ChangeLanguage(ELanguage::CN);
  EXPECT_EQ(Source(s), _cn) << "subscribed again once enabled";
}

TEST_F(LocalizationSpriteTest, APictureWithoutImageSaysSoAndStillFollows) {
  Boot();
  AppSetting::isLog = true;
  // The capture opens before the component exists, so the warning is caught whether adding or
  // starting it writes the line.
  Log::Capture capture;
  auto* s = GameObject::Create("Bare")->AddComponent<LocalizationSprite>();
  s->cnSprite = _cn;
  Frames(1);
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "'Bare'"));
  ChangeLanguage(ELanguage::EN);
  EXPECT_EQ(s->CurLanguage(), ELanguage::EN);
  EXPECT_EQ(s->ImageComponent(), nullptr);
}

}  // namespace
}  // namespace configtest
