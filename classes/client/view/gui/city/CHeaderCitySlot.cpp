/*
 * Fills one page of the city header's resource strip and keeps its amounts current. Init copies
 * the page's resource ids, builds three rows through SetupRow, shows the parts of that page and
 * connects to the player events; the handlers later rewrite the value labels from those stored
 * ids. Coins take a separate path: a gain or loss plays an animation, and the new amount is
 * written when it ends. The ticket row has no labels here, as its effect layer writes its own
 * texts. Release disconnects the events before the effects and the base class are released.
 */
#include "classes/client/view/gui/city/CHeaderCitySlot.h"

#include "classes/client/view/gui/city/CHeaderCityFxTickets.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/components/GameUtilsDrawPasses.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/headers/CHeaderCityFxIcon.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CItemDef.h"
#include "classes/common/data/CityLookup.h"
#include "classes/common/data/GameUtils.h"
#include "extensions/GUI/SGControlButton.h"
#include "sg2d/cocoa/SGString.h"

using namespace sg2d;

namespace
{
// With no player the amount is 0, so a row that has a maximum then reads "-".
int Amount(int nResource)
{
    const CGamePlayerData* pPlayer = CityLookup::Player();
    return pPlayer ? pPlayer->GetItemCountById(nResource) : 0;
}

const CItemDef* Item(int nId)
{
    return CGameContentMgr::FindDef<CItemDef>(nId);
}
} // namespace

std::string CHeaderCitySlot::ValueText(int nResource, int nMaximum)
{
    std::string strText = GameUtils::FormatNumber(Amount(nResource), 0);
    if (Item(nMaximum) == nullptr)
        return strText;
    // The maximum is itself an item, and the player's count of it is the limit. Holding 250 with a
    // limit of 300 gives both formatted numbers with a slash between; a limit of 0 gives only the
    // dash, and the amount is dropped.
    const int nMax = Amount(nMaximum);
    if (nMax < 1)
        return "-";
    return strText + "/" + GameUtils::FormatNumber(nMax, 0);
}

std::string CHeaderCitySlot::NameText(int nResource, int nMaximum)
{
    const CItemDef* pItem = Item(nResource);
    std::string strName = pItem ? IGameLocalization::Get().Localize(pItem->GetName()) : std::string();
    if (const CItemDef* pMax = Item(nMaximum))
        strName += "/" + IGameLocalization::Get().Localize(pMax->GetName());
    return strName;
}

const CMemberTable<CHeaderCitySlot>& CHeaderCitySlot::Members()
{
    // Built once and shared by all slots, since it holds pointers to members rather than nodes.
    // Binding and GetMember both look names up here, so each string must match the node's name in
    // the layout.
    static const CMemberTable<CHeaderCitySlot> table{
        {"fxcoin", &CHeaderCitySlot::m_pFxCoin},
        {"fxTickets", &CHeaderCitySlot::m_pFxTickets},
        {"draggerBar", &CHeaderCitySlot::m_pDragger},
        {"SGNodeSlotA", &CHeaderCitySlot::m_pSlotA},
        {"SGNodeSlotB", &CHeaderCitySlot::m_pSlotB},
        {"SGNodeIconCoins", &CHeaderCitySlot::m_pIconCoins},
        {"SGNodeIconTicket", &CHeaderCitySlot::m_pIconTicket},
        {"SGNodeIconSocios", &CHeaderCitySlot::m_pIconSocios},
        {"SGNodeIconPrestigio", &CHeaderCitySlot::m_pIconPrestigio},
        {"SGNodeIconLiga", &CHeaderCitySlot::m_pIconLiga},
        {"SGNodeIconXP", &CHeaderCitySlot::m_pIconXP},
        {"coinsTxt", &CHeaderCitySlot::m_pCoinsName},
        {"sociosTxt", &CHeaderCitySlot::m_pSociosName},
        {"prestigioTxt", &CHeaderCitySlot::m_pPrestigioName},
        {"ligaTxt", &CHeaderCitySlot::m_pLigaName},
        {"XPTxt", &CHeaderCitySlot::m_pXPName},
        {"playerCoins", &CHeaderCitySlot::m_pCoinsValue},
        {"playerSocios", &CHeaderCitySlot::m_pSociosValue},
        {"playerPrestigio", &CHeaderCitySlot::m_pPrestigioValue},
        {"playerLiga", &CHeaderCitySlot::m_pLigaValue},
        {"playerXP", &CHeaderCitySlot::m_pXPValue},
    };
    return table;
}

