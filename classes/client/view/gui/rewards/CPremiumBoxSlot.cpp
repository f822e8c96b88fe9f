/*
 * Runs a single briefcase from tap to prize. Init resolves the prize id into an object and a
 * quantity, and either leaves the case closed or shows the gift at once. A tap leads to Open,
 * which issues the grant and follows it; only a successful result reaches the owner through
 * OnSlotOpened. ShowGift, the ray effects and FlyToTarget are the visible steps, and OnFlyDone
 * reports the arrival before putting the briefcase back in its place. m_bInteractive and m_open
 * together decide whether a tap counts.
 */
#include "classes/client/view/gui/rewards/CPremiumBoxSlot.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/components/CCustomParticleSystem.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/ScreenCommands.h"
#include "classes/client/view/gui/rewards/IPremiumBoxOwner.h"
#include "classes/common/IGameSound.h"
#include "classes/common/control/commands/GameCmdModifyPlayer.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CItemDef.h"
#include "classes/common/data/CShopPackDef.h"
#include "classes/common/data/GameUtils.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CQuestMgr.h"
#include "sg2d/actions/SGCallFunc.h"
#include "sg2d/actions/SGDelayTime.h"
#include "sg2d/actions/SGEaseBackOut.h"
#include "sg2d/actions/SGEaseSineInOut.h"
#include "sg2d/actions/SGFadeIn.h"
#include "sg2d/actions/SGFadeTo.h"
#include "sg2d/actions/SGMoveTo.h"
#include "sg2d/actions/SGRepeatForever.h"
#include "sg2d/actions/SGRotateBy.h"
#include "sg2d/actions/SGScaleTo.h"
#include "sg2d/actions/SGSequence.h"
#include "sg2d/actions/SGSpawn.h"
#include "sg2d/sprite_nodes/SGSprite.h"

using WidgetBinding::Slot;

namespace
{
constexpr float kRayGrowSeconds = 0.3f;
constexpr float kFlySeconds = 0.5f;
constexpr float kFlyPauseSeconds = 0.4f;
} // namespace

CPremiumBoxSlot::~CPremiumBoxSlot()
{
    CPremiumBoxSlot::Release();
}

int CPremiumBoxSlot::KeyOf(int nKind)
{
    // The daily briefcase costs no key, so it and unknown kinds give -1, which must not be used as
    // an item id.
    return nKind == kNormal ? 127 : nKind == kPremium ? 128 : -1;
}

std::string CPremiumBoxSlot::QuantityText(int nQuantity)
{
    // A single item needs no number, so 1 or less gives an empty text; 2 to 999 get an "x" in
    // front, and 1000 upwards a "+".
    if (nQuantity < 2)
        return "";
    if (nQuantity < 1000)
        return "x" + GameUtils::FormatNumber(nQuantity, 1);
    return "+" + GameUtils::FormatNumber(nQuantity, 0);
}

bool CPremiumBoxSlot::Init(const CSceneLayer::TInitInfo& info)
{
    const SPBSInitInfo& slotInfo = WidgetBinding::InfoAs<SPBSInitInfo>(info);
    if (!CBaseSGBLayer::Init(info))
        return false;
    // Kept as a copy, since the opening and the flight read it long after Init has returned.
    m_info = slotInfo;
    // OnFlyDone brings the briefcase back here after its flight.
    m_homePosition = getPosition();
    m_bInteractive = true;
    if (m_pQuantity != nullptr)
        m_pQuantity->setVisible(false);
    if (m_pBox != nullptr)
        m_pBox->setOpacity(0);
    // Read before the loop below shrinks the rays to 0. The first ray's scale serves for both, and
    // StartRays grows them back to it.
    if (m_pRays[0] != nullptr)
        m_fRayScale = m_pRays[0]->getScale();
    for (sg2d::SGSprite* pRay : m_pRays)
        if (pRay != nullptr)
        {
            pRay->stopAllActions();
            pRay->setScale(0.0f);
        }
    if (m_pParticles != nullptr)
        m_pParticles->Stop();
    if (m_pGiftNode != nullptr)
        m_pGiftNode->removeAllChildrenWithCleanup(true);
    // The kind doubles as the index of the case picture, so exactly the matching one of the three
    // is shown.
    for (int i = 0; i < 3; ++i)
        if (m_pCases[i] != nullptr)
            m_pCases[i]->setVisible(m_info.kind == i);
    m_pGiftDef = nullptr;
    m_nGiftObjectId = -1;
    m_nGiftQuantity = 0;
    if (m_info.itemId != -1)
    {
        m_pGiftDef = CGameContentMgr::FindDef<CItemDef>(m_info.itemId);
        // An unknown id is only logged: the briefcase still appears, but Open grants nothing for
        // it.
        if (m_pGiftDef == nullptr)
            g_pLogFunc("WARN", "CPremiumBoxSlot::Init(): prize %d names no item: the briefcase gives nothing",
                       m_info.itemId);
        else if (const auto* pPack = dynamic_cast<const CShopPackDef*>(m_pGiftDef))
        {
            // A pack is a wrapper: what the player receives is the object inside it, in the pack's
            // quantity. Any other item is granted as itself, once.
            m_nGiftObjectId = pPack->GetObjectId();
            m_nGiftQuantity = pPack->GetQuantity();
        }
        else
        {
            m_nGiftObjectId = m_pGiftDef->GetID();
            m_nGiftQuantity = 1;
        }
        // A briefcase created open shows its prize without a fade, and ShowGift also makes it deaf
        // to taps.
        if (m_pGiftDef != nullptr && !m_info.isClosed)
        {
            ShowGift(0.0f);
            StartCinetics();
        }
    }
    return true;
}

