/*
 * Stores the note's text under the "text" key, which saving and loading must both use.
 */
#include "platform/linux/CStartupNote.h"

bool CStartupNote::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    return handler.SaveProperty("text", m_strText.c_str());
}

bool CStartupNote::LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler)
{
    return handler.LoadProperty("text", m_strText, "");
}
