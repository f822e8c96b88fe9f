/*
 * Init fills in a missing price, CanExecute checks the task and the chosen payment, and Execute
 * shortens the task, counts the seconds in the player's statistics and the quests, and then takes
 * the payment. Execute uses the task and the player without testing them, so CanExecute must have
 * passed just before.
 */
#include "classes/common/control/commands/GameCmdUseAccelerator.h"

#include "classes/common/IGameWorldLink.h"
#include "classes/common/SGameMetricEvent.h"
#include "classes/common/control/commands/CommandRecords.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CItemDef.h"
#include "classes/common/data/CModifierDef.h"
#include "classes/common/data/CPowerupDef.h"
#include "classes/common/data/CQuestDef.h"
#include "classes/common/data/CShopPackDef.h"
#include "classes/common/data/CTaskData.h"

#include <algorithm>

namespace
{
constexpr int kAcceleratorPackCategory = CItemDef::kCategoryAccelerators;
constexpr int kAccelerateQuestType = CQuestDef::kTypeAcelTime;
} // namespace

bool CGameCmdUseAccelerator::Init(const TInitInfoBase& info)
{
    if (!CGameCommand::Init(info))
        return IsInitialised();
    m_info = dynamic_cast<const TInitInfo&>(info);
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    // A price given by the caller stands; the shop is searched only for an item at price 0.
    if (m_info.price == 0 && m_info.itemId != -1 && pContent != nullptr)
    {
        for (const CShopPackDef* pPack : pContent->GetShopPacksByCategory(kAcceleratorPackCategory))
        {
            // Packs at price 0 are passed over and the first priced one for the item wins, cut to
            // a whole number: 4.5 becomes 4.
            if (pPack->GetObjectId() == m_info.itemId && pPack->GetPrice() != 0.0f)
            {
                m_info.price = static_cast<int32_t>(pPack->GetPrice());
                break;
            }
        }
    }
    return IsInitialised();
}

int CGameCmdUseAccelerator::CanExecute()
{
    const CGamePlayerData* pPlayer = CommandRecords::Player();
    if (pPlayer == nullptr || CommandRecords::Own<CTaskData>(m_info.taskDataId) == nullptr)
        return kCannotExecute;
    // The locker can pay only with an item, so finishing a task without one needs premium.
    if (!m_info.usePremium)
        return m_info.itemId != -1 && pPlayer->HasLockerItems(m_info.itemId, 1) ? kCanExecute : kCannotExecute;
    if (m_info.itemId != -1 && m_info.price <= 0)
        return kCannotExecute;
    // Negative prices must be ruled out because Execute adds the negated price, which would then
    // raise the player's premium.
    return m_info.price >= 0 && pPlayer->GetPremium() >= m_info.price ? kCanExecute : kCannotExecute;
}

void CGameCmdUseAccelerator::Execute()
{
    CTaskData* pTask = CommandRecords::Own<CTaskData>(m_info.taskDataId);
    CGamePlayerData* pPlayer = CommandRecords::Player();
    // Without an item the limit is the full time left. With 900 seconds left, an item worth 600
    // takes 600; with 300 left, it takes 300.
    int32_t nLimit = pTask->GetTimeLeft();
    if (m_info.itemId != -1)
    {
        const CPowerupDef* pPowerup = CGameContentMgr::FindDef<CPowerupDef>(m_info.itemId);
        const CModifierDef* pModifier = pPowerup ? pPowerup->GetModifierDef() : nullptr;
        nLimit = pModifier ? pModifier->GetVal() : 0;
        // The purchase event is for items paid with premium, not for units from the locker.
        if (const CItemDef* pItem = CGameContentMgr::FindDef<CItemDef>(m_info.itemId); pItem && m_info.usePremium)
        {
            SGameMetricEvent event(GameMetricNames::kPurchaseItem, "Item", GetMetricText(pItem->GetName()));
            event.AddIntParam("Cost", m_info.price);
            event.Send();
        }
    }
    // A task due but not finished has a negative time left: it gains no seconds.
    const int32_t nSeconds = std::max(std::min(pTask->GetTimeLeft(), nLimit), 0);
    pPlayer->GetStats().accsecs += nSeconds;
    if (nSeconds > 0)
    {
        pTask->Accelerate(nSeconds);
        IGameWorldLink::Get().UpdateQuestsWithValue(kAccelerateQuestType, nSeconds);
    }
    if (!m_info.usePremium)
        pPlayer->SpendResource(m_info.itemId, 1);
    else
        pPlayer->AddPremium(-m_info.price);
    SetStatus(kExecuted, -1);
}