void CPremiumBoxSlot::Release()
{
    if (!IsInitialised())
        return;
    // The result callback captures this, so the command is let go before the layer is torn down.
    m_open.Cancel();
    for (sg2d::SGSprite* pRay : m_pRays)
        if (pRay != nullptr)
        {
            pRay->stopAllActions();
            // Init takes its target scale from the first ray, so a ray left at 0 would stay
            // invisible after the next Init.
            pRay->setScale(m_fRayScale);
        }
    if (m_pParticles != nullptr)
        m_pParticles->Stop();
    // Also drops a running flight, so OnFlyDone is not called on a released briefcase.
    stopAllActions();
    CBaseSGBLayer::Release();
}

bool CPremiumBoxSlot::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"spriteCinetic1", Slot(m_pRays[0])},
                                {"spriteCinetic2", Slot(m_pRays[1])},
                                {"particles", Slot(m_pParticles)},
                                {"SGSpriteMaletinNormal", Slot(m_pCases[kNormal])},
                                {"SGSpriteMaletinPremium", Slot(m_pCases[kPremium])},
                                {"SGSpriteMaletinDaily", Slot(m_pCases[kDaily])},
                                {"SGSpriteBox", Slot(m_pBox)},
                                {"SGNodeRegalo", Slot(m_pGiftNode)},
                                {"SGLabelRegalo", Slot(m_pQuantity)}});
}

bool CPremiumBoxSlot::sgTouchBegan(sg2d::SGTouch* pTouch, sg2d::SGEvent*)
{
    return m_bInteractive && IsInitialised() && isVisible(true) && IsTouchInside(pTouch);
}

void CPremiumBoxSlot::sgTouchEnded(sg2d::SGTouch* pTouch, sg2d::SGEvent*)
{
    // Tested again at the end of the touch: sliding off the briefcase before letting go cancels
    // the tap.
    if (m_bInteractive && IsTouchInside(pTouch))
        Open();
}

void CPremiumBoxSlot::Open()
{
    // The briefcase stays interactive while its command runs, so the running check is what keeps a
    // second tap from granting twice.
    if (!m_bInteractive || m_open.IsRunning())
        return;
    if (m_pGiftDef == nullptr)
    {
        g_pLogFunc("WARN", "CPremiumBoxSlot::Open(): briefcase of prize %d has no gift: nothing granted",
                   m_info.itemId);
        return;
    }
    IGameSound::Get().PlayEffect("FX_SUITCASE", false);
    CGameCommand::TResult* pResult = nullptr;
    if (m_info.kind == kDaily)
    {
        // The quest manager is asked for only once a game world exists; without either, the result
        // stays null.
        CQuestMgr* pQuests = CGameWorld::GetInstance() != nullptr ? CGameWorld::GetQuestMgr() : nullptr;
        pResult = pQuests != nullptr ? pQuests->CollectDailyReward(m_nGiftObjectId, m_nGiftQuantity) : nullptr;
    }
    else
    {
        CGameCmdModifyPlayer::TInitInfo grant;
        grant.mode = CGameCommand::kModeSaveSoon;
        // The prize and the price travel in one command, so the key is taken along with the grant.
        // Adding and subtracting, not assigning, keeps the sum right if the prize is the key
        // itself: two normal keys won give 127: +2 - 1 = +1.
        grant.items[m_nGiftObjectId] += m_nGiftQuantity;
        grant.items[KeyOf(m_info.kind)] -= 1;
        pResult = ScreenCommands::Issue<CGameCmdModifyPlayer>(grant);
    }
    // The city takes no touch, its saving indicator shown, until the gift is granted.
    CScreenCommand::TOptions options = CScreenCommand::Quiet();
    options.blockCity = true;
    options.savingIndicator = true;
    (void)m_open.Follow(
        pResult, [this](bool bDone, CKeloLatentResult*) { OnOpenDone(bDone); }, options);
}

