/*
 * Turns alerts into blocking SDL message boxes and starts or stops SDL's text input with the
 * field's keyboard state. It keeps no state of its own, and loading indicator updates have no
 * effect here.
 */
#include "KeloFramework/platform/linux/CKeloNativeUIWindowView.h"

#include "KeloFramework/classes/core/KeloLog.h"

#include <SDL.h>

#include <cmath>

void CKeloNativeUIWindowView::ShowAlert(const SAlert& alert, AlertAnswer answer)
{
    std::vector<SDL_MessageBoxButtonData> buttons;
    for (const SButton& button : alert.buttons)
    {
        // Escape presses the cancel button and Return the other one.
        const Uint32 nFlags = button.nIndex == kCancelButton ? SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT
                                                             : SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
        // The index doubles as SDL's button id, so the box hands it back unchanged. The text is
        // borrowed from the alert, which outlives the blocking call.
        buttons.push_back({nFlags, button.nIndex, button.strText.c_str()});
    }
    const SDL_MessageBoxData data = {SDL_MESSAGEBOX_INFORMATION,
                                     SDL_GL_GetCurrentWindow(),
                                     alert.strTitle.c_str(),
                                     alert.strMessage.c_str(),
                                     static_cast<int>(buttons.size()),
                                     buttons.data(),
                                     nullptr};
    int nButton = -1;
    // On failure the answer is not called, so the game hears neither accept nor cancel.
    if (SDL_ShowMessageBox(&data, &nButton) != 0)
    {
        g_pLogFunc("ERROR", "CKeloNativeUIWindowView::ShowAlert(): cannot show \"%s\": %s", alert.strTitle.c_str(),
                   SDL_GetError());
        return;
    }
    // Closing the box without a button (-1) answers nothing, as the cancel button does.
    if (nButton >= 0)
        answer(nButton);
}

void CKeloNativeUIWindowView::UpdateTextfield(const STextfield* pField)
{
    // A field whose keyboard is hidden counts as no field.
    if (pField == nullptr || !pField->bKeyboardVisible)
    {
        SDL_StopTextInput();
        return;
    }
    // Rounds to the nearest pixel where a plain cast would cut: 99.6 becomes 100, not 99.
    SDL_Rect rect = {static_cast<int>(std::lround(pField->frame.fX)), static_cast<int>(std::lround(pField->frame.fY)),
                     static_cast<int>(std::lround(pField->frame.fWidth)),
                     static_cast<int>(std::lround(pField->frame.fHeight))};
    SDL_SetTextInputRect(&rect);
    SDL_StartTextInput();
}

void CKeloNativeUIWindowView::UpdateLoadingIndicator(const SLoadingIndicator&)
{
}
