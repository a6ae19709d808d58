/*
 * Turns a float into decimal text and builds one image object per drawn character under a root
 * node. The root comes from a template reference resolved in Awake, from SetRoot, or from the
 * first child in Init. Each new number discards the old images and builds the row afresh.
 */
#include "SUIFW/UI_NumberImage.h"

#include <charconv>
#include <string_view>

#include "SUIFW/HostHelper.h"
#include "platform/GameObject.h"
#include "platform/base/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutController.h"

using platform::GameObject;
using platform::Image;

// The shown images and the last number are left out, so a copy never destroys the original's
// digits and its first number draws.
UI_NumberImage::UI_NumberImage(const UI_NumberImage& o)
    : platform::Copyable<UI_NumberImage>(o),
      _sprites(o._sprites),
      _pointSprite(o._pointSprite),
      _monetarySprite(o._monetarySprite),
      _isUnit(o._isUnit),
      _root(o._root),
      _rootRef(o._rootRef) {}

void UI_NumberImage::Awake() {
  if (_rootRef.Empty()) return;
  _root = _rootRef.Resolve(GetGameObject(), "UI_NumberImage");
  _rootRef = {};
}

// A clone taken before Awake still holds the unresolved reference, one taken after it the node
// itself, so both are remapped.
void UI_NumberImage::RemapReferences(const platform::CloneMap& map) {
  if (GameObject* r = _root.Get()) _root = map.Map(r);
  _rootRef.Remap(map);
}

void UI_NumberImage::Init(bool isUnit) {
  _isUnit = isUnit;
  if (!_root && GetGameObject()) _root = GetGameObject()->Child(0);
}

std::vector<Image*> UI_NumberImage::Images() const {
  std::vector<Image*> out;
  for (auto& img : _images)
    if (Image* i = img.Get(); i && !i->IsDestroyRequested()) out.push_back(i);
  return out;
}

void UI_NumberImage::SetNumber(float number) {
  if (number == _curNumber) return;
  if (!_root) platform::Log::Warning("*****UI_NumberImage.SetNumber: no root node (Init first, or give it a child)");
  for (auto& img : _images)
    if (Image* i = img.Get()) GameObject::Destroy(i->GetGameObject());
  _images.clear();
  _curNumber = number;

  // The shortest plain decimal that reads back as the same float: 12.5 -> "12.5", 3 -> "3".
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::fixed);
  const std::string_view text(buffer, ec == std::errc() ? static_cast<size_t>(end - buffer) : 0);
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      const size_t digit = static_cast<size_t>(c - '0');
      // '7' - '0' is 7 and picks _sprites[7]; past the end of a short list the image is added
      // without a sprite.
      AddImage(digit < _sprites.size() ? _sprites[digit] : nullptr);
    } else if (c == '.') {
      AddImage(_pointSprite);
    }
  }
  if (_isUnit) AddImage(_monetarySprite);
  if (GameObject* root = _root.Get()) platform::LayoutController::RebuildNow(root);
}

void UI_NumberImage::AddImage(const std::shared_ptr<platform::Sprite>& sprite) {
  GameObject* root = _root.Get();
  if (!root) return;
  GameObject* obj = GameObject::Create("NumberImage", root);
  auto* img = obj->AddComponent<Image>();
  img->SetSprite(sprite);
  SUIFW::HostHelper::AddChildNodeToParentNode(root, obj);
  obj->Rect().SetLocalRotation(0);
  // Takes the size from the sprite, so the sprite must be set first.
  img->SetNativeSize();
  obj->Rect().SetLocalScale({1.5f, 1.5f, 0});
  _images.emplace_back(img);
}
