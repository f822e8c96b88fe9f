#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/common/data/TProfileItem.h"

#include <string>
#include <vector>

class CCustomBMFontLabel;
class CProfileNode;
class CShadowLabel;

namespace sg2d
{
class SGLabelTTF;
class SGSprite;
} // namespace sg2d

// Both clubs of a finished match face to face on a result screen: names, crests, team power and the outcome.
class CFinishInfoShields : public CBaseSGBLayer
{
public:
    struct TFISInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        std::string rivalTeamName;
        std::string rivalNick;
        std::string rivalUserId;
        std::string rivalMainDataId;
        std::vector<TProfileItem> rivalShield;
        int rivalPower = 0;
        int ownPower = 0;
        int ownGoals = 0;
        int rivalGoals = 0;
    };

    ~CFinishInfoShields() override;

    // Screens call this instead of the plain Init; a record of another type is a bad cast.
    [[nodiscard]] virtual bool SetupResult(const CBaseSGBLayer::TSGBInitInfo& info);
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    CShadowLabel* GetLabel(const char* szName) const;
    CCustomBMFontLabel* GetOwnPower() const { return m_pOwnPower; }
    CCustomBMFontLabel* GetRivalPower() const { return m_pRivalPower; }
    CProfileNode* GetOwnCrest() const { return m_pOwnCrest; }
    CProfileNode* GetRivalCrest() const { return m_pRivalCrest; }
    // 0 green (won), 1 orange (drawn), 2 red (lost).
    sg2d::SGSprite* GetGlow(int nIndex) const { return nIndex >= 0 && nIndex < 3 ? m_glows[nIndex] : nullptr; }

private:
    void ShowOutcome();
    void ShowLocalSide();

    int m_nOwnGoals = 0;
    int m_nRivalGoals = 0;
    CShadowLabel* m_pPlayerTeamName = nullptr;
    CShadowLabel* m_pPotential1 = nullptr;
    CShadowLabel* m_pPlayerName = nullptr;
    CShadowLabel* m_pRivalTeamName = nullptr;
    CShadowLabel* m_pPotential2 = nullptr;
    CShadowLabel* m_pRivalName = nullptr;
    CShadowLabel* m_pOutcome = nullptr;
    CCustomBMFontLabel* m_pOwnPower = nullptr;
    CCustomBMFontLabel* m_pRivalPower = nullptr;
    sg2d::SGLabelTTF* m_pVersus = nullptr;
    CProfileNode* m_pOwnCrest = nullptr;
    CProfileNode* m_pRivalCrest = nullptr;
    sg2d::SGSprite* m_glows[3] = {};
};
