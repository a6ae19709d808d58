#pragma once
// Rows of a data table keyed by id, kept in the order the table file lists them: screens that
// show "all rows" show them as the designers wrote them, and lookups by id stay O(1).
// Json.h reads it from a JSON object whose member names are the row keys.

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {

template <class Key, class Row>
class OrderedTable {
public:
  using iterator = typename std::vector<Row>::const_iterator;

  // Adds a row at the end; returns false (and keeps the first row) when `key` is already present.
  bool Add(Key key, Row row) {
    auto [it, added] = _index.try_emplace(key, _rows.size());
    if (!added) return false;
    _keys.push_back(std::move(key));
    _rows.push_back(std::move(row));
    return true;
  }
  // The row with `key`, or nullptr.
  const Row* Find(const Key& key) const {
    auto it = _index.find(key);
    return it == _index.end() ? nullptr : &_rows[it->second];
  }
  // True when a row has `key`.
  bool Contains(const Key& key) const { return _index.count(key) != 0; }

  // The number of rows.
  size_t size() const { return _rows.size(); }
  bool empty() const { return _rows.empty(); }
  // Rows and their keys by position, in text order.
  const Row& RowAt(size_t index) const { return _rows[index]; }
  const Key& KeyAt(size_t index) const { return _keys[index]; }
  const std::vector<Row>& Rows() const { return _rows; }
  const std::vector<Key>& Keys() const { return _keys; }
  // Iterates the rows in text order.
  iterator begin() const { return _rows.begin(); }
  iterator end() const { return _rows.end(); }

  // Removes every row.
  void Clear() {
    _keys.clear();
    _rows.clear();
    _index.clear();
  }

private:
  std::vector<Key> _keys;
  std::vector<Row> _rows;
  std::unordered_map<Key, size_t> _index;
};

}  // namespace platform
