#include "classes/client/view/gui/framework/CityScreens.h"
#include "classes/client/view/gui/mail/CMailInboxLayer.h"
#include "classes/client/view/gui/mail/CMailInboxSlot.h"
#include "classes/client/view/gui/mail/CMailMainLayer.h"
#include "classes/client/view/gui/mail/CMailOpenLayer.h"
#include "classes/client/view/gui/scenes/CCityScene.h"
#include "classes/common/IGameServerInfo.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CMailData.h"
#include "classes/common/data/CMailMgrData.h"
#include "KeloFramework/classes/core/CKeloStorageMgr.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/classes/client/view/gui/screens/CityScreensBench.h"

namespace
{
using city_start_bench::RunFrame;

// A mail from a rival to the logged user stored in the inbox; its sender, subject and text end in a run of "W" of
// the length given (0 for none), as another player may write them. False when it was not stored.
bool StoreMail(int nIndex, size_t nLongText)
{
    CGameDataMgr* pData = CGameDataMgr::GetInstance();
    CKeloStorageMgr* pStorage = pData != nullptr ? pData->GetStorageMgr() : nullptr;
    if (pStorage == nullptr)
        return false;
    const std::string strLong(nLongText, 'W');
    const std::string strIndex = std::to_string(nIndex);
    CMailData::TMailDataInitInfo info;
    info.transient = true;
    info.userID = IGameServerInfo::Get().GetLoggedUserId();
    info.fromUserID = "rival-" + strIndex;
    info.fromUserDataID = "rival-main-" + strIndex;
    info.from = "rival" + strIndex + strLong;
    info.subject = "Subject " + strIndex + strLong;
    info.text = "Text of mail " + strIndex + strLong;
    info.date = IGameServerInfo::Get().GetServerTime() - 60 * (nIndex + 1);
    info.type = CMailData::kPlayerMail;
    std::unique_ptr<CMailData> pMail(CGameObjectData::Create<CMailData>(info));
    const SEntityAcl acl{{info.fromUserID}, {info.userID}, {info.userID}};
    CKeloLatentResult* pResult = pMail != nullptr ? pStorage->CreateEntity("mailInbox", pMail.get(), &acl) : nullptr;
    for (int i = 0; pResult != nullptr && !pResult->IsReady() && i < 600; ++i)
        RunFrame();
    return pResult != nullptr && pResult->GetState() == CKeloLatentObject::STATE_DONE;
}

// The city started offline with a page of player mails in the inbox, and the mail screen open on the inbox, as the
// footer's mail button opens it.
class CFullInbox
{
public:
    CFullInbox(benchmark::State& state, const char* szHome, size_t nLongText)
        : m_city(state, "MAIL_BENCH_LOG", szHome)
    {
        if (!m_city.IsRunning())
            return;
        for (int i = 0; i < CMailMgrData::kPageSize; ++i)
        {
            if (!StoreMail(i, nLongText))
            {
                state.SkipWithError("a mail could not be stored");
                return;
            }
        }
        auto* pMain = dynamic_cast<CMailMainLayer*>(
            CityScreens::Push(CMailMainLayer::kName, "CMailMainLayer", CBaseSGBLayer::TSGBInitInfo()));
        m_pInbox = pMain != nullptr ? pMain->GetInbox() : nullptr;
        for (int i = 0; m_pInbox != nullptr && i < 600 && (i < 2 || m_pInbox->IsWaiting()); ++i)
            RunFrame();
        m_bReady = m_pInbox != nullptr && city_screens_bench::Settle() &&
                   m_pInbox->GetSlotCount() == CMailMgrData::kPageSize;
        if (!m_bReady)
            state.SkipWithError("the inbox does not show its page of mails");
    }
    bool IsReady() const { return m_bReady; }
    CMailInboxLayer* GetInbox() const { return m_pInbox; }

private:
    city_screens_bench::CRunningCity m_city;
    CMailInboxLayer* m_pInbox = nullptr;
    bool m_bReady = false;
};

// A frame of the inbox showing a page of ten player mails (main-thread CPU time), and its draw calls; with senders,
// subjects and texts of 100,000 characters as well. Target: the frame's 16.7 ms either way.
void BM_MailInboxFrame(benchmark::State& state)
{
    CFullInbox inbox(state, "mail_inbox_frame_bench_home", static_cast<size_t>(state.range(0)));
    if (!inbox.IsReady())
        return;
    city_start_bench::TimeFrames(state);
}
BENCHMARK(BM_MailInboxFrame)->Arg(0)->Arg(100000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(200);

// A frame of the reader opened on the inbox's first mail by a tap on its row; with a sender, subject and text of
// 100,000 characters as well. Target: the frame's 16.7 ms either way.
void BM_MailOpenFrame(benchmark::State& state)
{
    CFullInbox inbox(state, "mail_open_frame_bench_home", static_cast<size_t>(state.range(0)));
    if (!inbox.IsReady())
        return;
    inbox.GetInbox()->GetSlot(0)->OnTapped();
    CCityScene* pCity = CCityScene::GetCurrent();
    if (!city_screens_bench::Settle() || pCity == nullptr ||
        dynamic_cast<CMailOpenLayer*>(pCity->GetTopLayer()) == nullptr)
    {
        state.SkipWithError("the mail did not open");
        return;
    }
    city_start_bench::TimeFrames(state);
}
BENCHMARK(BM_MailOpenFrame)->Arg(0)->Arg(100000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(200);
} // namespace
