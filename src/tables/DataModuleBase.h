#pragma once
// The base of every table record. It has no fields; it marks a type as a table row.

struct DataModuleBase {};
