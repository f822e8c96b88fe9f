/*
 * Keeps two lists of layout class rows, one converted once from the generated constant array and
 * one filled at run time by AddExecutableRows, and answers lookups over both. The generated rows
 * come first in each search, so a name they hold wins. FeedClassTable copies both lists into the
 * shared SGBClassTable as they stand at that moment, so rows added later reach it only through
 * another call.
 */
#include "classes/client/view/gui/framework/registry/CLayoutClassTable.h"

#include "classes/client/view/gui/framework/registry/LayoutClassData.h"

#include <string>

namespace
{
std::vector<TLayoutClassRow> RowsFromData()
{
    std::vector<TLayoutClassRow> rows;
    rows.reserve(kLayoutClassDataCount);
    for (std::size_t i = 0; i < kLayoutClassDataCount; ++i)
    {
        const TLayoutClassData& data = kLayoutClassData[i];
        TLayoutClassRow& row = rows.emplace_back();
        row.strName = data.szName;
        row.strClass = data.szClass;
        row.strNodeName = data.szNodeName;
        row.strBase = data.szBase;
        row.strLayout = data.szLayout;
        for (std::size_t j = 0; j < data.nMembers; ++j)
            row.members.push_back({data.pMembers[j].szName, data.pMembers[j].szClass, data.pMembers[j].bOptional});
        for (std::size_t j = 0; j < data.nCallbacks; ++j)
        {
            row.callbacks.emplace_back(data.pCallbacks[j].szName);
            if (data.pCallbacks[j].bOptional)
                row.optionalCallbacks.emplace_back(data.pCallbacks[j].szName);
        }
        for (std::size_t j = 0; j < data.nProperties; ++j)
            row.properties.push_back({data.pProperties[j].szName, data.pProperties[j].nType});
        row.timelines.assign(data.pTimelines, data.pTimelines + data.nTimelines);
    }
    return rows;
}
} // namespace

const std::vector<TLayoutClassRow>& CLayoutClassTable::Rows()
{
    static const std::vector<TLayoutClassRow> rows = RowsFromData();
    return rows;
}

std::vector<TLayoutClassRow>& CLayoutClassTable::ExecutableRowList()
{
    static std::vector<TLayoutClassRow> rows;
    return rows;
}

const std::vector<TLayoutClassRow>& CLayoutClassTable::ExecutableRows()
{
    return ExecutableRowList();
}

void CLayoutClassTable::AddExecutableRows(const std::vector<TLayoutClassRow>& rows)
{
    // Find sees the rows pushed earlier in this loop, so a name repeated within one call is also
    // added once. Growing the list can move its rows: a pointer that Find or LayoutOf gave into it
    // must not be kept across this call.
    for (const TLayoutClassRow& row : rows)
        if (Find(row.strName) == nullptr)
            ExecutableRowList().push_back(row);
}

const TLayoutClassRow* CLayoutClassTable::Find(const std::string& strName)
{
    for (const std::vector<TLayoutClassRow>* pRows : {&Rows(), &ExecutableRows()})
        for (const TLayoutClassRow& row : *pRows)
            if (row.strName == strName)
                return &row;
    return nullptr;
}

// Null stands both for an unknown name and for a row with an empty layout. The text belongs to the
// row.
const char* CLayoutClassTable::LayoutOf(const std::string& strName)
{
    const TLayoutClassRow* pRow = Find(strName);
    return pRow != nullptr && !pRow->strLayout.empty() ? pRow->strLayout.c_str() : nullptr;
}

void CLayoutClassTable::FeedClassTable()
{
    sg2d::extension::SGBClassTable& table = sg2d::extension::SGBClassTable::shared();
    for (const std::vector<TLayoutClassRow>* pRows : {&Rows(), &ExecutableRows()})
        for (const TLayoutClassRow& row : *pRows)
        {
            if (row.strClass.empty())
                continue;
            const sg2d::extension::SGBClassInfo* pKnown = table.findClass(row.strName);
            // A class the table already knows keeps its base and its loader flag, and the row's
            // properties and members are appended to its own. The layout, callbacks and timelines
            // are replaced by the row's, even when those are empty.
            sg2d::extension::SGBClassInfo info = pKnown ? *pKnown : sg2d::extension::SGBClassInfo{};
            info.strName = row.strName;
            if (!pKnown)
                info.strBase = row.strBase;
            info.properties.insert(info.properties.end(), row.properties.begin(), row.properties.end());
            info.bGameLoader = pKnown == nullptr || pKnown->bGameLoader;
            info.strLayout = row.strLayout;
            for (const TLayoutMember& member : row.members)
                info.members.push_back({member.strName, member.strClass, member.bOptional});
            info.callbacks = row.callbacks;
            info.optionalCallbacks = row.optionalCallbacks;
            info.timelines = row.timelines;
            table.addClass(info);
        }
}
