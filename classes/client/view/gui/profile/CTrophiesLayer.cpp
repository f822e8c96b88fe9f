/*
 * Runs a trophy room that serves both for viewing and, when opened with a pick slot other than -1,
 * for choosing a trophy. Init readies the shelves first and then spreads the achievements over
 * them by their order number, while a listener redraws the crest whenever the player's data
 * changes. One tooltip at most is open, and it goes on a repeated request, on leaving, on closing
 * and on release. Closing may have to wait: a flag set by Close is picked up by OnUncoverBegin,
 * and CloseWhenOnTop then retries until the scene lets the room go.
 */
#include "classes/client/view/gui/profile/CTrophiesLayer.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/framework/CGameScene.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/headers/CHeaderCompBack.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/profile/CTrophySlot.h"
#include "classes/client/view/gui/profile/ProfileScreens.h"
#include "classes/common/data/CAchievementDef.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CPlayerDataEvents.h"
#include "classes/common/data/CProfileMgr.h"
#include "sg2d/sprite_nodes/SGSprite.h"

using WidgetBinding::Slot;

CTrophiesLayer::~CTrophiesLayer()
{
    // The qualified name spells out that this class's own Release runs, since virtual calls in a
    // destructor do not reach a derived class.
    CTrophiesLayer::Release();
}

void CTrophiesLayer::onExit()
{
    CBaseSGBLayer::onExit();
    RemoveTooltip();
}

bool CTrophiesLayer::Init(const CSceneLayer::TInitInfo& info)
{
    // The info must really be a TLInitInfo, because the pick slot is read from it.
    const TLInitInfo& room = WidgetBinding::InfoAs<TLInitInfo>(info);
    m_pTooltip = nullptr;
    if (!CBaseSGBLayer::Init(info))
        return false;
    // Here -1 means viewing only; any other value adds kPickWallRise to the wall's height, shows
    // the back header and changes the title.
    m_nPickSlot = room.pickSlot;
    if (m_pWall != nullptr)
        m_pWall->setContentSize(
            sg2d::SGSize(getContentSize().width, getContentSize().height + (m_nPickSlot == -1 ? 0.0f : kPickWallRise)));
    m_bCloseWhenUncovered = false;
    if (m_pHeader != nullptr)
    {
        CHeaderCompBack::THCBInitInfo header;
        // Back is handled through OnBack, which ends in Close, so the header must not pop a layer
        // itself.
        header.popOnBack = false;
        (void)m_pHeader->Init(header);
        m_backListener.Connect(m_pHeader->OnBack, this, &CTrophiesLayer::OnBack);
        m_pHeader->setVisible(m_nPickSlot != -1);
    }
    m_changedListener.Connect(CPlayerDataEvents::Get().OnChanged, this, &CTrophiesLayer::RefreshCrest);
    // The listener reports only later changes, so the first crest is drawn by hand.
    RefreshCrest(ScreenKit::PlayerData());
    m_strTitle = ProfileScreens::Localize(m_nPickSlot == -1 ? "##IDS_WTT_TROPHY##" : "##IDS_TROPHY_PICK##");
    for (CTrophySlot* pShelf : m_shelves)
    {
        CTrophySlot::TTSlotInitInfo shelf;
        shelf.pickSlot = m_nPickSlot;
        shelf.owner = this;
        if (pShelf != nullptr)
            (void)pShelf->Init(shelf);
    }
    PlaceTrophies();
    return true;
}

// Fills both outputs only when it returns true. Consecutive order numbers go down the shelf
// indices, then on to the next position: with four shelves, ord 0 gives shelf 3, position 0, and
// ord 5 gives shelf 2, position 1.
bool CTrophiesLayer::FindPlace(const CAchievementDef& trophy, int& nShelf, int& nPosition)
{
    constexpr int kPlaces = kShelves * CTrophySlot::kPlaces;
    const int nOrd = trophy.GetOrd();
    // A place the shelves do not have would land on a shelf or a position that does not exist.
    if (nOrd < 0 || nOrd >= kPlaces)
    {
        g_pLogFunc("WARN", "CTrophiesLayer: trophy %d has no place on the shelves (ord %d): left out", trophy.GetID(),
                   nOrd);
        return false;
    }
    nShelf = kShelves - 1 - nOrd % kShelves;
    nPosition = nOrd / kShelves;
    return true;
}

void CTrophiesLayer::PlaceTrophies()
{
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    if (pContent == nullptr)
        return;
    for (const CAchievementDef* pTrophy : pContent->GetAchievementsByCategory(-1))
    {
        int nShelf = 0, nPosition = 0;
        // The order of the tests matters: the pointer is checked before it is dereferenced, and
        // FindPlace must succeed before nShelf is used as an index.
        if (pTrophy != nullptr && FindPlace(*pTrophy, nShelf, nPosition) && m_shelves[nShelf] != nullptr)
            m_shelves[nShelf]->SetTrophy(nPosition, pTrophy);
    }
}

