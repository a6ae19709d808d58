#pragma once
// A number drawn with digit sprites: one image per digit and per decimal point, and the unit
// sign after them when the display has a unit, laid out by the horizontal layout of its root
// node (its first child unless the template names one). It draws again only when the number
// changes.
//
//   pool->Init(true);
//   pool->SetNumber(12.5f);  // 1 2 . 5 and the unit sign

#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/render/Sprite.h"
#include "platform/ui/NodeRef.h"

namespace platform {
class Image;
}

class UI_NumberImage : public platform::Copyable<UI_NumberImage> {
public:
  UI_NumberImage() = default;
  // A copy shows nothing until its first SetNumber; its root follows the copied tree.
  UI_NumberImage(const UI_NumberImage& o);

  // Whether the unit sign follows the number; the root becomes the first child when unset.
  void Init(bool isUnit);
  // Shows `number` as plain decimal text in digit images (whole numbers have no point); the
  // same number as last time does nothing. Characters other than digits and "." are skipped.
  void SetNumber(float number);

  // Template side: the digit sprites 0..9, the decimal point and the unit sign.
  void SetSprites(std::vector<std::shared_ptr<platform::Sprite>> sprites) { _sprites = std::move(sprites); }
  void SetPointSprite(std::shared_ptr<platform::Sprite> sprite) { _pointSprite = std::move(sprite); }
  void SetMonetarySprite(std::shared_ptr<platform::Sprite> sprite) { _monetarySprite = std::move(sprite); }
  // The node the digits go under (a node path, resolved when the component wakes).
  void SetRootRef(platform::NodeRef ref) { _rootRef = std::move(ref); }
  void SetRoot(platform::GameObject* root) { _root = root; }
  platform::GameObject* Root() const { return _root.Get(); }
  // The digit images now shown, in order.
  std::vector<platform::Image*> Images() const;
  float CurNumber() const { return _curNumber; }

  void Awake() override;
  void RemapReferences(const platform::CloneMap& map) override;

private:
  void AddImage(const std::shared_ptr<platform::Sprite>& sprite);

  std::vector<std::shared_ptr<platform::Sprite>> _sprites;
  std::shared_ptr<platform::Sprite> _pointSprite;
  std::shared_ptr<platform::Sprite> _monetarySprite;
  bool _isUnit = false;
  std::vector<platform::Weak<platform::Image>> _images;
  float _curNumber = 100000000;  // no real amount, so the first number always draws
  platform::Weak<platform::GameObject> _root;
  platform::NodeRef _rootRef;
};
