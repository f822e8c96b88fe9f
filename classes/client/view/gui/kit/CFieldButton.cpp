#include "classes/client/view/gui/kit/CFieldButton.h"

#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/kit/CFieldPlayerSlot.h"
#include "sg2d/actions/SGFadeTo.h"
#include "sg2d/sprite_nodes/SGSprite.h"

CFieldButton* CFieldButton::GetOrCreate(CGameViewDirector* pDirector, sg2d::SGNode* pParent)
{
    return GetOrCreateLayer<CFieldButton>(pDirector, pParent);
}

CFieldButton::~CFieldButton()
{
    CFieldButton::Release();
}

bool CFieldButton::Init(const TButtonInitInfo& info)
{
    if (!CBaseSGBLayer::Init(info))
        return IsInitialised();
    m_nPositionKind = info.nPositionKind;
    m_pField = info.pField;
    m_nIndex = info.nIndex;
    GameUtils::SetTouchPriority(this, info.nTouchPriority);
    CFieldPlayerSlot::TSlotInitInfo slot;
    slot.nPositionKind = m_nPositionKind;
    slot.pField = m_pField;
    slot.pButton = this;
    slot.teamProfile = info.teamProfile;
    m_pSlot = CFieldPlayerSlot::GetOrCreate(CGameViewDirector::Get(), nullptr);
    if (m_pSlot != nullptr)
    {
        // A slot back from the pool may have been hidden by a fade-out of its last button.
        m_pSlot->setVisible(true);
        addChild(m_pSlot);
        (void)m_pSlot->Init(slot);
        // The place's point is the middle of the player standing there, so a line sits on its mark on the pitch.
        const sg2d::SGSize size = m_pSlot->getContentSize();
        m_pSlot->setPosition(sg2d::SGPoint(-size.width / 2, -size.height / 2));
    }
    return IsInitialised();
}

void CFieldButton::Release()
{
    if (!IsInitialised())
        return;
    if (m_pSlot != nullptr)
    {
        ReturnToPool(m_pSlot);
        m_pSlot = nullptr;
    }
    if (m_pFadeSprite != nullptr)
    {
        m_pFadeSprite->removeFromParentAndCleanup(true);
        m_pFadeSprite = nullptr;
    }
    m_pField = nullptr;
    CBaseSGBLayer::Release();
}

void CFieldButton::SetPlayer(CCard* pCard, bool bAnimate, bool bWarning, bool bDelayed)
{
    if (m_pSlot != nullptr)
        m_pSlot->SetPlayer(pCard, bAnimate, bWarning, bDelayed);
}

void CFieldButton::ShowPending(CCard* pCard)
{
    if (m_pSlot != nullptr)
        m_pSlot->ShowPending(pCard);
}

void CFieldButton::ShowSubstituted(CCard* pCard)
{
    if (m_pSlot != nullptr)
        m_pSlot->ShowSubstituted(pCard);
}

// The place fades as one flat picture, so that its parts do not show through each other.
void CFieldButton::FadeOut(float fDuration)
{
    if (m_pSlot == nullptr)
        return;
    if (m_pFadeSprite != nullptr)
        m_pFadeSprite->removeFromParentAndCleanup(true);
    m_pFadeSprite = GameUtils::ConvertNodeToSprite(m_pSlot);
    if (m_pFadeSprite != nullptr)
    {
        m_pFadeSprite->setAnchorPoint(m_pSlot->getAnchorPoint());
        m_pFadeSprite->setPosition(m_pSlot->getPosition());
        m_pFadeSprite->runAction(sg2d::SGFadeTo::create(fDuration, 0));
        addChild(m_pFadeSprite);
    }
    m_pSlot->setVisible(false);
}
