/*
 * Checks how UI_NumberImage turns a number into a row of glyph images. The fixture builds a widget
 * with one child, "Digits", that lays its children out in a row, and hands over sprites whose
 * names tell what they draw. Each test calls Init first and SetNumber after it, then reads the row
 * back through Shown as a list of sprite names.
 */
#include "SUIFW/UI_NumberImage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/render/Texture.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiFixture.h"

using namespace platform;

namespace iqtest {
namespace {

std::shared_ptr<Sprite> Glyph(const std::string& name, int width) {
  // Four bytes a pixel: a digit 20 wide takes 20 * 30 * 4 = 2400 bytes, all 255.
  std::vector<uint8_t> px(static_cast<size_t>(width) * 30 * 4, 255);
  return Sprite::Whole(Texture::FromRgba(width, 30, px.data()), name);
}

class UI_NumberImageTest : public UiFixture {
protected:
  void SetUp() override {
    UiFixture::SetUp();
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* widget = MakeNode("Pool", canvas, {400, 60});
    root = MakeNode("Digits", widget, {400, 60});
    auto* row = root->AddComponent<HorizontalLayoutGroup>();
    row->SetChildForceExpandWidth(false);
    row->SetSpacing(2);
    number = widget->AddComponent<UI_NumberImage>();
    std::vector<std::shared_ptr<Sprite>> digits;
    // The position in the list is the digit it stands for, so the order must stay 0 to 9.
    for (int d = 0; d < 10; ++d) digits.push_back(Glyph(std::to_string(d), 20));
    number->SetSprites(digits);
    number->SetPointSprite(Glyph("point", 8));
    number->SetMonetarySprite(Glyph("yuan", 24));
  }
  // The sprite names of the shown digit images, in order.
  std::vector<std::string> Shown() const {
    std::vector<std::string> out;
    // An image without a sprite is listed as "-", so it fails the comparison instead of
    // dereferencing null.
    for (Image* img : number->Images()) out.push_back(img->GetSprite() ? img->GetSprite()->Name() : "-");
    return out;
  }

  GameObject* root = nullptr;
  UI_NumberImage* number = nullptr;
};

using Names = std::vector<std::string>;

TEST_F(UI_NumberImageTest, TwelveAndAHalfWithItsUnitDrawsDigitsPointAndSignInARow) {
  number->Init(true);
  EXPECT_EQ(number->Root(), root);  // the first child
  number->SetNumber(12.5f);
  EXPECT_EQ(Shown(), (Names{"1", "2", "point", "5", "yuan"}));
  std::vector<Image*> images = number->Images();
  for (Image* img : images) {
    EXPECT_EQ(img->GetGameObject()->Parent(), root);
    EXPECT_EQ(img->GetGameObject()->Rect().LocalScale(), (Vec3{1.5f, 1.5f, 0}));
    EXPECT_EQ(img->GetGameObject()->Rect().SizeDelta(), img->GetSprite()->NativeSize());
  }
  // Laid out at once, left to right.
  for (size_t i = 1; i < images.size(); ++i)
    EXPECT_GT(images[i]->Rect().AnchoredPosition().x, images[i - 1]->Rect().AnchoredPosition().x);

  number->SetNumber(12.5f);
  EXPECT_EQ(number->Images(), images);  // the same number draws nothing again
}

TEST_F(UI_NumberImageTest, ANewNumberReplacesTheImages) {
  number->Init(false);
  number->SetNumber(12.5f);
  std::vector<Image*> old = number->Images();
  number->SetNumber(30);
  EXPECT_EQ(Shown(), (Names{"3", "0"}));  // a whole number has no point, no unit here
  // The old images are still readable here because they are only marked. They go in the next
  // frame, so after Frames(1) the pointers in `old` must not be used.
  for (Image* img : old) EXPECT_TRUE(img->GetGameObject()->IsDestroyRequested());
  Frames(1);
  EXPECT_EQ(root->ChildCount(), 2u);
}

TEST_F(UI_NumberImageTest, CharactersOtherThanDigitsAndThePointAreSkipped) {
  struct Case {
    float number;
    Names shown;
  };
  // The minus sign has no glyph, so -7 shows as 7. 100000 must come out as six digits, not in
  // exponent form.
  const Case cases[] = {
      {-7, {"7"}},
      {0.25f, {"0", "point", "2", "5"}},
      {100000, {"1", "0", "0", "0", "0", "0"}},
  };
  number->Init(false);
  for (const Case& c : cases) {
    number->SetNumber(c.number);
    EXPECT_EQ(Shown(), c.shown) << c.number;
  }
}

}  // namespace
}  // namespace iqtest
