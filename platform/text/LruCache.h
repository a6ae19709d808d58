#pragma once
// A least-recently-used cache with string keys, bounded both by entry count and by a cost the
// caller gives each value (bytes, for bitmaps).

#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>
#include <utility>

namespace platform {

template <class V>
class LruCache {
public:
  LruCache(size_t maxEntries, size_t maxCost) : _maxEntries(maxEntries), _maxCost(maxCost) {}

  // The value stored under `key` (now the most recent), or null.
  const V* Find(const std::string& key) {
    auto it = _index.find(key);
    if (it == _index.end()) return nullptr;
    _order.splice(_order.begin(), _order, it->second);
    return &it->second->value;
  }

  // Stores `value` under `key` as the most recent entry, then drops the oldest entries until both
  // bounds hold again (a single value above the cost bound is not kept).
  void Insert(const std::string& key, V value, size_t cost) {
    Erase(key);
    _order.push_front(Entry{key, std::move(value), cost});
    _index.emplace(key, _order.begin());
    _cost += cost;
    while (!_order.empty() && (_order.size() > _maxEntries || _cost > _maxCost)) Erase(_order.back().key);
  }

  // Changes both bounds and drops entries to meet them.
  void SetLimits(size_t maxEntries, size_t maxCost) {
    _maxEntries = maxEntries;
    _maxCost = maxCost;
    while (!_order.empty() && (_order.size() > _maxEntries || _cost > _maxCost)) Erase(_order.back().key);
  }

  // Drops every entry.
  void Clear() {
    _order.clear();
    _index.clear();
    _cost = 0;
  }
  // Number of entries, and the sum of their costs.
  size_t Size() const { return _order.size(); }
  size_t Cost() const { return _cost; }

private:
  struct Entry {
    std::string key;
    V value;
    size_t cost = 0;
  };

  void Erase(const std::string& key) {
    auto it = _index.find(key);
    if (it == _index.end()) return;
    _cost -= it->second->cost;
    auto node = it->second;
    _index.erase(it);
    _order.erase(node);
  }

  size_t _maxEntries;
  size_t _maxCost;
  size_t _cost = 0;
  std::list<Entry> _order;  // most recent first
  std::unordered_map<std::string, typename std::list<Entry>::iterator> _index;
};

}  // namespace platform
