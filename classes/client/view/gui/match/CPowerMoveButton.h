/*
 * Lets a panel show a power-move button that is handed its team at Init and then reads it by
 * itself each frame, so nobody has to push charge changes to it. The getters return widgets as
 * bound, null where the layout gave none.
 */
#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/TTypedInit.h"

class CCustomButton;
class CMatchTeam;

namespace sg2d
{
class SGParticleSystem;
class SGProgressTimer;
class SGSprite;
} // namespace sg2d

// The ball on the live match's bottom panel: its ring fills with the player's power-move charge, glows from half
// charge, sparkles when full, and a tap launches the power move once the side may use it.
class CPowerMoveButton : public TTypedInit<CPowerMoveButton, CBaseSGBLayer>
{
public:
    // Shared by the ring's sweep and the delays before OnChargeShown and OnEnabled, which keeps
    // the three in step.
    static constexpr float kChargeSeconds = 0.35f;

    struct TButtonInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        // Borrowed and read every frame until Release, so it must live that long. With null the
        // button stays disabled.
        CMatchTeam* team = nullptr;
    };

    ~CPowerMoveButton() override;

    [[nodiscard]] bool Init(const TButtonInitInfo& info);
    void Release() override;
    void SetSGBName(const char* szName) override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    void update(float fDt) override;

    void RefreshCharge();
    // The default argument lets it serve as a scheduler callback and as a plain call from Init.
    void OnChargeShown(float fDt = 0.0f);
    void OnEnabled(float fDt = 0.0f);
    void OnTapped(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);

    int GetShownCharge() const { return m_nShownCharge; }
    bool IsButtonEnabled() const { return m_bEnabled; }
    sg2d::SGProgressTimer* GetRadialFill() const { return m_pRadialFill; }
    sg2d::SGNode* GetBallGlow() const { return m_pBallGlow; }
    sg2d::SGNode* GetArrowGlow(int nIndex) const { return nIndex == 1 ? m_pArrowGlow1 : m_pArrowGlow2; }
    sg2d::SGParticleSystem* GetParticles() const { return m_pParticles; }
    CCustomButton* GetButton() const { return m_pButton; }

private:
    void SetParticleColor(float fRed, float fGreen, float fBlue);

    CMatchTeam* m_pTeam = nullptr;
    // The whole charge, 0 to 100, that the ring is heading for; the sweep may not have reached it
    // yet.
    int m_nShownCharge = 0;
    // Turns true kChargeSeconds before m_pButton itself is enabled; both turn off together.
    bool m_bEnabled = false;
    sg2d::SGNode* m_pBallGlow = nullptr;
    sg2d::SGParticleSystem* m_pParticles = nullptr;
    CCustomButton* m_pButton = nullptr;
    sg2d::SGNode* m_pArrowGlow1 = nullptr;
    sg2d::SGNode* m_pArrowGlow2 = nullptr;
    sg2d::SGSprite* m_pFillSprite = nullptr;
    sg2d::SGProgressTimer* m_pRadialFill = nullptr;
};
