/*
 * Counts the user's verified transactions on the back end and turns the answer into two flags of
 * the main record. One flag says that the question was answered, the other that at least one
 * purchase was found.
 */
#include "classes/common/control/commands/GameCmdCheckSomePurchaseDone.h"

#include "KeloFramework/classes/core/CJsonPrinter.h"
#include "KeloFramework/classes/core/CKeloStorageMgr.h"
#include "classes/common/IGameServerInfo.h"
#include "classes/common/control/commands/CommandRecords.h"
#include "classes/common/data/CMainData.h"

std::string CGameCmdCheckSomePurchaseDone::MakeFilter(const std::string& strUserID)
{
    // AppendString supplies the quotes round the id, as the literals here have none: the id u1
    // gives {"userId":"u1","verified":true}.
    std::string strFilter = "{\"userId\":";
    CJsonPrinter::AppendString(strFilter, strUserID);
    return strFilter + ",\"verified\":true}";
}

void CGameCmdCheckSomePurchaseDone::Execute()
{
    SetStatus(kWaiting, -1);
    CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    CKeloStorageMgr* pStorage = pMgr ? pMgr->GetStorageMgr() : nullptr;
    const std::string strFilter = MakeFilter(IGameServerInfo::Get().GetLoggedUserId());
    WaitFor(pStorage ? pStorage->CountEntities("transaction", strFilter.c_str()) : nullptr,
            [this](CKeloLatentResult* pCounted)
            {
                const auto* pCount = static_cast<TKeloLatentResult<int>*>(pCounted);
                CMainData* pMain = CommandRecords::Main();
                // A failed count leaves both flags as they were, so purchasesChecked is not set on
                // the strength of an answer that never came.
                if (pCount == nullptr || pCount->GetState() != CKeloLatentObject::STATE_DONE || pMain == nullptr)
                    return SetStatus(kFailed, -1);
                pMain->SetBoolProp("purchasesChecked", true);
                // A count of 0 sets only purchasesChecked; somePurchaseDone is never reset to
                // false here, so an earlier true stays.
                if (pCount->GetResult() && *pCount->GetResult() >= 1)
                    pMain->SetBoolProp("somePurchaseDone", true);
                SetStatus(kExecuted, -1);
            });
}