void CPremiumBoxSlot::OnOpenDone(bool bDone)
{
    // A failed command changes nothing here, and the briefcase stays interactive for another tap.
    if (bDone && m_info.group != nullptr)
        m_info.group->OnSlotOpened(this);
}

void CPremiumBoxSlot::ShowGift(float fDuration)
{
    // From here on the briefcase is spent; the next Init makes it tappable again.
    m_bInteractive = false;
    if (m_pQuantity != nullptr)
    {
        m_pQuantity->setVisible(true);
        m_pQuantity->SetText(QuantityText(m_nGiftQuantity));
    }
    if (m_pGiftNode != nullptr)
    {
        // Emptied first, so showing the gift twice does not stack two icons.
        m_pGiftNode->removeAllChildrenWithCleanup(true);
        if (sg2d::SGNode* pIcon = m_pGiftDef != nullptr ? m_pGiftDef->CreateIconSprite() : nullptr)
            m_pGiftNode->addChild(pIcon);
    }
    // With no duration everything is set to full opacity directly, and no action is started.
    if (fDuration <= 0.0f)
    {
        if (m_pBox != nullptr)
            m_pBox->setOpacity(255);
        if (m_pQuantity != nullptr)
            m_pQuantity->setOpacity(255);
        GameUtils::SetSpritesOpacity(m_pGiftNode, 255, 0.0f);
        return;
    }
    // The new icon starts out transparent, or it would flash up fully before the fade at the end
    // brings it in.
    GameUtils::SetSpritesOpacity(m_pGiftNode, 0, 0.0f);
    if (m_pQuantity != nullptr)
    {
        m_pQuantity->setOpacity(0);
        m_pQuantity->runAction(sg2d::SGFadeTo::create(fDuration, 255));
    }
    if (m_pBox != nullptr)
        m_pBox->runAction(sg2d::SGFadeIn::create(fDuration));
    GameUtils::SetSpritesOpacity(m_pGiftNode, 255, fDuration);
}

void CPremiumBoxSlot::StartRays()
{
    // Seconds for one full turn of each ray. They turn against each other at different speeds: 360
    // / 20 = 18 degrees a second one way, 360 / 15 = 24 the other.
    const float kTurns[2] = {20.0f, 15.0f};
    const float kAngles[2] = {360.0f, -360.0f};
    for (int i = 0; i < 2; ++i)
    {
        sg2d::SGSprite* pRay = m_pRays[i];
        if (pRay == nullptr)
            continue;
        // Clears the earlier endless rotation, which would otherwise add to the new one and speed
        // the ray up.
        pRay->stopAllActions();
        pRay->runAction(sg2d::SGEaseBackOut::create(sg2d::SGScaleTo::create(kRayGrowSeconds, m_fRayScale)));
        pRay->runAction(sg2d::SGRepeatForever::create(sg2d::SGRotateBy::create(kTurns[i], kAngles[i])));
    }
}

void CPremiumBoxSlot::StartCinetics()
{
    StartRays();
    if (m_pParticles != nullptr)
    {
        // Stopped first so that the effect starts over even if it was already running.
        m_pParticles->Stop();
        (void)m_pParticles->Start();
    }
}

void CPremiumBoxSlot::StartCineticsWithoutParticles()
{
    StartRays();
    if (m_pParticles != nullptr)
        m_pParticles->Stop();
}

void CPremiumBoxSlot::FlyToTarget()
{
    // The move and the scaling run side by side and both take 0.5 seconds, so they end together.
    sg2d::SGFiniteTimeAction* pFlight = sg2d::SGSpawn::create(
        sg2d::SGEaseSineInOut::create(sg2d::SGMoveTo::create(kFlySeconds, m_info.targetPosition)),
        sg2d::SGEaseSineInOut::create(sg2d::SGScaleTo::create(kFlySeconds, m_info.targetScale)), nullptr);
    // The owner hears of the arrival after 0.5 + 0.4 = 0.9 seconds, the pause leaving the
    // briefcase at its target for a moment.
    runAction(sg2d::SGSequence::create(pFlight, sg2d::SGDelayTime::create(kFlyPauseSeconds),
                                       sg2d::SGCallFunc::create(this, SG_CALLFUNC_SELECTOR(CPremiumBoxSlot::OnFlyDone)),
                                       nullptr));
}

void CPremiumBoxSlot::OnFlyDone()
{
    IPremiumBoxOwner* pGroup = m_info.group;
    // The owner may drop its reference to this briefcase inside OnSlotArrived; holding one here
    // keeps the lines after the call valid.
    const sg2d::SGRef<sg2d::SGObject> pKeepAlive(this);
    if (pGroup != nullptr)
        pGroup->OnSlotArrived(this);
    // Done after the owner's call, so any position, scale or visibility the owner sets on this
    // briefcase during it is overwritten.
    setPosition(m_homePosition);
    setScale(1.0f);
    setVisible(false);
}
