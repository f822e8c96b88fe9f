#pragma once

#include "BrevCore/threadutils/Mutex.h"

#include <vector>

namespace BrevCoreLib
{
// A list shared between threads, with the mutex that guards it.
template <typename T> struct TShared
{
    std::vector<T> items;
    KeloMobile::ThreadUtils::Mutex mutex;
};
} // namespace BrevCoreLib
