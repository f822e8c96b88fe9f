/*
 * Ties the account and settings popups to small argument structs, so that code elsewhere can open
 * one without including its header. Each loader is a captureless lambda that runs only when a
 * screen is requested; registering builds no popup. A loader turns the caller's arguments into the
 * popup's own init info and shows it. Those in Screens return what SceneLayers::Show gives them,
 * while those in ScreenOpeners return just a bool.
 */
#include "classes/client/view/gui/screens/CAccountScreenLoaders.h"

#include "classes/client/view/gui/account/CAccountManagePopup.h"
#include "classes/client/view/gui/account/CChangePasswordWithCodePopup.h"
#include "classes/client/view/gui/account/CConfirmRegisterPopup.h"
#include "classes/client/view/gui/account/CLoginBasicPopup.h"
#include "classes/client/view/gui/account/CMyAccountPopup.h"
#include "classes/client/view/gui/framework/SceneLayers.h"
#include "classes/client/view/gui/kit/ScreenArguments.h"
#include "classes/client/view/gui/kit/ScreenOpeners.h"
#include "classes/client/view/gui/settings/CSettingsPopup.h"
#include "classes/client/view/gui/settings/CSettingsSlot.h"

// Has to run before the first request for one of these screens, since the loaders are known only
// from then on.
void CAccountScreenLoaders::Register()
{
    // What other families open or show by class.
    Screens::Register<CAccountManagePopup>(
        [](const TAccountManageArgs& args)
        {
            CAccountManagePopup::TPopupInitInfo info;
            info.slideIn = args.slideIn;
            return SceneLayers::Show<CAccountManagePopup>("CAccountManagePopup::Show()", info);
        });
    Screens::Register<CMyAccountPopup>(
        [](const TMyAccountArgs& args)
        {
            // Copied field by field: a member added to TMyAccountArgs has no effect on the popup
            // until it is copied here too.
            CMyAccountPopup::TPopupInitInfo info;
            info.accountName = args.accountName;
            info.nick = args.nick;
            info.slideIn = args.slideIn;
            return SceneLayers::Show<CMyAccountPopup>("CMyAccountPopup::Show()", info);
        });
    // The two popups hand back their answer, not their layer: opened as before.
    ScreenOpeners::Register<CConfirmRegisterPopup, TConfirmRegisterArgs>(
        [](const TConfirmRegisterArgs& args)
        {
            CConfirmRegisterPopup::TPopupInitInfo info;
            info.email = args.email;
            info.noCommercial = args.noCommercial;
            info.reopenCreate = args.reopenCreate;
            info.slideBoth = args.slideBoth;
            // The answer object is dropped here; the opener learns only whether Show returned one.
            return CConfirmRegisterPopup::Show(info) != nullptr;
        });
    ScreenOpeners::Register<CChangePasswordWithCodePopup, TPasswordCodeArgs>(
        [](const TPasswordCodeArgs& args)
        {
            CChangePasswordWithCodePopup::TPopupInitInfo info;
            info.email = args.email;
            info.slide = args.slide;
            return CChangePasswordWithCodePopup::Show(info) != nullptr;
        });
    ScreenOpeners::Register<CSettingsSlot, TAccountPopupArgs>(
        [](const TAccountPopupArgs& args)
        {
            // Registered under the slot's class, though what opens is an account popup; true is
            // returned whatever the call does.
            CSettingsSlot::OpenAccountPopup(args.fromSettings);
            return true;
        });
    Screens::Register<CSettingsPopup>(
        [](const TSettingsArgs& args)
        {
            CSettingsPopup::TPopupInitInfo info;
            info.page = args.page;
            return SceneLayers::Show<CSettingsPopup>("CSettingsPopup::Show()", info);
        });

    // The account's message popup, on the running game scene.
    Screens::Register<CLoginBasicPopup>(
        [](const CLoginBasicPopup::TBPInitInfo& info)
        { return SceneLayers::Show<CLoginBasicPopup>("CLoginBasicPopup::Show()", info); });
}
