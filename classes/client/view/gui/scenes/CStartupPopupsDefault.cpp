/*
 * Answers every start-up popup without showing one: each method logs or computes its answer and
 * returns a result that Ended has already completed. Callers therefore see a ready result and go
 * on within the same call. The results are members, so the next popup using the same member resets
 * the earlier answer. IStartupPopups::Get hands out this class until another instance is
 * registered.
 */
#include "classes/client/view/gui/scenes/CStartupPopupsDefault.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/system/CServersConfig.h"
#include "classes/common/game/CGameRandomizer.h"

namespace
{
IStartupPopups*& Registered()
{
    static IStartupPopups* s_pPopups = nullptr;
    return s_pPopups;
}

template <typename Result, typename... Value> Result* Ended(Result& result, bool bOk, Value... value)
{
    // Reset comes first because the same member is completed again on each call. The last argument
    // is the error code, 0 when done and 1 when failed: Ended(m_choice, true, false) completes as
    // done with the answer false, a declined question.
    result.Reset();
    (void)result.Start();
    result.Complete(bOk, value..., bOk ? 0 : 1);
    return &result;
}

int DrawWithGameRandom(int nCount)
{
    CGameRandomizer* pRandom = CGameRandomizer::GetInstance();
    // The upper bound is nCount - 1 so that the draw is an index into nCount entries; without a
    // randomizer the first entry is taken.
    return pRandom ? pRandom->GetRandomInt(0, nCount - 1) : 0;
}

bool IsOpenWorld(int nLanguage)
{
    return nLanguage == -1 || nLanguage == 99999;
}
} // namespace

IStartupPopups& IStartupPopups::Get()
{
    static CStartupPopupsDefault s_default;
    // Register stores the pointer only and takes no ownership; registering null brings the default
    // back.
    return Registered() ? *Registered() : s_default;
}

void IStartupPopups::Register(IStartupPopups* pPopups)
{
    Registered() = pPopups;
}

CKeloLatentResult* CStartupPopupsDefault::ShowError(const std::string& strText)
{
    g_pLogFunc("ERROR", "Start-up: %s", strText.c_str());
    return Ended(m_error, true);
}

TKeloLatentResult<bool>* CStartupPopupsDefault::ShowConfirmation(const char* szTitle, const char*, const char*,
                                                                 const char*)
{
    g_pLogFunc("INFO", "Start-up: declined %s", szTitle);
    return Ended(m_choice, true, false);
}

TKeloLatentResult<bool>* CStartupPopupsDefault::ShowBasic(const char* szTitle, const char*, const char*)
{
    g_pLogFunc("INFO", "Start-up: closed %s", szTitle);
    return Ended(m_choice, true, false);
}

TKeloLatentResult<bool>* CStartupPopupsDefault::ShowAccountAssociate()
{
    // Failed, not declined: the start-up scene answers a failed association with its error popup,
    // but a declined one with another login.
    return Ended(m_choice, false, false);
}

CKeloLatentResult* CStartupPopupsDefault::ShowMailConfirm()
{
    return Ended(m_mail, true);
}

std::string CStartupPopupsDefault::PickWorld(const std::vector<SWorld>& worlds, int nLanguage, int (*fnDraw)(int))
{
    // Both bests start at -1: a world of a lower priority is never proposed.
    for (bool bOpen : {false, true})
    {
        // The first pass takes worlds of the player's language, the second the open ones, and the
        // second runs only if the first found none. Priorities 2, 5, 5 leave the two worlds with 5
        // in the list, since a higher priority clears what was gathered before.
        std::vector<const SWorld*> best;
        int nBest = -1;
        for (const SWorld& world : worlds)
        {
            if (bOpen ? !IsOpenWorld(world.language) : world.language != nLanguage)
                continue;
            if (world.priority > nBest)
            {
                best.clear();
                nBest = world.priority;
            }
            if (world.priority == nBest)
                best.push_back(&world);
        }
        if (!best.empty())
        {
            const int nIndex = fnDraw(static_cast<int>(best.size()));
            // The remainder keeps an answer of best.size() or more inside the list.
            return best[static_cast<size_t>(nIndex) % best.size()]->id;
        }
    }
    return "";
}

std::string CStartupPopupsDefault::ChooseWorld(int nLanguage)
{
    // Hidden worlds take part: only the list the player picks from leaves them out.
    std::vector<SWorld> worlds;
    if (CServersConfig* pServers = CServersConfig::GetInstance())
        for (const auto& server : pServers->m_servers)
            worlds.push_back({server.id, server.language, server.priority});
    return PickWorld(worlds, nLanguage, &DrawWithGameRandom);
}

TKeloLatentResult<std::string>* CStartupPopupsDefault::ShowUniverseJoin(int nLanguage)
{
    const std::string strWorld = ChooseWorld(nLanguage);
    if (strWorld.empty())
    {
        g_pLogFunc("WARN", "Start-up: no world to propose for language %d", nLanguage);
        return Ended(m_universe, false, std::string());
    }
    return Ended(m_universe, true, strWorld);
}

TKeloLatentResult<IStartupPopups::TCredentials>* CStartupPopupsDefault::ShowDebugLogin(const TCredentials& stored)
{
    g_pLogFunc("INFO", "Start-up: the developers' login answered with the stored %s login", stored.strType.c_str());
    return Ended(m_login, true, stored);
}
