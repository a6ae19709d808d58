/*
 * Keeps a shared list of weak references to the enabled layout controllers and applies them in
 * sorted order. ApplyAll and RebuildNow both go through Run, which takes a sorted snapshot, then
 * applies each entry and resolves its subtree before the next, so a deeper controller reads
 * rectangles its ancestors have already settled.
 */
#include "platform/ui/LayoutController.h"

#include <algorithm>
#include <vector>

#include "platform/GameObject.h"
#include "platform/ui/UILayout.h"

namespace platform {

namespace {
// The list is never deleted, so a controller disabled during program exit can still reach it.
std::vector<Weak<LayoutController>>& Live() {
  static auto* live = new std::vector<Weak<LayoutController>>();
  return *live;
}

bool IsInside(const GameObject* node, const GameObject* root) {
  for (const GameObject* g = node; g; g = g->Parent())
    if (g == root) return true;
  return false;
}

int Depth(const GameObject* g) {
  int d = 0;
  for (const GameObject* p = g->Parent(); p; p = p->Parent()) ++d;
  return d;
}
}  // namespace

void LayoutController::OnEnable() {
  for (auto& w : Live())
    if (w.Get() == this) return;
  Live().emplace_back(this);
}

void LayoutController::OnDisable() {
  std::erase_if(Live(), [this](const Weak<LayoutController>& w) { return !w.Get() || w.Get() == this; });
}

void LayoutController::ApplyAll() { Run(nullptr); }

void LayoutController::RebuildNow(GameObject* root) {
  if (!root) return;
  UILayout::ResolveSubtree(root);
  Run(root);
}

void LayoutController::Run(const GameObject* within) {
  auto& live = Live();
  // Dead references must go first: the loop below uses what Get returns without a null check.
  std::erase_if(live, [](const Weak<LayoutController>& w) { return !w.Get(); });
  if (live.empty()) return;
  struct Entry {
    int depth;
    int stage;
    size_t order;
    Weak<LayoutController> controller;
  };
  std::vector<Entry> run;
  run.reserve(live.size());
  for (size_t i = 0; i < live.size(); ++i) {
    LayoutController* c = live[i].Get();
    if (c->IsDestroyRequested() || !c->IsActiveAndEnabled()) continue;
    if (within && !IsInside(c->GetGameObject(), within)) continue;
    run.push_back({Depth(c->GetGameObject()), c->Stage(), i, live[i]});
  }
  // std::sort is not stable, so the list index settles ties.
  std::sort(run.begin(), run.end(), [](const Entry& a, const Entry& b) {
    if (a.depth != b.depth) return a.depth < b.depth;
    if (a.stage != b.stage) return a.stage < b.stage;
    return a.order < b.order;
  });
  // ApplyLayout may disable or destroy later controllers, so each is looked up again.
  for (Entry& e : run) {
    LayoutController* c = e.controller.Get();
    if (!c || !c->IsActiveAndEnabled()) continue;
    c->ApplyLayout();
    UILayout::ResolveSubtree(c->GetGameObject());
  }
}

}  // namespace platform
