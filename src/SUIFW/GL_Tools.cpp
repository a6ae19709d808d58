/*
 * Fits the children of a content node to a data list. The public overloads both go through the
 * private Refresh, which creates missing rows, hides surplus ones and then fills the visible rows
 * by index.
 */
#include "SUIFW/GL_Tools.h"

#include <algorithm>

#include "platform/base/Log.h"

using platform::GameObject;

void GL_Tools::RefreshItem(const std::vector<std::any>& data, GameObject* content, const GameObject* item,
                           std::vector<GameObject*>* outList) {
  Refresh(data, content, item, outList);
}

std::vector<UI_BaseItem*> GL_Tools::Refresh(const std::vector<std::any>& data, GameObject* content,
                                            const GameObject* item, std::vector<GameObject*>* outList) {
  std::vector<UI_BaseItem*> rows;
  if (outList) outList->clear();
  if (!content) {
    platform::Log::Warning("*****GL_Tools.RefreshItem: no content node; nothing shown");
    return rows;
  }
  // Without a template the loop below never runs, so 5 items over 3 children show 3 rows and items
  // 3 and 4 are left out.
  if (!item && content->ChildCount() < data.size()) {
    platform::Log::Warning("*****GL_Tools.RefreshItem: no row template; only the existing rows are used");
  }
  while (item && content->ChildCount() < data.size()) {
    GameObject* row = GameObject::Instantiate(*item, content);
    row->Rect().SetLocalScale({1, 1, 1});
    row->SetActive(true);
    // Init runs only for rows created here; children that were already under the content node get
    // Refresh alone.
    if (auto* component = row->GetComponent<UI_BaseItem>()) component->Init();
  }
  for (size_t i = data.size(); i < content->ChildCount(); ++i) content->Child(i)->SetActive(false);
  const size_t shown = std::min(data.size(), content->ChildCount());
  for (size_t i = 0; i < shown; ++i) {
    GameObject* row = content->Child(i);
    row->SetActive(true);
    // A row without a UI_BaseItem is still shown but enters neither list, so a position in the
    // results can differ from the data index.
    if (auto* component = row->GetComponent<UI_BaseItem>()) {
      component->Refresh(data[i], static_cast<int>(i));
      if (outList) outList->push_back(row);
      rows.push_back(component);
    }
  }
  return rows;
}
