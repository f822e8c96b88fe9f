/*
 * Lists the power-ups of a set of types and keeps two totals for them, the new ones and the held
 * ones. SetPowerupList stores the types and builds the rows, then Recount works out the totals and
 * fires OnChanged for whoever shows them. A detail panel can lie beside the list; CloseDetail
 * slides it away and DropDetail removes it once the slide is over.
 */
#include "classes/client/view/gui/building/CBuildingPowerUps.h"

#include "classes/client/view/gui/building/BuildingScreens.h"
#include "classes/client/view/gui/building/CPowerupDisplaySlot.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/client/view/gui/widgets/CVList.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CPlayerDataEvents.h"
#include "classes/common/data/CPowerupDef.h"
#include "classes/common/data/CShopPackDef.h"
#include "classes/common/game/CGamePlayer.h"
#include "sg2d/SGDirector.h"
#include "sg2d/actions/SGCallFunc.h"
#include "sg2d/actions/SGDelayTime.h"
#include "sg2d/actions/SGEaseIn.h"
#include "sg2d/actions/SGMoveTo.h"
#include "sg2d/actions/SGSequence.h"

#include <memory>

using namespace sg2d;

namespace
{
constexpr float kSlideTime = 0.3f;
constexpr float kSlideRate = 1.8f;
// Added to the slide time, so the detail panel is removed 0.3 + 0.1 = 0.4 seconds after the close
// begins, when its own slide has ended.
constexpr float kDropDelay = 0.1f;
} // namespace

CBuildingPowerUps::~CBuildingPowerUps()
{
    CBuildingPowerUps::Release();
}

bool CBuildingPowerUps::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseSGBLayer::Init(info) || !IsInitialised())
        return IsInitialised();
    if (m_pList != nullptr)
    {
        CVList::TGLInitInfo list;
        list.touchMode = CScrollList::kTouchSlotsAndScroll;
        (void)m_pList->Init(list);
        m_pList->setVisible(true);
    }
    m_nNewCount = 0;
    m_nHeldCount = 0;
    m_pDetail = nullptr;
    // Cleared before the list is set, so SetPowerupList cannot take old types for the current ones
    // and skip building the rows.
    m_types.clear();
    // An init info of another kind is accepted and leaves the list empty, as an empty set of types
    // does.
    const auto* pInfo = dynamic_cast<const TBPInitInfo*>(&info);
    if (pInfo != nullptr && !pInfo->types.empty())
        SetPowerupList(pInfo->types);
    if (CGamePlayer* pPlayer = BuildingScreens::Player())
        m_playerListener.Connect(pPlayer->OnChanged, this, &CBuildingPowerUps::OnPlayerChanged);
    m_dataListener.Connect(CPlayerDataEvents::Get().OnChanged, this, &CBuildingPowerUps::OnPlayerDataChanged);
    return IsInitialised();
}

void CBuildingPowerUps::Release()
{
    if (IsInitialised())
    {
        m_playerListener.Disconnect();
        m_dataListener.Disconnect();
        if (m_pList != nullptr)
            m_pList->Release();
        m_types.clear();
        m_pDetail = nullptr;
    }
    CBaseSGBLayer::Release();
}

bool CBuildingPowerUps::onAssignSGBMemberVariable(SGObject*, SGString* pName, SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode, {{"list", WidgetBinding::Slot(m_pList)}});
}

// The same types as before keep their rows and only get touch and totals renewed. The comparison
// includes the order, so {1, 2} followed by {2, 1} rebuilds the list. An empty set takes the long
// way and clears the rows.
void CBuildingPowerUps::SetPowerupList(const std::vector<int>& types)
{
    if (types == m_types && !types.empty())
    {
        if (m_pList != nullptr)
            m_pList->setTouchEnabled(true);
        Recount();
        return;
    }
    if (m_pList != nullptr)
        m_pList->RemoveAllSlots();
    // Stored before the lookup below and before Recount, which both work from m_types.
    m_types = types;
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    // Owns the init infos while the second vector passes plain pointers to them, so it has to live
    // until AddSlots returns.
    std::vector<std::unique_ptr<CPowerupDisplaySlot::TSlotInitInfo>> rows;
    if (pContent != nullptr)
        for (const CModifierDef* pModifier : pContent->GetModifierDefsByAmbits(m_types))
        {
            auto row = std::make_unique<CPowerupDisplaySlot::TSlotInitInfo>();
            row->modifier = pModifier;
            rows.push_back(std::move(row));
        }
    std::vector<const CBaseSGBSlot::TSlotInitInfoBase*> infos;
    for (const auto& row : rows)
        infos.push_back(row.get());
    if (m_pList != nullptr)
    {
        m_pList->AddSlots(infos, false);
        m_pList->setTouchEnabled(true);
    }
    Recount();
}

// The totals are zeroed first, so a missing content manager, player or player data leaves both at
// 0. Two sold power-ups with 1 and 2 new, and 3 and 0 of their packs held, give totals of 3 and 3.
void CBuildingPowerUps::Count()
{
    m_nNewCount = 0;
    m_nHeldCount = 0;
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    const CGamePlayer* pPlayer = BuildingScreens::Player();
    const CGamePlayerData* pData = BuildingScreens::PlayerData();
    if (pContent == nullptr || pPlayer == nullptr || pData == nullptr)
        return;
    for (const CModifierDef* pModifier : pContent->GetModifierDefsByAmbits(m_types))
        for (const auto& [pPowerup, pPack] : BuildingScreens::SoldPowerups(pModifier, false))
        {
            m_nNewCount += pPlayer->GetPowerupCount(pPowerup->GetID());
            m_nHeldCount += pData->GetItemCountById(pPack->GetObjectId());
        }
}

// Fires after the totals are set, so listeners read the new ones, and also when they have not
// changed.
void CBuildingPowerUps::Recount()
{
    Count();
    OnChanged.Fire(this);
}

// Moves the list back to 0 while the panel leaves by the width of the window: at a width of 1024
// it ends at x = 1024. The pointer stays set until DropDetail runs at the end of the list's
// sequence.
void CBuildingPowerUps::CloseDetail()
{
    if (m_pDetail == nullptr || m_pList == nullptr)
        return;
    // Stops a slide still under way, along with a removal still waiting from an earlier call,
    // before the new sequence starts.
    m_pList->stopAllActions();
    m_pList->runAction(SGSequence::create(
        SGEaseIn::create(SGMoveTo::create(kSlideTime, SGPoint(0, 0)), kSlideRate), SGDelayTime::create(kDropDelay),
        SGCallFunc::create(this, SG_CALLFUNC_SELECTOR(CBuildingPowerUps::DropDetail))));
    const float fWidth = SGDirector::sharedDirector()->getWinSize().width;
    m_pDetail->runAction(SGEaseIn::create(SGMoveTo::create(kSlideTime, SGPoint(fWidth, 0)), kSlideRate));
}

// Does nothing if the pointer was cleared in the meantime, as Release does. Clearing it after the
// removal makes a later CloseDetail return at once.
void CBuildingPowerUps::DropDetail()
{
    if (m_pDetail == nullptr)
        return;
    m_pDetail->removeFromParentAndCleanup(true);
    m_pDetail = nullptr;
}
