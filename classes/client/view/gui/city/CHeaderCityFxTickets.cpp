/*
 * Shows the player's tickets against their maximum and the wait for the next one, refreshed on
 * each tick. Entering the stage turns ticking on and leaving it turns it off, while Init fills the
 * texts once so that they do not wait for the first tick. The blinking flag mirrors whether
 * Sparkle is scheduled, so the two must change together.
 */
#include "classes/client/view/gui/city/CHeaderCityFxTickets.h"

#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CItemDef.h"
#include "classes/common/data/CityLookup.h"
#include "classes/common/data/GameUtils.h"

using namespace sg2d;

CHeaderCityFxTickets::~CHeaderCityFxTickets()
{
    CHeaderCityFxTickets::Release();
}

bool CHeaderCityFxTickets::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseSGBLayer::Init(info) || !IsInitialised())
        return IsInitialised();
    m_pTickets = CGameContentMgr::FindDef<CItemDef>(CGamePlayerData::kTickets);
    IGameLocalization& texts = IGameLocalization::Get();
    WidgetBinding::SetText(m_pName, m_pTickets ? texts.Localize(m_pTickets->GetName()) : std::string());
    WidgetBinding::SetText(m_pCaption, texts.Localize("##IDS_NEXT_TICKET##"));
    // Should Init run again on the same layer, the timer, flag and animation go back to idle
    // before RefreshCountdown decides whether to start the sparkle.
    unschedule(SG_SCHEDULE_SELECTOR(CHeaderCityFxTickets::Sparkle));
    m_bBlinking = false;
    PlayAnimation("noAnim", nullptr, nullptr);
    RefreshCounter();
    RefreshCountdown();
    return IsInitialised();
}

void CHeaderCityFxTickets::Release()
{
    // The timer is dropped while the layer still counts as initialised, before the base class
    // releases it.
    if (IsInitialised())
    {
        unschedule(SG_SCHEDULE_SELECTOR(CHeaderCityFxTickets::Sparkle));
        m_bBlinking = false;
    }
    CBaseSGBLayer::Release();
}

bool CHeaderCityFxTickets::onAssignSGBMemberVariable(SGObject*, SGString* pName, SGNode* pNode)
{
    using WidgetBinding::Slot;
    return WidgetBinding::Bind(pName, pNode,
                               {{"ticketTxt", Slot(m_pName)},
                                {"ticketTxt2", Slot(m_pCaption)},
                                {"playerEnvelopes", Slot(m_pCounter)},
                                {"playerEnvelopes2", Slot(m_pCountdown)}});
}

void CHeaderCityFxTickets::onEnter()
{
    CBaseSGBLayer::onEnter();
    m_ticking.Set(true);
}

void CHeaderCityFxTickets::onExit()
{
    CBaseSGBLayer::onExit();
    m_ticking.Set(false);
}

void CHeaderCityFxTickets::Tick()
{
    RefreshCounter();
    RefreshCountdown();
}

void CHeaderCityFxTickets::RefreshCounter()
{
    const CGamePlayerData* pPlayer = CityLookup::Player();
    if (pPlayer == nullptr)
        return;
    WidgetBinding::SetText(m_pCounter, GameUtils::FormatNumber(pPlayer->GetTickets(), 1) + "/" +
                                           GameUtils::FormatNumber(pPlayer->GetMaxTickets(), 1));
}

void CHeaderCityFxTickets::RefreshCountdown()
{
    const CGamePlayerData* pPlayer = CityLookup::Player();
    const int32_t nNext = pPlayer ? pPlayer->GetNextTicketTime() : -1;
    // Without a player the time counts as -1, which blanks the text and stops the sparkle. At 0
    // the time is still written but the sparkle stops; from 1 upwards both are on.
    WidgetBinding::SetText(m_pCountdown, nNext < 0 ? std::string() : GameUtils::FormatTime(nNext, true, 2, 0));
    // The flag lets only the first tick of a wait schedule the sparkle; scheduling it on each tick
    // could keep restarting the 13 s period.
    if (nNext >= 1 && !m_bBlinking)
    {
        schedule(SG_SCHEDULE_SELECTOR(CHeaderCityFxTickets::Sparkle), kSparklePeriod);
        m_bBlinking = true;
    }
    else if (nNext < 1 && m_bBlinking)
    {
        PlayAnimation("noAnim", nullptr, nullptr);
        unschedule(SG_SCHEDULE_SELECTOR(CHeaderCityFxTickets::Sparkle));
        m_bBlinking = false;
    }
}

void CHeaderCityFxTickets::Sparkle(float)
{
    PlayAnimation("anim", nullptr, nullptr);
}
