#pragma once

#include "classes/client/view/gui/framework/WidgetBinding.h"

#include <cstring>
#include <functional>
#include <initializer_list>
#include <vector>

namespace sg2d
{
class SGNode;
class SGString;
} // namespace sg2d

// A class's binding table held once for the class: the layout reader binds the listed members into an object's
// fields through it, and the class (or a test) finds an object's bound member by its name through the same list.
//
//     const CMemberTable<CQuestSlot>& CQuestSlot::Members()
//     {
//         static const CMemberTable<CQuestSlot> table{{"titleText_v2", &CQuestSlot::m_pTitle}, ...};
//         return table;
//     }
template <class TOwner> class CMemberTable
{
public:
    struct TEntry
    {
        template <class T>
        TEntry(const char* szMember, T* TOwner::*pField)
            : szName(szMember), store(
                                    [pField](TOwner& owner, sg2d::SGNode* pNode)
                                    {
                                        owner.*pField = dynamic_cast<T*>(pNode);
                                        return owner.*pField != nullptr || pNode == nullptr;
                                    }),
              read([pField](const TOwner& owner) -> sg2d::SGNode* { return owner.*pField; })
        {
        }

        const char* szName;
        std::function<bool(TOwner&, sg2d::SGNode*)> store;
        std::function<sg2d::SGNode*(const TOwner&)> read;
    };

    CMemberTable(std::initializer_list<TEntry> entries) : m_entries(entries) {}

    // Claims a member of the table into the owner's field, as WidgetBinding::Bind does; false for other names.
    bool Bind(TOwner& owner, sg2d::SGString* pName, sg2d::SGNode* pNode) const
    {
        const TEntry* pClaimed = nullptr;
        for (const TEntry& entry : m_entries)
            if (WidgetBinding::Is(pName, entry.szName) && pClaimed == nullptr)
                pClaimed = &entry;
        if (pClaimed != nullptr && !pClaimed->store(owner, pNode))
            WidgetBinding::WarnNotOfClass(pClaimed->szName);
        return pClaimed != nullptr;
    }

    // The node bound to the owner's named member, or null.
    sg2d::SGNode* Find(const TOwner& owner, const char* szName) const
    {
        for (const TEntry& entry : m_entries)
            if (szName != nullptr && std::strcmp(entry.szName, szName) == 0)
                return entry.read(owner);
        return nullptr;
    }

private:
    std::vector<TEntry> m_entries;
};