CHeaderCitySlot::~CHeaderCitySlot()
{
    CHeaderCitySlot::Release();
}

bool CHeaderCitySlot::Init(const CSceneLayer::TInitInfo& info)
{
    const SHCSInitInfo& slotInfo = WidgetBinding::InfoAs<SHCSInitInfo>(info);
    if (!CBaseSGBSlot::Init(info) || !IsInitialised())
        return IsInitialised();
    // Kept for the event handlers, which need the ids after Init has returned.
    m_info = slotInfo;
    if (m_info.isFirstPage)
    {
        // The cast gives the two layer types a common one for the list. An effect that fails to
        // start does not fail the page, as its result is dropped.
        for (CBaseSGBLayer* pFx : {static_cast<CBaseSGBLayer*>(m_pFxCoin), static_cast<CBaseSGBLayer*>(m_pFxTickets)})
            if (pFx != nullptr)
                (void)pFx->Init(CBaseSGBLayer::TSGBInitInfo());
        SetupRow(m_pIconCoins, m_pCoinsName, m_pCoinsValue, m_info.resource1, m_info.resource1Max, kFirstIconTag);
        SetupRow(m_pIconTicket, nullptr, nullptr, m_info.resource2, m_info.resource2Max, kFirstIconTag + 1);
        SetupRow(m_pIconSocios, m_pSociosName, m_pSociosValue, m_info.resource3, m_info.resource3Max,
                 kFirstIconTag + 2);
    }
    else
    {
        SetupRow(m_pIconPrestigio, m_pPrestigioName, m_pPrestigioValue, m_info.resource1, m_info.resource1Max,
                 kFirstIconTag);
        SetupRow(m_pIconLiga, m_pLigaName, m_pLigaValue, m_info.resource2, m_info.resource2Max, kFirstIconTag + 1);
        SetupRow(m_pIconXP, m_pXPName, m_pXPValue, m_info.resource3, m_info.resource3Max, kFirstIconTag + 2);
    }
    // A slot can hold the nodes of both pages, so those of the other page are hidden. The handle
    // shows only on the second page.
    for (const auto& [pNode, bShown] : {std::pair<SGNode*, bool>{m_pSlotA, m_info.isFirstPage},
                                        std::pair<SGNode*, bool>{m_pSlotB, !m_info.isFirstPage},
                                        std::pair<SGNode*, bool>{m_pDragger, !m_info.isFirstPage}})
        if (pNode != nullptr)
            pNode->setVisible(bShown);
    // Connected last, when the rows and the stored ids are ready for the handlers.
    CPlayerDataEvents& events = CPlayerDataEvents::Get();
    m_playerListener.Connect(events.OnChanged, this, &CHeaderCitySlot::OnPlayerChanged);
    m_gainedListener.Connect(events.OnResourceGained, this, &CHeaderCitySlot::OnResourceChanged);
    m_lostListener.Connect(events.OnResourceLost, this, &CHeaderCitySlot::OnResourceChanged);
    return IsInitialised();
}

void CHeaderCitySlot::SetupRow(SGNode* pHolder, CShadowLabel* pName, CShadowLabel* pValue, int nResource, int nMaximum,
                               int nTag)
{
    if (pHolder != nullptr)
    {
        // Clearing first keeps a repeated Init from stacking icons. The tags run 45, 46 and 47 by
        // row, the same on either page.
        pHolder->removeAllChildrenWithCleanup(true);
        pHolder->setTag(nTag);
        if (const CItemDef* pItem = Item(nResource))
            if (SGNode* pIcon = pItem->CreateIconSprite())
                pHolder->addChild(pIcon);
    }
    WidgetBinding::SetText(pName, NameText(nResource, nMaximum));
    WidgetBinding::SetText(pValue, ValueText(nResource, nMaximum));
}

