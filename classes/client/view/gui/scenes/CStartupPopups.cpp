#include "classes/client/view/gui/scenes/CStartupPopups.h"

#include "classes/client/view/gui/widgets/CBasicPopup.h"
#include "classes/client/view/gui/widgets/CConfirmationPopup.h"
#include "classes/client/view/gui/widgets/CErrorPopup.h"
#include "classes/common/IGameLocalization.h"

namespace
{
CStartupPopups& Instance()
{
    static CStartupPopups s_popups;
    return s_popups;
}

std::string Localized(const char* szKey)
{
    return IGameLocalization::Get().Localize(szKey);
}
} // namespace

void CStartupPopups::Install()
{
    IStartupPopups::Register(&Instance());
}

void CStartupPopups::Uninstall()
{
    if (&IStartupPopups::Get() == &Instance())
        IStartupPopups::Register(nullptr);
}

CKeloLatentResult* CStartupPopups::ShowError(const std::string& strText)
{
    CErrorPopup::TBPInitInfo info;
    info.text = strText;
    return CErrorPopup::Show(info);
}

TKeloLatentResult<bool>* CStartupPopups::ShowConfirmation(const char* szTitle, const char* szText,
                                                          const char* szAccept, const char* szCancel)
{
    CConfirmationPopup::TBPInitInfo info;
    info.title = Localized(szTitle);
    info.text = Localized(szText);
    info.acceptText = szAccept;
    info.cancelText = szCancel;
    return CConfirmationPopup::Show(info);
}

TKeloLatentResult<bool>* CStartupPopups::ShowBasic(const char* szTitle, const char* szText, const char* szButton)
{
    CBasicPopup::TBPInitInfo info;
    info.title = Localized(szTitle);
    info.text = Localized(szText);
    info.buttonText = Localized(szButton);
    return CBasicPopup::Show(info);
}
