/*
 * Keeps the counters behind a rating prompt and records, as lines of text, the prompts and popups
 * a desktop has no dialog for. Init counts a use and notes the first one; each rate event is
 * counted and then checked against the thresholds. The counters are read and written through one
 * pair of methods, which choose between the user defaults and plain members.
 */
#include "classes/client/system/platform/linux/Notifications_linux.h"

#include "KeloFramework/classes/core/CKeloUserDefaults.h"
#include "classes/client/system/platform/linux/CDesktopNotifier.h"
#include "classes/common/IGameLocalization.h"

namespace
{
const int64_t kSecondsPerDay = 86400;
} // namespace

Notifications_linux::Notifications_linux(CKeloUserDefaults* pDefaults, std::function<int64_t()> clock)
    : m_pDefaults(pDefaults), m_clock(std::move(clock)), m_probe(&CDesktopNotifier::IsServiceAvailable)
{
}

bool Notifications_linux::Init()
{
    IGameLocalization& texts = IGameLocalization::Get();
    // Starts from the defaults again, so a repeated Init keeps no earlier settings.
    m_settings = SRatingSettings();
    m_settings.strTitle = texts.Localize("##IDS_RATEUS_TITLE##");
    m_settings.strMessage = texts.Localize("##IDS_RATEUS_MESSAGE##");
    m_settings.strUpdateMessage = texts.Localize("##IDS_RATEUS_UPDATE##");
    // Zero means no first use is stored yet; later runs keep the stored time, from which the days
    // are counted.
    if (Counter(kFirstUseKey) == 0)
        SetCounter(kFirstUseKey, static_cast<int>(m_clock()));
    SetCounter(kUsesKey, Counter(kUsesKey) + 1);
    return IsReady();
}

int Notifications_linux::Counter(const char* szKey) const
{
    if (m_pDefaults)
        return m_pDefaults->GetInt(szKey, 0);
    // Keys are compared by content, not by pointer. A key that is none of the first three falls to
    // the prompted counter, and SetCounter must choose in the same way.
    const std::string strKey = szKey;
    if (strKey == kFirstUseKey)
        return m_nFirstUse;
    if (strKey == kUsesKey)
        return m_nUses;
    return strKey == kEventsKey ? m_nEvents : m_nPrompted;
}

void Notifications_linux::SetCounter(const char* szKey, int nValue)
{
    if (m_pDefaults)
    {
        m_pDefaults->SetInt(szKey, nValue);
        return;
    }
    const std::string strKey = szKey;
    int& nCounter = strKey == kFirstUseKey ? m_nFirstUse
                    : strKey == kUsesKey   ? m_nUses
                    : strKey == kEventsKey ? m_nEvents
                                           : m_nPrompted;
    nCounter = nValue;
}

void Notifications_linux::LogRateEvent()
{
    // Counted before the check, so the event that reaches the threshold can itself bring the
    // prompt.
    SetCounter(kEventsKey, Counter(kEventsKey) + 1);
    PromptWhenDue();
}

void Notifications_linux::PromptWhenDue()
{
    // One prompt is enough: with user defaults the mark also holds for later runs.
    if (Counter(kPromptedKey) != 0)
        return;
    // Whole days only: 100,000 seconds after the first use make 1 day, which meets the default of
    // 1, while 86,399 seconds make 0.
    const int64_t nDays = (m_clock() - Counter(kFirstUseKey)) / kSecondsPerDay;
    if (nDays < m_settings.nDaysUntilPrompt || Counter(kUsesKey) < m_settings.nUsesUntilPrompt ||
        Counter(kEventsKey) < m_settings.nEventsUntilPrompt)
        return;
    SetCounter(kPromptedKey, 1);
    m_shown.push_back("RatingPrompt " + m_settings.strTitle);
}

void Notifications_linux::ShowAskPermissionPopup()
{
    IGameLocalization& texts = IGameLocalization::Get();
    m_shown.push_back("Popup " + texts.Localize("##IDS_NOTIFS_POPUP_HEADER##") + " | " +
                      texts.Localize("##IDS_NOTIFS_POPUP_QUESTION##") + " | " +
                      texts.Localize("##IDS_NOTIFS_POPUP_YES##") + " | " + texts.Localize("##IDS_NOTIFS_POPUP_NO##"));
}

void Notifications_linux::ShowPermissionDeniedPopup()
{
    IGameLocalization& texts = IGameLocalization::Get();
    m_shown.push_back("Popup " + texts.Localize("##IDS_NOTIFS_POPUP_HEADER##") + " | " +
                      texts.Localize("##IDS_NOTIFS_POPUP_DENIED##") + " | " +
                      texts.Localize("##IDS_NOTIFS_POPUP_OK##"));
}

bool Notifications_linux::AreNotificationsAllowed()
{
    // An empty probe counts as no service.
    return m_probe && m_probe();
}

void Notifications_linux::RegisterForNotifications()
{
    m_bRegistered = true;
    m_shown.push_back("RegisterForNotifications badge sound alert");
}
