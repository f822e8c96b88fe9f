#pragma once

#include "classes/common/data/CGameObjectDef.h"

// One hint the game can show ("Hints.json"): its kind, the item (type 0) or building (types 1 and 2) it points
// at, a quantity and a time, how it is displayed, its texts and the tutorial action it belongs to.
class CHintDef : public CGameObjectDef
{
public:
    // The kinds of hint ("type"): each names the condition under which the hint applies.
    enum EType : int32_t
    {
        kTypeInvalid = -1,
        kTypeFewItems = 0,
        kTypeBuildingTutorial = 1,
        kTypeAffordableBuilding = 2,
        kTypeFewMembers = 3,
        kTypeNoBench = 4,
        kTypeTacticsUnchanged = 5,
        kTypeMatchLost = 8,
        kTypeFewPremium = 9,
        kTypeFewTickets = 10,
        kTypeCardInjured = 11,
        kTypeImproveStadium = 12,
        kTypeImproveShops = 13,
    };
    // How the hint is displayed ("hType").
    enum EDisplay : int32_t
    {
        kDisplayInvalid = -1,
        kDisplayCheck = 1,
        kDisplayTutorial = 2,
    };

    bool Load(const cJSON* pJson) override;
    cJSON* Save() const override;
    bool Check(std::string& strErrors) const override;

    int32_t GetType() const { return m_nType; }
    int32_t GetTId() const { return m_nTId; }
    int32_t GetQuant() const { return m_nQuant; }
    int32_t GetTime() const { return m_nTime; }
    int32_t GetHType() const { return m_nHType; }
    const std::string& GetTit() const { return m_strTit; }
    const std::string& GetText() const { return m_strText; }
    int32_t GetTutoId() const { return m_nTutoId; }

private:
    int32_t m_nType = 0;
    int32_t m_nTId = 0;
    int32_t m_nQuant = 0;
    int32_t m_nTime = 0;
    int32_t m_nHType = 0;
    std::string m_strTit;
    std::string m_strText;
    int32_t m_nTutoId = 0;
};
