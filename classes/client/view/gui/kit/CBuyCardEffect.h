#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

class CCardFlowCard;
class CCustomParticleSystem;
class CGameViewDirector;

// The effect that reveals a card the player gets: particles, flashes and lines around a holder the card is
// moved into; callers play its timelines ("anim1", "anim2", "ciclo") and take the card back at the end.
class CBuyCardEffect : public CBaseSGBLayer
{
public:
    static constexpr const char* kSubTimeline = "Default Timeline";

    struct TTInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
    };

    // A new effect from its layout (it is not pooled); null on failure.
    static CBuyCardEffect* GetOrCreate(CGameViewDirector* pDirector, sg2d::SGNode* pParent);

    ~CBuyCardEffect() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    TLayerInfo GetLayerInfo() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    // Moves the card into the holder; its running actions and scheduled calls stop.
    void SetCard(CCardFlowCard* pCard);
    // The effect's timeline with the callback, and the flashes' and lines' own timeline from its start.
    void PlayAnimation(const char* szTimeline, sg2d::SGObject* pTarget, sg2d::SEL_CallFunc callback) override;

    CCardFlowCard* GetCard() const { return m_pCard; }
    sg2d::SGNode* GetCardHolder() const { return m_pCardHolder; }
    CBaseSGBLayer* GetFlashes() const { return m_pFlashes; }
    CBaseSGBLayer* GetLines() const { return m_pLines; }

private:
    CCardFlowCard* m_pCard = nullptr;
    sg2d::SGNode* m_pCardHolder = nullptr;
    CBaseSGBLayer* m_pFlashes = nullptr;
    CBaseSGBLayer* m_pLines = nullptr;
    CCustomParticleSystem* m_pBackdrop = nullptr;
    CCustomParticleSystem* m_pBigBackdrop = nullptr;
    CCustomParticleSystem* m_pRays = nullptr;
    CCustomParticleSystem* m_pIcons1 = nullptr;
    CCustomParticleSystem* m_pIcons2 = nullptr;
};
