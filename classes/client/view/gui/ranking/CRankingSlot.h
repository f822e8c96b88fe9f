#pragma once

#include "classes/client/view/gui/framework/CBaseSGBSlot.h"

#include <string>

class CProfileNode;
class CShadowLabel;
class CSharedProfileData;

// One row of a ranking: place, nick, club, points and crest of a player; a tap on the row (or its crest) opens
// that player's public profile. A row without a player shows its place and "-" and opens nothing.
class CRankingSlot : public CBaseSGBSlot
{
public:
    static constexpr const char* kSlotType = "rankingslot";

    struct TRSInfo : public CBaseSGBSlot::TSlotInitInfoBase
    {
        TRSInfo() { slotType = kSlotType; }
        std::string position;
        std::string nick;
        std::string club;
        std::string points;
        std::string userId;
        std::string mainDataId;
        // Taken by the row's crest; null for none.
        sg2d::SGNode* crest = nullptr;
    };

    // The row of a player's public profile at the 0-based place; a missing profile gives the "-" row.
    static TRSInfo MakeInfo(int nPlace, const CSharedProfileData* pProfile);

    ~CRankingSlot() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    void OnTapped() override;
    // A finger that starts on the nick and travels scrolls the list instead of pressing the nick.
    void OnAddedToList() override;

    const std::string& GetUserId() const { return m_strUserId; }
    const std::string& GetMainDataId() const { return m_strMainDataId; }
    CShadowLabel* GetPositionLabel() const { return m_pPosition; }
    CShadowLabel* GetNickLabel() const { return m_pNick; }
    CShadowLabel* GetClubLabel() const { return m_pClub; }
    CShadowLabel* GetPointsLabel() const { return m_pPoints; }
    CProfileNode* GetCrest() const { return m_pCrest; }

private:
    std::string m_strUserId;
    std::string m_strMainDataId;
    CShadowLabel* m_pPosition = nullptr;
    CShadowLabel* m_pNick = nullptr;
    CShadowLabel* m_pClub = nullptr;
    CShadowLabel* m_pPoints = nullptr;
    CProfileNode* m_pCrest = nullptr;
};
