#pragma once

#include "KeloFramework/classes/core/CDataSnapshot.h"

#include <map>

// Integer maps stored as arrays of [key, value] pairs in key order; malformed pairs are skipped on reading.
namespace RecordPairs
{
void SaveIntPairs(CDataSnapshot::CObjectItemHandler& handler, const char* szName, const std::map<int, int>& values);
void LoadIntPairs(const CDataSnapshot::CObjectItemHandler& handler, const char* szName, std::map<int, int>& values);
} // namespace RecordPairs
