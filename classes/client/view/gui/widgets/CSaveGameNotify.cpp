/*
 * Keeps one indicator node for the whole scene and counts overlapping shows and hides. Init parks
 * it under the root scene, the first Show moves it to the holder and starts the spin, and the Hide
 * that brings the count back to 0 plays the closing timeline. That Hide neither moves the node nor
 * stops the rotation; only Release stops it.
 */
#include "classes/client/view/gui/widgets/CSaveGameNotify.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/framework/CGameScene.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "sg2d/actions/SGRepeatForever.h"
#include "sg2d/actions/SGRotateBy.h"
#include "sg2d/sprite_nodes/SGSprite.h"

bool CSaveGameNotify::Init(const CSceneLayer::TInitInfo& info)
{
    const SSGNInitInfo& notifyInfo = WidgetBinding::InfoAs<SSGNInitInfo>(info);
    if (!CBaseSGBLayer::Init(info))
        return false;
    m_nShowCount = 0;
    m_pHolder = notifyInfo.holder;
    GameUtils::ReparentNode(this, CGameViewDirector::RootScene(), getZOrder(), true);
    return true;
}

void CSaveGameNotify::Release()
{
    if (!m_bInitialised)
        return;
    if (m_pCircle != nullptr)
        m_pCircle->stopActionByTag(kRotationTag);
    m_nShowCount = 0;
    m_pHolder = nullptr;
    CBaseSGBLayer::Release();
}

void CSaveGameNotify::onEnter()
{
    CBaseSGBLayer::onEnter();
    PlayTimeline("animSalir");
}

CSceneLayer::TLayerInfo CSaveGameNotify::GetLayerInfo()
{
    return WidgetBinding::PopupLayerInfo(kKindPopup);
}

bool CSaveGameNotify::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode, {{"circle", WidgetBinding::Slot(m_pCircle)}});
}

void CSaveGameNotify::Show()
{
    // Only the step from 0 to 1 goes on; a second Show raises the count to 2 and returns.
    if (m_nShowCount++ > 0)
        return;
    if (m_pHolder != nullptr)
        GameUtils::ReparentNode(this, m_pHolder, getZOrder(), true);
    // One endless rotation at a time, however often the indicator comes back.
    if (m_pCircle != nullptr && m_pCircle->getActionByTag(kRotationTag) == nullptr)
    {
        sg2d::SGAction* pSpin = sg2d::SGRepeatForever::create(sg2d::SGRotateBy::create(1.5f, 360.0f));
        pSpin->setTag(kRotationTag);
        m_pCircle->runAction(pSpin);
    }
}

void CSaveGameNotify::Hide()
{
    // A count of -1 would let the next Show end at 0, and its own Hide would then be ignored.
    if (m_nShowCount <= 0)
    {
        g_pLogFunc("WARN", "CSaveGameNotify::Hide(): not shown: ignored");
        return;
    }
    // With a count of 2, the first Hide leaves 1 and plays nothing.
    if (--m_nShowCount == 0)
        PlayTimeline("animOcultarse");
}
