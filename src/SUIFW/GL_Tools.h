#pragma once
// List rows built from a row template under a content node. Rows are made only when the list
// grows and are never destroyed: surplus rows are deactivated and reused, in child order, by the
// next refresh.
//
//   std::vector<std::any> rows(tasks.begin(), tasks.end());
//   auto items = GL_Tools::RefreshItem<UI_Obj_Task>(rows, content, rowTemplate, nullptr);

#include <any>
#include <vector>

#include "SUIFW/UI_BaseItem.h"
#include "platform/GameObject.h"

struct GL_Tools {
  // Makes `content` show one active row per item of `data` (an empty list hides every row):
  // instantiates `item` while rows are missing (Init runs on each new row), deactivates the
  // rows past the data, and refreshes row i with data[i]. `outList`, when given, is emptied and
  // gets the row objects that carry a UI_BaseItem, in data order.
  static void RefreshItem(const std::vector<std::any>& data, platform::GameObject* content,
                          const platform::GameObject* item, std::vector<platform::GameObject*>* outList);

  // The same refresh; returns the rows' components of type T (rows without one are left out).
  template <class T>
  static std::vector<T*> RefreshItem(const std::vector<std::any>& data, platform::GameObject* content,
                                     const platform::GameObject* item, std::vector<platform::GameObject*>* outList) {
    std::vector<T*> out;
    for (UI_BaseItem* row : Refresh(data, content, item, outList))
      if (T* t = dynamic_cast<T*>(row)) out.push_back(t);
    return out;
  }

private:
  static std::vector<UI_BaseItem*> Refresh(const std::vector<std::any>& data, platform::GameObject* content,
                                           const platform::GameObject* item,
                                           std::vector<platform::GameObject*>* outList);
};
