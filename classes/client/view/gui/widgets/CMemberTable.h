#pragma once

#include "classes/client/view/gui/widgets/WidgetBinding.h"

#include <functional>
#include <initializer_list>
#include <vector>

namespace sg2d
{
class SGNode;
class SGString;
} // namespace sg2d

// A class's binding table held as its one list of members: the layout reader binds them into the class's fields
// through it, and the class (or a test) finds a bound member by its name through the same list.
class CMemberTable
{
public:
    struct TEntry
    {
        const char* szName;
        WidgetBinding::TSlot slot;
        std::function<sg2d::SGNode*()> read;
    };

    template <class T> static TEntry Member(const char* szName, T*& pField)
    {
        return {szName, WidgetBinding::Slot(pField), [&pField]() -> sg2d::SGNode* { return pField; }};
    }

    CMemberTable(std::initializer_list<TEntry> entries);

    // Claims a member of the table into its field, as WidgetBinding::Bind does; false for other names.
    bool Bind(sg2d::SGString* pName, sg2d::SGNode* pNode) const;
    // The node bound to the named member, or null.
    sg2d::SGNode* Find(const char* szName) const;

private:
    std::vector<TEntry> m_entries;
};
