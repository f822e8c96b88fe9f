/*
 * Gives the mail screens their shared helpers: placeholder filling, null-tolerant access to the
 * mailbox, checks on writing and gifts, and a read command sent through ScreenCommands.
 */
#include "classes/client/view/gui/kit/MailScreens.h"

#include "classes/client/system/CTerms.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/kit/ScreenCommands.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/control/commands/GameCmdReadMail.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CMailData.h"
#include "classes/common/data/CMainData.h"

#include <vector>

namespace MailScreens
{
std::string LocalizeArgs(const char* szTextId, std::initializer_list<std::string> arguments)
{
    const std::string strText = GameUtils::Localize(szTextId);
    const std::vector<std::string> args(arguments);
    std::string strOut;
    for (size_t i = 0; i < strText.size(); ++i)
    {
        // Needs all three characters inside the text, so a trailing "%s" stays as it is. Only one
        // digit is read: "%s12" is argument 1 followed by a plain "2".
        const bool bMark = strText[i] == '%' && i + 2 < strText.size() && strText[i + 1] == 's' &&
                           strText[i + 2] >= '1' && strText[i + 2] <= '9';
        // An ordinary character gets args.size(), which fails the test below and is copied. With
        // two arguments "%s3" gives index 2, fails as well and stays visible in the text.
        const size_t uArg = bMark ? static_cast<size_t>(strText[i + 2] - '1') : args.size();
        if (uArg < args.size())
        {
            strOut += args[uArg];
            // Skips the "s" and the digit; the loop's own increment passes the "%".
            i += 2;
            continue;
        }
        strOut += strText[i];
    }
    return strOut;
}

CMailMgrData* Mailbox()
{
    CGameDataMgr* pData = CGameDataMgr::GetInstance();
    CMainData* pMain = pData != nullptr ? pData->GetMainData() : nullptr;
    return pMain != nullptr ? pMain->GetMailMgrData() : nullptr;
}

bool CanWritePlayerMail()
{
    CTerms* pTerms = CTerms::GetInstance();
    return pTerms != nullptr && !pTerms->IsAgeVerificationPending() && pTerms->IsAgeVerified();
}

bool ShowsGifts(const CMailData& mail)
{
    return !mail.GetGifts().empty() && mail.GetType() != CMailData::kPlayerMail;
}

void MarkRead(const std::string& strMailID)
{
    CGameCmdReadMail::TInitInfo read;
    read.mailID = strMailID;
    (void)ScreenCommands::IssueIfAllowed<CGameCmdReadMail>(Unwatched(read));
}
} // namespace MailScreens
