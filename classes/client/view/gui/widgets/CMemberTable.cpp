/*
 * Keeps a list of named entries through which a node is bound to its member or read back by name.
 */
#include "classes/client/view/gui/widgets/CMemberTable.h"

#include "sg2d/cocoa/SGString.h"

#include <cstring>

CMemberTable::CMemberTable(std::initializer_list<TEntry> entries) : m_entries(entries)
{
}

bool CMemberTable::Bind(sg2d::SGString* pName, sg2d::SGNode* pNode) const
{
    bool bBound = false;
    // Bind stands left of the ||, so each entry is tried even after one has matched.
    for (const TEntry& entry : m_entries)
        bBound = WidgetBinding::Bind(pName, pNode, {{entry.szName, entry.slot}}) || bBound;
    return bBound;
}

sg2d::SGNode* CMemberTable::Find(const char* szName) const
{
    for (const TEntry& entry : m_entries)
        if (szName != nullptr && std::strcmp(entry.szName, szName) == 0)
            return entry.read();
    return nullptr;
}
