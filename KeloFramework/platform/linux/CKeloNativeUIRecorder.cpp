/*
 * Stands in for a window by storing what it is given. ShowAlert adds to two parallel lists, the
 * record and its callback at the same index, and AnswerAlert uses that index to close the oldest
 * open alert and run its callback. Both lists must therefore grow together.
 */
#include "KeloFramework/platform/linux/CKeloNativeUIRecorder.h"

#include "KeloFramework/classes/core/KeloLog.h"

#include <algorithm>

void CKeloNativeUIRecorder::ShowAlert(const SAlert& alert, AlertAnswer answer)
{
    m_alerts.push_back({alert, false, -1});
    m_answers.push_back(std::move(answer));
}

void CKeloNativeUIRecorder::UpdateTextfield(const STextfield* pField)
{
    // Copied, because the pointed-to field belongs to the caller and may be gone later.
    if (pField)
        m_textfield = *pField;
    else
        m_textfield.reset();
}

void CKeloNativeUIRecorder::UpdateLoadingIndicator(const SLoadingIndicator& indicator)
{
    m_indicator = indicator;
}

size_t CKeloNativeUIRecorder::GetOpenAlertCount() const
{
    return std::count_if(m_alerts.begin(), m_alerts.end(), [](const SRecordedAlert& a) { return !a.bAnswered; });
}

bool CKeloNativeUIRecorder::AnswerAlert(int nButtonIndex)
{
    const auto it =
        std::find_if(m_alerts.begin(), m_alerts.end(), [](const SRecordedAlert& a) { return !a.bAnswered; });
    if (it == m_alerts.end())
    {
        g_pLogFunc("ERROR", "CKeloNativeUIRecorder::AnswerAlert(): no alert is open");
        return false;
    }
    const auto& buttons = it->alert.buttons;
    // A wrong button leaves the alert open, so it can still be answered.
    if (std::none_of(buttons.begin(), buttons.end(), [=](const SButton& b) { return b.nIndex == nButtonIndex; }))
    {
        g_pLogFunc("ERROR", "CKeloNativeUIRecorder::AnswerAlert(): the alert \"%s\" has no button %d",
                   it->alert.strTitle.c_str(), nButtonIndex);
        return false;
    }
    // Marked before the callback runs, so that an AnswerAlert made from inside it goes to the next
    // open alert.
    it->bAnswered = true;
    it->nAnswer = nButtonIndex;
    // Moved out first: the answer may show another alert, which grows the lists.
    AlertAnswer answer = std::move(m_answers[it - m_alerts.begin()]);
    answer(nButtonIndex);
    return true;
}
