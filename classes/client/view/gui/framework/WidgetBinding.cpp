/*
 * Matches the names a layout hands over against the names the code binds, for members in Bind and
 * for single names in Is. One process-wide reader, installed through SetTableReader, can listen
 * in: while it is set, both functions tell it the names they were asked about.
 */
#include "classes/client/view/gui/framework/WidgetBinding.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/framework/BindingTableReader.h"
#include "sg2d/cocoa/SGString.h"

#include <cstring>
#include <utility>

namespace WidgetBinding
{
namespace
{
TTableReader& TableReader()
{
    static TTableReader reader;
    return reader;
}
} // namespace

void SetTableReader(TTableReader reader)
{
    TableReader() = std::move(reader);
}

bool Bind(sg2d::SGString* pName, sg2d::SGNode* pNode, std::initializer_list<TMember> members)
{
    // The reader gets the whole table before the null check and the match, so a null pName still
    // reports the full list.
    if (TableReader())
        for (const TMember& member : members)
            TableReader()(member.szName);
    if (pName == nullptr)
        return false;
    for (const TMember& member : members)
    {
        if (std::strcmp(member.szName, pName->getCString()) != 0)
            continue;
        if (!member.slot(pNode))
            WarnNotOfClass(member.szName);
        return true;
    }
    return false;
}

void WarnNotOfClass(const char* szMember)
{
    g_pLogFunc("WARN", "WidgetBinding::Bind(): member \"%s\" is not of its class: left out", szMember);
}

bool Is(sg2d::SGString* pName, const char* szName)
{
    if (TableReader())
        TableReader()(szName);
    return pName != nullptr && std::strcmp(pName->getCString(), szName) == 0;
}
} // namespace WidgetBinding
