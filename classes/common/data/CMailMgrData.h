#pragma once

#include "classes/common/data/CGameObjectData.h"

// The mail manager record, "mailMgr" of the main record. For now it keeps only its record identity and the
// save-wanted flag; its mail state joins it with the mail records.
class CMailMgrData : public CGameObjectData
{
public:
    CMailMgrData() = default;

    bool IsSaveWanted() const { return m_bSaveWanted; }
    void SetSaveWanted(bool bWanted) { m_bSaveWanted = bWanted; }

private:
    bool m_bSaveWanted = false;
};
