#include "classes/client/view/gui/team/CTeamCardChooser.h"

#include "KeloFramework/classes/core/KeloLog.h"

#include <utility>

namespace
{
CTeamCardChooser::TChooser& Chooser()
{
    static CTeamCardChooser::TChooser chooser;
    return chooser;
}
} // namespace

void CTeamCardChooser::Set(TChooser chooser)
{
    Chooser() = std::move(chooser);
}

CTeamCardChooser::TResult* CTeamCardChooser::Open(const TRequest& request)
{
    if (!Chooser())
    {
        g_pLogFunc("INFO", "screen: stand-in CPlayerCardsLayer");
        return nullptr;
    }
    return Chooser()(request);
}
