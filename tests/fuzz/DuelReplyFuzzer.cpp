// Back-end replies of the duels and notices: the first byte picks the reader (duel reports, notifications,
// blackboards of the rival search, profiles of the nick search), the rest is the reply text. A duel report read
// must never reach the framework's data exception, which ends the game.
#include "KeloFramework/classes/core/CKeloException.h"
#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/common/control/commands/GameCmdDuelSearchByNick.h"
#include "classes/common/control/commands/GameCmdSearchDuelOpponents.h"
#include "classes/common/control/commands/GameCmdSearchDuelReports.h"
#include "classes/common/data/CDuelMgrData.h"
#include "classes/common/data/CDuelReportData.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/game/CSocialNotificationMgr.h"

#include <cstdlib>
#include <memory>
#include <vector>

#include "tests/fuzz/FuzzSupport.h"

namespace
{
struct SDataFault
{
    void On(const CKeloException&)
    {
        if (bStrict)
            std::abort();
    }
    bool bStrict = false;
};

CGameDataMgr* g_pData = nullptr;
SDataFault g_fault;
TEventListener<const CKeloException&> g_listener;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::SilenceLogs();
    g_pData = new CGameDataMgr();
    (void)g_pData->Init();
    g_listener.Connect(CKeloException::GetExceptionSignal(),
                       TDelegate<const CKeloException&>(&g_fault, &SDataFault::On));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize)
{
    if (uSize == 0)
        return 0;
    const std::string strText = FuzzSupport::Text(pData + 1, uSize - 1);
    switch (pData[0] % 4)
    {
    case 0:
    {
        CDuelMgrData book;
        std::vector<std::unique_ptr<CDuelReportData>> reports;
        g_fault.bStrict = true;
        (void)CGameCmdSearchDuelReports::ReadReports(strText, "user1", 1700000000, book, reports);
        g_fault.bStrict = false;
        break;
    }
    case 1:
    {
        std::vector<CSocialNotificationMgr::SNotification> notifications;
        std::vector<std::string> ids;
        (void)CSocialNotificationMgr::ReadNotifications(strText, notifications, ids);
        break;
    }
    case 2:
    {
        TDuelOpponents users;
        (void)CGameCmdSearchDuelOpponents::ReadBlackBoards(strText, "user1", users);
        break;
    }
    default:
    {
        TDuelOpponents users;
        (void)CGameCmdDuelSearchByNick::ReadProfiles(strText, "user1", users);
        break;
    }
    }
    return 0;
}
