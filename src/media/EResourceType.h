#pragma once
// What a table-row pool key stands for. The value is part of the key (tableID + type * 10000000),
// so a sound and an effect with the same row id never share a pool list.

enum class EResourceType : int {
  Audio = 1,
  Effect = 2,
};
