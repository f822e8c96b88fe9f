/*
 * Lays a pooled sparkle over a target node and gives it back afterwards. Attach fetches a sparkle
 * and runs Init, which fits it to the target and makes it the target's child; entering the scene
 * starts the timeline. Detach returns it to the pool.
 */
#include "classes/client/view/gui/components/CPowerupSpark.h"

#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "sg2d/cocoa/SGRef.h"

namespace
{
constexpr const char* kTimeline = "Default Timeline";
} // namespace

CPowerupSpark* CPowerupSpark::GetOrCreate(CGameViewDirector* pDirector, sg2d::SGNode* pParent)
{
    return GetOrCreateLayer<CPowerupSpark>(pDirector, pParent);
}

CPowerupSpark* CPowerupSpark::Attach(sg2d::SGNode* pTarget)
{
    if (pTarget == nullptr)
        return nullptr;
    CPowerupSpark* pSpark = GetOrCreate(CGameViewDirector::Get(), pTarget);
    if (pSpark == nullptr)
        return nullptr;
    TPSInfo info;
    info.target = pTarget;
    if (!pSpark->Init(info))
    {
        // A sparkle that could not be set up goes back to the pool, so the caller has nothing to
        // clean up.
        ReturnToPool(pSpark);
        return nullptr;
    }
    return pSpark;
}

void CPowerupSpark::Detach(CPowerupSpark*& pSpark)
{
    if (pSpark == nullptr)
        return;
    CPowerupSpark* pGone = pSpark;
    // The caller's pointer is cleared first, so nothing that runs during the return can reach the
    // sparkle through it.
    pSpark = nullptr;
    ReturnToPool(pGone);
}

CPowerupSpark::~CPowerupSpark()
{
    CPowerupSpark::Release();
}

bool CPowerupSpark::Init(const CSceneLayer::TInitInfo& info)
{
    const TPSInfo& sparkInfo = WidgetBinding::InfoAs<TPSInfo>(info);
    if (!CBaseSGBLayer::Init(info) || sparkInfo.target == nullptr)
        return false;
    const sg2d::SGSize target = sparkInfo.target->getContentSize();
    const sg2d::SGSize own = getContentSize();
    // A layer places its corner by default: centred on its anchor instead, the sparkle covers the target.
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(sg2d::SGPoint(0.5f, 0.5f));
    setPosition(sg2d::SGPoint(target.width * 0.5f, target.height * 0.5f));
    // A target of 120 by 30 and a sparkle of 60 by 60 give scales of 2 and 0.5. A side of 0 keeps
    // scale 1 and avoids a division by zero.
    setScaleX(own.width > 0 ? target.width / own.width : 1.0f);
    setScaleY(own.height > 0 ? target.height / own.height : 1.0f);
    if (getParent() != sparkInfo.target)
    {
        // Leaving the old parent may drop the last reference, so this one holds the sparkle until
        // the target has it.
        const sg2d::SGRef<sg2d::SGObject> pKeepAlive(this);
        removeFromParentAndCleanup(false);
        sparkInfo.target->addChild(this);
    }
    return true;
}

void CPowerupSpark::onEnter()
{
    CBaseSGBLayer::onEnter();
    // Actions left from an earlier entry are stopped before the timeline starts again.
    stopAllActions();
    PlayTimeline(kTimeline);
}
