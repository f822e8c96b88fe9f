#pragma once

#include "classes/common/data/CGameObjectDef.h"

// The supporters' anger model of one league type ("MembersLost.json"): the anger capacity, and the loss
// percentage's base, maximum and step. Kept in its own list by the content manager, not by ID.
class CMembersLostDef : public CGameObjectDef
{
public:
    bool Load(const cJSON* pJson) override;
    cJSON* Save() const override;

    int32_t GetType() const { return m_nType; }
    int32_t GetSize() const { return m_nSize; }
    int32_t GetBase() const { return m_nBase; }
    int32_t GetMax() const { return m_nMax; }
    int32_t GetStep() const { return m_nStep; }

private:
    int32_t m_nType = -1;
    int32_t m_nSize = -1;
    int32_t m_nBase = -1;
    int32_t m_nMax = -1;
    int32_t m_nStep = -1;
};
