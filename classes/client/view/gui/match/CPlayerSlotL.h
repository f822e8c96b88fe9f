#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/TTypedInit.h"

#include <array>
#include <string>

class CCardData;
class CShadowLabel;

namespace sg2d
{
class SGSprite;
}

// A row of the left line-up on the pre-match screen: the card's category badge, the player's name, and the
// position code with the card's total skill, coloured by position.
class CPlayerSlotL : public TTypedInit<CPlayerSlotL, CBaseSGBLayer>
{
public:
    static constexpr int kCategories = 5;
    // Longer full names (in bytes) give way to the short name.
    static constexpr size_t kMaxFullNameBytes = 20;

    struct TPSInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        const CCardData* pCard = nullptr;
    };

    ~CPlayerSlotL() override;

    [[nodiscard]] bool Init(const TPSInitInfo& info);
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    // The name a row shows: the full name, or the short one when the full name is too long.
    static std::string RowName(const std::string& strFullName, const std::string& strShortName);
    // The position code, one space (two below 10) and the total skill.
    static std::string DataText(int nPosition, int nTotalSkill);

    sg2d::SGSprite* GetBadge(int nCategory) const;
    CShadowLabel* GetNameLabel() const { return m_pName; }
    CShadowLabel* GetDataLabel() const { return m_pData; }

private:
    void Fill(const CCardData& card);

    std::array<sg2d::SGSprite*, kCategories> m_badges{};
    CShadowLabel* m_pName = nullptr;
    CShadowLabel* m_pData = nullptr;
};
