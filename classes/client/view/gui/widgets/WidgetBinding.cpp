/*
 * Matches names from a layout against a table of members and hands the node to the slot of the
 * first match.
 */
#include "classes/client/view/gui/widgets/WidgetBinding.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "sg2d/cocoa/SGString.h"

#include <cstring>

namespace WidgetBinding
{
bool Bind(sg2d::SGString* pName, sg2d::SGNode* pNode, std::initializer_list<TMember> members)
{
    if (pName == nullptr)
        return false;
    for (const TMember& member : members)
    {
        if (std::strcmp(member.szName, pName->getCString()) != 0)
            continue;
        // A node the slot refuses is only logged; the result is still true, because the name
        // itself was recognised.
        if (!member.slot(pNode))
            g_pLogFunc("WARN", "WidgetBinding::Bind(): member \"%s\" is not of its class: left out", member.szName);
        return true;
    }
    return false;
}

bool Is(sg2d::SGString* pName, const char* szName)
{
    return pName != nullptr && std::strcmp(pName->getCString(), szName) == 0;
}
} // namespace WidgetBinding