void CTrophiesLayer::Release()
{
    // Makes a repeated call harmless, as when the destructor follows an explicit Release.
    if (!IsInitialised())
        return;
    m_backListener.Disconnect();
    m_changedListener.Disconnect();
    m_bCloseWhenUncovered = false;
    // Drops a retry still pending from an unfinished close, so it cannot fire on a released room.
    unschedule(SG_SCHEDULE_SELECTOR(CTrophiesLayer::CloseWhenOnTop));
    RemoveTooltip();
    for (CTrophySlot* pShelf : m_shelves)
        if (pShelf != nullptr)
            pShelf->Release();
    if (m_pHeader != nullptr)
        m_pHeader->Release();
    CBaseSGBLayer::Release();
}

CSceneLayer::TLayerInfo CTrophiesLayer::GetLayerInfo()
{
    return SlidingScreenInfo();
}

bool CTrophiesLayer::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"SGBFileBalda0", Slot(m_shelves[0])},
                                {"SGBFileBalda1", Slot(m_shelves[1])},
                                {"SGBFileBalda2", Slot(m_shelves[2])},
                                {"SGBFileBalda3", Slot(m_shelves[3])},
                                {"escudo", Slot(m_pCrest)},
                                {"wall", Slot(m_pWall)},
                                {"headerCompBack", Slot(m_pHeader)}});
}

THeaderConfig CTrophiesLayer::GetHeaderConfig()
{
    return ProfileScreens::HeaderConfig(m_strTitle);
}

// Works as a toggle keyed by title: asking again for the tooltip already open just closes it,
// while another title replaces it.
void CTrophiesLayer::ShowTooltip(const CTrophyTooltip::TTInitInfo& info)
{
    std::string strOpen;
    if (m_pTooltip != nullptr)
    {
        strOpen = m_pTooltip->GetTitle();
        RemoveTooltip();
    }
    if (info.title == strOpen)
        return;
    auto* pTooltip = GetOrCreateLayer<CTrophyTooltip>(CGameViewDirector::Get(), nullptr);
    if (pTooltip == nullptr || !pTooltip->Init(info))
    {
        g_pLogFunc("WARN", "CTrophiesLayer::ShowTooltip(): the tooltip cannot be had");
        // This tooltip was never added as a child, so RemoveTooltip would not find it and it is
        // given back here.
        if (pTooltip != nullptr)
            CBaseSGBLayer::ReturnUnheld(pTooltip);
        return;
    }
    m_pTooltip = pTooltip;
    addChild(pTooltip, 10);
}

void CTrophiesLayer::RemoveTooltip()
{
    if (m_pTooltip == nullptr)
        return;
    CTrophyTooltip* pTooltip = m_pTooltip;
    // The member is cleared before the teardown, so a nested call finds nothing left to remove.
    m_pTooltip = nullptr;
    pTooltip->Release();
    pTooltip->removeFromParentAndCleanup(true);
}

void CTrophiesLayer::RefreshCrest(CGamePlayerData* pPlayer)
{
    // Changes to other players' data are ignored; the crest shown is that of the local player.
    if (m_pCrest == nullptr || pPlayer == nullptr || pPlayer != ScreenKit::PlayerData())
        return;
    // The old crest goes first, so redraws do not pile up; if no new sprite can be made, the
    // holder stays empty.
    m_pCrest->removeAllChildrenWithCleanup(true);
    sg2d::SGNode* pNode = CProfileMgr::CreateProfileNode(pPlayer->GetProfile().shieldLayers);
    sg2d::SGSprite* pSprite = pNode != nullptr ? GameUtils::ConvertNodeToSprite(pNode) : nullptr;
    if (pSprite == nullptr)
        return;
    pSprite->setOpacity(kCrestOpacity);
    const sg2d::SGSize size = m_pCrest->getContentSize();
    // Places the sprite at the holder's middle: a holder of 100 by 80 gives 50, 40.
    pSprite->setPosition(sg2d::SGPoint(size.width / 2, size.height / 2));
    m_pCrest->addChild(pSprite);
}

void CTrophiesLayer::OnBack(CHeaderCompBack*)
{
    Close();
}

void CTrophiesLayer::Close()
{
    RemoveTooltip();
    CGameScene* pScene = CGameViewDirector::CurrentGameScene();
    // Only the room goes: with a popup over it, the room waits to be uncovered instead of popping the popup.
    m_bCloseWhenUncovered = pScene != nullptr && !pScene->RemoveLayer(this) && pScene->IsInStack(this);
}

void CTrophiesLayer::OnUncoverBegin()
{
    CBaseSGBLayer::OnUncoverBegin();
    // The pop that uncovers the room is still running: the room goes once it is on top.
    if (m_bCloseWhenUncovered)
        scheduleOnce(SG_SCHEDULE_SELECTOR(CTrophiesLayer::CloseWhenOnTop), 0.0f);
}

void CTrophiesLayer::CloseWhenOnTop(float)
{
    CGameScene* pScene = CGameViewDirector::CurrentGameScene();
    // The state is checked afresh because the room may have left the stack since this call was
    // scheduled.
    if (!m_bCloseWhenUncovered || pScene == nullptr || !pScene->IsInStack(this))
        return;
    if (pScene->RemoveLayer(this))
        m_bCloseWhenUncovered = false;
    else if (pScene->GetTopLayer() == this)
        scheduleOnce(SG_SCHEDULE_SELECTOR(CTrophiesLayer::CloseWhenOnTop), 0.0f);
}
