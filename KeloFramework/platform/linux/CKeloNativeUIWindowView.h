#pragma once

#include "KeloFramework/platform/linux/IKeloNativeUIView.h"

// The native UI in a window: alerts are SDL message boxes (modal: they answer before ShowAlert returns), and the
// text field steers SDL's text input; the engine draws the field and the loading indicator from the wrapper's
// state.
class CKeloNativeUIWindowView : public IKeloNativeUIView
{
public:
    void ShowAlert(const SAlert& alert, AlertAnswer answer) override;
    void UpdateTextfield(const STextfield* pField) override;
    void UpdateLoadingIndicator(const SLoadingIndicator& indicator) override;
};
