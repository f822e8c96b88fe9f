#pragma once

#include "classes/client/view/gui/framework/registry/CLayoutClassTable.h"

#include <string>
#include <vector>

// The layout classes of the engine demo's own screens, as data: the demo registers them at its start, and the
// demo's layout compiler learns them from the same rows.
class CDemoLayoutClasses
{
public:
    // The rows, each screen's own layout taken from the folder given (the demo's compiled layouts).
    static std::vector<TLayoutClassRow> Rows(const std::string& strLayoutDir);
    // Adds the rows to the layout class table's executable rows.
    static void Register(const std::string& strLayoutDir);
};
