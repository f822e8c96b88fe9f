#pragma once

#include "KeloFramework/platform/linux/IKeloNativeUIView.h"

#include <optional>

// The headless native UI: records what the game shows so that tests can read it, and lets them answer alerts
// as a player would, through the same answer a window's message box gives.
class CKeloNativeUIRecorder : public IKeloNativeUIView
{
public:
    struct SRecordedAlert
    {
        SAlert alert;
        bool bAnswered = false;
        // The button that closed it; -1 while it is open.
        int nAnswer = -1;
    };

    void ShowAlert(const SAlert& alert, AlertAnswer answer) override;
    void UpdateTextfield(const STextfield* pField) override;
    void UpdateLoadingIndicator(const SLoadingIndicator& indicator) override;

    // Every alert shown, oldest first.
    const std::vector<SRecordedAlert>& GetAlerts() const { return m_alerts; }
    size_t GetOpenAlertCount() const;
    // Hits a button of the oldest open alert; false when no alert is open or it has no such button.
    [[nodiscard]] bool AnswerAlert(int nButtonIndex);

    const std::optional<STextfield>& GetTextfield() const { return m_textfield; }
    const SLoadingIndicator& GetLoadingIndicator() const { return m_indicator; }

private:
    std::vector<SRecordedAlert> m_alerts;
    std::vector<AlertAnswer> m_answers;
    std::optional<STextfield> m_textfield;
    SLoadingIndicator m_indicator;
};
