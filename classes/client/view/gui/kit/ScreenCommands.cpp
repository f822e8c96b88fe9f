/*
 * Reads the record a finished command leaves behind its latent result, and raises the general
 * error popup. It keeps no state between calls.
 */
#include "classes/client/view/gui/kit/ScreenCommands.h"

#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/widgets/CErrorPopup.h"

namespace ScreenCommands
{
const CGameCommand::TCmdResultBase* ResultRecord(CKeloLatentResult* pResult)
{
    // The cast gives null for a null pointer and for a latent result that is no command result, so
    // both end in the null return.
    auto* pCommand = dynamic_cast<CGameCommand::TResult*>(pResult);
    // A result still pending has no record yet.
    const CGameCommand::TCmdResultBase* const* ppRecord =
        pCommand != nullptr && pCommand->IsReady() ? pCommand->GetResult() : nullptr;
    return ppRecord != nullptr ? *ppRecord : nullptr;
}

void ShowError()
{
    CErrorPopup::TBPInitInfo error;
    error.buttonText = "##IDS_BT_ACCEPT##";
    error.text = GameUtils::Localize("##IDS_ERROR_GARRAFAL##");
    error.showReport = true;
    (void)CErrorPopup::Show(error);
}
} // namespace ScreenCommands
