/*
 * Plays the coin label over a building and frees the city's collection lock when it is done. Show
 * sets the text, marks the reward as showing and starts the animation; the lock is cleared by the
 * animation's callback or by Release, whichever comes first. The showing flag is what keeps the
 * two from both doing it.
 */
#include "classes/client/view/gui/kit/CBuildingReward.h"

#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/common/data/GameUtils.h"
#include "classes/common/game/CCity.h"
#include "classes/common/game/CGameWorld.h"
#include "sg2d/label_nodes/SGLabelTTF.h"
#include "sg2d/sprite_nodes/SGSprite.h"

CBuildingReward::~CBuildingReward()
{
    CBuildingReward::Release();
}

bool CBuildingReward::Init(const CSceneLayer::TInitInfo& info)
{
    return CBaseSGBLayer::Init(info);
}

void CBuildingReward::Release()
{
    if (!IsInitialised())
        return;
    // Let go while the coin still flies: nothing would ever end the collection otherwise.
    if (m_bShowing)
        ClearCollectionLock();
    m_bShowing = false;
    CBaseSGBLayer::Release();
}

bool CBuildingReward::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    using WidgetBinding::Slot;
    return WidgetBinding::Bind(pName, pNode, {{"labelRecompensa", Slot(m_pLabel)}, {"coin", Slot(m_pCoin)}});
}

void CBuildingReward::Show(int nAmount)
{
    if (m_pLabel != nullptr)
        m_pLabel->setString(GameUtils::FormatNumber(nAmount, 1).c_str());
    // Set before the animation starts, since OnAnimationDone ignores a call that finds the flag
    // down.
    m_bShowing = true;
    PlayAnimation("anim", this, SG_CALLFUNC_SELECTOR(CBuildingReward::OnAnimationDone));
}

void CBuildingReward::OnAnimationDone()
{
    // After a Release in mid-flight the flag is already down, so a late callback cannot clear a
    // lock that another collection has taken since.
    if (!m_bShowing)
        return;
    m_bShowing = false;
    ClearCollectionLock();
}

void CBuildingReward::ClearCollectionLock()
{
    // Without a city there is no lock to give back.
    if (CCity* pCity = CGameWorld::GetCity())
        pCity->SetCollectingReward(false);
}
