#pragma once
// The base of list rows (and of a few self-contained pieces built like rows): Init once when the
// row is made, Refresh with its data and position every time the list is shown. Row data comes
// as std::any; a row reads it with DataAs and falls back to its empty look when the type is not
// the one it expects.
//
//   class UI_Obj_Task : public platform::Copyable<UI_Obj_Task, UI_BaseItem> {
//     void Init() override { if (_isInit) return; _isInit = true; _title = ...; }
//     void Refresh(const std::any& data, int index) override {
//       if (auto* task = DataAs<TableDailyTaskData>(data)) _title->SetText(task->name);
//     }
//   };

#include <any>

#include "platform/Component.h"

class UI_BaseItem : public platform::Copyable<UI_BaseItem> {
public:
  // Finds the row's nodes and wires its handlers; rows set _isInit so it runs once.
  virtual void Init() {}
  // Shows `data`, the row at `dataIndex` of its list.
  virtual void Refresh(const std::any& /*data*/, int /*dataIndex*/) {}

protected:
  // The data as a T, or null when it holds something else (or nothing).
  template <class T>
  static const T* DataAs(const std::any& data) {
    return std::any_cast<T>(&data);
  }

  bool _isInit = false;
};