void CHeaderCitySlot::Release()
{
    // These run whether or not the slot is initialised, so the three events no longer reach it
    // during the teardown below.
    m_playerListener.Disconnect();
    m_gainedListener.Disconnect();
    m_lostListener.Disconnect();
    if (IsInitialised())
        for (CBaseSGBLayer* pFx : {static_cast<CBaseSGBLayer*>(m_pFxCoin), static_cast<CBaseSGBLayer*>(m_pFxTickets)})
            if (pFx != nullptr)
                pFx->Release();
    CBaseSGBSlot::Release();
}

bool CHeaderCitySlot::onAssignSGBMemberVariable(SGObject*, SGString* pName, SGNode* pNode)
{
    return Members().Bind(*this, pName, pNode);
}

SGNode* CHeaderCitySlot::GetMember(const char* szName) const
{
    return Members().Find(*this, szName);
}

extension::SEL_SGControlHandler CHeaderCitySlot::onResolveSGBSGControlSelector(SGObject* pTarget, SGString* pName)
{
    if (WidgetBinding::Is(pName, "onDragger"))
        return sgcontrol_selector(CHeaderCitySlot::OnDragger);
    return CBaseSGBSlot::onResolveSGBSGControlSelector(pTarget, pName);
}

// The strip's pages draw by passes within the list's clip: the rows' icons go out together, then the ticket
// counter's sparkle (under its texts), the texts, then the coin effect and the handle (over their row's icon and
// texts), as each page draws them in place; no part overlaps another row's.
void CHeaderCitySlot::OnAddedToList()
{
    if (m_pDragger != nullptr)
        (void)SetupButton(m_pDragger, "", GetList());
    CScrollList* pList = GetList();
    if (pList == nullptr || pList->getContainer() == nullptr)
        return;
    // The container has to collect the passes for the numbers below to order drawing across rows.
    // The page-wide calls come before those for single effects; the other way round, a page could
    // overwrite the passes of parts inside it.
    pList->getContainer()->setCollectsDrawPasses(true);
    for (SGNode* pPage : {m_pSlotA, m_pSlotB})
        GameUtils::SetDrawPasses(pPage, kIconPass, kTextPass);
    GameUtils::SetDrawPasses(m_pFxTickets, kSparklePass, kTextPass);
    GameUtils::SetDrawPasses(m_pFxCoin, kEffectPass, kTextPass);
    if (m_pDragger != nullptr)
        m_pDragger->setDrawPass(kEffectPass);
}

void CHeaderCitySlot::OnDragger(SGObject*, unsigned int)
{
    CScrollList* pList = GetList();
    if (pList == nullptr)
        return;
    // An offset of exactly zero means the strip rests at its start, so the handle goes forward;
    // any other offset, even halfway through a scroll, goes back.
    if (pList->getContainer()->getPosition().equals(SGPointZero))
        pList->OnNextPressed();
    else
        pList->OnPrevPressed();
}

void CHeaderCitySlot::Write(CShadowLabel* pLabel, int nResource, int nMaximum)
{
    WidgetBinding::SetText(pLabel, ValueText(nResource, nMaximum));
}

void CHeaderCitySlot::OnPlayerChanged(CGamePlayerData*)
{
    // Only the members row is written on the first page: coins wait for their animation and the
    // ticket layer refreshes itself. The amounts come from CityLookup, not from the event's
    // argument.
    if (m_info.isFirstPage)
    {
        Write(m_pSociosValue, m_info.resource3, m_info.resource3Max);
        return;
    }
    Write(m_pPrestigioValue, m_info.resource1, m_info.resource1Max);
    Write(m_pLigaValue, m_info.resource2, m_info.resource2Max);
    Write(m_pXPValue, m_info.resource3, m_info.resource3Max);
}

void CHeaderCitySlot::OnResourceChanged(const CPlayerDataEvents::SResourceEvent& event)
{
    if (!m_info.isFirstPage || event.nItemId != CGamePlayerData::kCoins || !isRunning())
        return;
    if (m_pFxCoin != nullptr)
        m_pFxCoin->PlayAnimation("anim", nullptr, nullptr);
    PlayAnimation("coin", this, SG_CALLFUNC_SELECTOR(CHeaderCitySlot::OnCoinTimelineDone));
}

void CHeaderCitySlot::OnCoinTimelineDone()
{
    // The amount is read now, not when the event came, so several changes before this point show
    // as the latest total.
    Write(m_pCoinsValue, CGamePlayerData::kCoins, 0);
}
