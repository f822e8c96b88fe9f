#include "KeloFramework/classes/core/CJson.h"
#include "classes/client/system/CGameService.h"
#include "classes/client/view/gui/chat/CChatLayer.h"
#include "classes/client/view/gui/chat/CChatMainLayer.h"
#include "classes/client/view/gui/framework/CityScreens.h"
#include "classes/client/view/gui/scenes/CCityScene.h"
#include "classes/common/data/CChatData.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CMainData.h"
#include "classes/common/game/CChatMgr.h"
#include "sg2d/sgMacros.h"

#include <benchmark/benchmark.h>

#include <string>

#include "bench/classes/client/view/gui/screens/CityScreensBench.h"

namespace
{
using city_start_bench::RunFrame;
using city_start_bench::ThreadSeconds;

constexpr int kLines = 200;

// The city started offline with the universe's room holding 200 lines of 140 characters from 20 players; their
// nicks end in a run of "W" of the length given (0 for none), read as a line from another player is.
class CFullRoom
{
public:
    CFullRoom(benchmark::State& state, const char* szHome, size_t nLongNick = 0)
        : m_city(state, "CHAT_BENCH_LOG", szHome)
    {
        // The start joins the chats only for a player whose age is verified.
        if (m_city.IsRunning() && CChatMgr::GetInstance() == nullptr && CGameService::GetInstance() != nullptr)
            (void)CGameService::GetInstance()->StartChats();
        CGameDataMgr* pData = CGameDataMgr::GetInstance();
        CChatMgr* pChat = CChatMgr::GetInstance();
        if (!m_city.IsRunning())
            return;
        if (pData == nullptr || pData->GetMainData() == nullptr || pChat == nullptr)
        {
            state.SkipWithError("no chat manager in the running game");
            return;
        }
        CChatData::TChatDataInitInfo info;
        info.universe = pData->GetMainData()->GetGameWorld();
        auto* pRoom = new CChatData();
        if (!pRoom->Init(info))
        {
            delete pRoom;
            state.SkipWithError("the room could not be made");
            return;
        }
        pRoom->SetID("bench-room");
        const std::string strText(CChatLayer::kMaxInputChars, 'a');
        for (int i = 0; i < kLines; ++i)
        {
            const std::string strUser = std::to_string(i % 20);
            const std::string strNick = "nick" + strUser + std::string(nLongNick, 'W');
            CJson::Ptr line = CJson::Parse("[" + std::to_string(1000 + i) + ",\"" + strNick + "\",\"" + strText +
                                           "\",\"user-" + strUser + "\",\"main-" + strUser + "\"]");
            const auto read = CChatMsgData::ReadLine(line.get(), "bench");
            if (read)
                const_cast<CChatLineList&>(pRoom->GetMessages()).Append(*read);
        }
        pData->SetCurrentChat(pRoom);
        pChat->SyncMessages();
        m_bReady = true;
    }
    bool IsReady() const { return m_bReady; }

    // The chat screen as the footer opens it; its room page, once the room's rows are in.
    static CChatLayer* Open()
    {
        auto* pScreen = CityScreens::Push<CChatMainLayer>(CBaseSGBLayer::TSGBInitInfo());
        RunFrame();
        CChatLayer* pRoom = pScreen != nullptr ? pScreen->GetRoom() : nullptr;
        return pRoom != nullptr && pRoom->GetRowCount() > 0 ? pRoom : nullptr;
    }

private:
    city_screens_bench::CRunningCity m_city;
    bool m_bReady = false;
};

// The chat screen opened on the full room: the push and the frame that builds its rows (main-thread CPU time).
void BM_ChatRoomOpen(benchmark::State& state)
{
    CFullRoom room(state, "chat_open_bench_home");
    if (!room.IsReady())
        return;
    double fRows = 0.0;
    for (auto _ : state)
    {
        const double fStart = ThreadSeconds();
        CChatLayer* pRoom = CFullRoom::Open();
        state.SetIterationTime(ThreadSeconds() - fStart);
        if (pRoom == nullptr)
        {
            state.SkipWithError("the chat room did not open with its rows");
            break;
        }
        fRows += pRoom->GetRowCount();
        CCityScene::GetCurrent()->PopToFirstLayer();
        (void)city_screens_bench::Settle();
    }
    BenchSupport::ReportWork(state, "rows", fRows);
}
BENCHMARK(BM_ChatRoomOpen)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

// A frame of the open, still chat room over the full room, and the draw calls it sends; with nicks of 100,000
// characters in the lines as well. Target: the frame's 16.7 ms either way.
void BM_ChatRoomFrame(benchmark::State& state)
{
    CFullRoom room(state, "chat_frame_bench_home", static_cast<size_t>(state.range(0)));
    if (!room.IsReady())
        return;
    if (CFullRoom::Open() == nullptr || !city_screens_bench::Settle())
    {
        state.SkipWithError("the chat room did not open with its rows");
        return;
    }
    city_start_bench::TimeFrames(state);
}
BENCHMARK(BM_ChatRoomFrame)->Arg(0)->Arg(100000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(200);
} // namespace
