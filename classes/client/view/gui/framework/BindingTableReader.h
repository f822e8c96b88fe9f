#pragma once

#include <functional>

// Reads the binding tables of the layout-bound classes: while a reader is set, every name of a member table handed
// to WidgetBinding::Bind and every name compared by WidgetBinding::Is passes through it. A check of the tables
// against the layout class table asks a class for a name it does not bind and collects what comes.
namespace WidgetBinding
{
using TTableReader = std::function<void(const char* szName)>;

// An empty reader stops the reading.
void SetTableReader(TTableReader reader);
} // namespace WidgetBinding
