#pragma once

#include "classes/common/data/CGameObjectDef.h"

namespace sg2d
{
class SGNode;
}

// An achievement or trophy ("Achiev.json"). It counts nothing itself: it is earned when the quest record of
// its quest ("qId") completes. Trophies (type 0) show a plain graphic; achievements compose a base of their
// rank, their graphic and, for categories 22 to 36, a star.
class CAchievementDef : public CGameObjectDef
{
public:
    bool Load(const cJSON* pJson) override;
    cJSON* Save() const override;
    bool Check(std::string& strErrors) const override;

    sg2d::SGNode* CreateIcon(bool bAchieved) const;
    // The base image of the rank ("_gray" when not achieved); empty for a rank outside 0 to 4.
    std::string GetBaseFrameName(bool bAchieved) const;
    // The star of categories 22 to 36; empty for any other category.
    std::string GetStarFrameName() const;

    bool IsDep() const { return m_bDep; }
    const std::string& GetName() const { return m_strName; }
    const std::string& GetDesc() const { return m_strDesc; }
    const std::string& GetGph() const { return m_strGph; }
    int32_t GetCat() const { return m_nCat; }
    int32_t GetOrd() const { return m_nOrd; }
    int32_t GetQId() const { return m_nQId; }
    int32_t GetType() const { return m_nType; }

private:
    bool m_bDep = false;
    std::string m_strName;
    std::string m_strDesc;
    std::string m_strGph;
    int32_t m_nCat = -1;
    int32_t m_nOrd = -1;
    int32_t m_nQId = -1;
    int32_t m_nType = -1;
};
