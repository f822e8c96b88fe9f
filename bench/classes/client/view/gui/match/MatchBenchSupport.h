#pragma once

#include "classes/common/data/championship/CChallengeData.h"
#include "classes/common/game/CChallenge.h"
#include "classes/common/game/CChallengeMgr.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CMatch.h"
#include "classes/common/game/CMatchMgr.h"

#include "bench/classes/client/view/gui/scenes/CityStartBench.h"

// The first challenge's match prepared (not played) in a started city, for the match screens' benchmarks.
namespace match_bench
{
constexpr int32_t kFirstChallenge = 700;

// The challenge of the record (initialised here) with its match prepared; null when either fails.
inline CChallenge* PrepareChallengeMatch(CChallengeData& record)
{
    if (!record.Init(CGameObjectData::TInitInfo(kFirstChallenge, false)))
        return nullptr;
    CChallenge* pChallenge = CGameWorld::GetChallengeMgr()->GetChallenge(&record);
    TKeloLatentResult<CMatch*>* pPrepare =
        pChallenge != nullptr ? CGameWorld::GetMatchMgr()->PrepareMatch(pChallenge) : nullptr;
    for (int i = 0; pPrepare != nullptr && !pPrepare->IsReady() && i < 600; ++i)
        city_start_bench::RunFrame();
    if (pPrepare == nullptr || !pPrepare->IsReady() || CGameWorld::GetMatchMgr()->GetMatch() == nullptr)
        return nullptr;
    return pChallenge;
}
} // namespace match_bench
