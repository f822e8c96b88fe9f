/*
 * Shows one settings page per popup: Init reads the page number and runs the builder that fills
 * the list with rows and, where the rows raise events, connects a listener. Toggle events go into
 * the device settings in memory and raise m_bChanged, and OnClose or Release saves them. A
 * language choice takes a longer way, through a confirmation to a save, reloaded texts and a new
 * city scene, or back to the language in use. Notification rows share one static pending row, by
 * which the player's answer finds the row that asked.
 */
#include "classes/client/view/gui/settings/CSettingsPopup.h"

#include "KeloFramework/classes/core/CKeloTimeMgr.h"
#include "KeloFramework/classes/core/CKeloUserDefaults.h"
#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/system/CGameService.h"
#include "classes/client/system/CGlobalConfig.h"
#include "classes/client/system/CLocalizationMgr.h"
#include "classes/client/system/CSoundMgr.h"
#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/CGameScene.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/scenes/CCityScene.h"
#include "classes/client/view/gui/settings/CSettingsInfoSlot.h"
#include "classes/client/view/gui/settings/CSettingsSlot.h"
#include "classes/client/view/gui/settings/CSettingsSwitchSlot.h"
#include "classes/client/view/gui/settings/CSettingsToggleSlot.h"
#include "classes/client/view/gui/widgets/CBasicPopupImage.h"
#include "classes/client/view/gui/widgets/CConfirmationPopup.h"
#include "classes/client/view/gui/widgets/CGenericScrollList.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/client/view/gui/widgets/CTextSlot.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/IGameServiceLink.h"
#include "sg2d/actions/SGDelayTime.h"
#include "sg2d/actions/SGMoveTo.h"
#include "sg2d/actions/SGSequence.h"

#include <cmath>
#include <memory>
#include <vector>

namespace
{
// User defaults flag that the popup reads but does not write; a missing entry counts as not asked
// yet.
const char* const kAskedKey = "askedForNotificationsByiOS";

// Points into the live configuration, so a write through it changes m_localConfig at once, though
// not yet what is saved. Null without a configuration, which callers have to check.
CGlobalConfig::SDeviceSettings* DeviceSettings()
{
    CGlobalConfig* pConfig = CGlobalConfig::GetInstance();
    return pConfig != nullptr ? &pConfig->m_localConfig.device_settings : nullptr;
}

CKeloUserDefaults* UserDefaults()
{
    CGameService* pService = CGameService::GetInstance();
    return pService != nullptr ? pService->GetUserDefaults() : nullptr;
}

// The language the texts are shown in.
int LanguageInUse()
{
    // Without a localization manager the answer is -1, which matches none of the language rows'
    // values 0 to 3, so no row shows as chosen.
    CLocalizationMgr* pTexts = CLocalizationMgr::GetInstance();
    return pTexts != nullptr ? pTexts->GetLanguageIndex() : -1;
}

// Hands the rows to the list and lets their infos go.
template <class TInfo> void AddRows(CGenericScrollList* pList, std::vector<std::unique_ptr<TInfo>>& rows)
{
    // In the order given: the list sorts by the order key.
    std::vector<const CBaseSGBSlot::TSlotInitInfoBase*> infos;
    for (const auto& pRow : rows)
    {
        // The key is the number of infos gathered so far, so three rows get 0, 1 and 2.
        pRow->order = static_cast<int>(infos.size());
        infos.push_back(pRow.get());
    }
    if (pList != nullptr)
        pList->AddSlots(infos, false);
    // The infos behind the raw pointers are destroyed here, so the list must be finished with them
    // when AddSlots returns. This also happens when there is no list.
    rows.clear();
}
} // namespace

void CSettingsPopup::ForgetPendingRow(const CSettingsToggleSlot* pRow)
{
    // The pointer is compared and not dereferenced, so a row on its way out can pass itself. A
    // question asked by another row stays pending.
    if (ms_pPendingRow == pRow)
        ms_pPendingRow = nullptr;
}

CSettingsPopup::CSettingsPopup()
{
    // The pending row is static and outlives a popup, so a new popup, a sub-page included, starts
    // with no row waiting for an answer.
    ms_pPendingRow = nullptr;
}

CSettingsPopup::~CSettingsPopup()
{
    CSettingsPopup::Release();
}

bool CSettingsPopup::Init(const CSceneLayer::TInitInfo& info)
{
    const TPopupInitInfo& popupInfo = WidgetBinding::InfoAs<TPopupInitInfo>(info);
    if (!CBaseSGBLayer::Init(info))
        return false;
    setTouchPriority(3);
    setTouchEnabled(false);
    CCustomButton::Setup(m_pClose, "X", false, sgcontrol_selector(CSettingsPopup::OnClose), this);
    CCustomButton::Setup(m_pBack, "<", false, sgcontrol_selector(CSettingsPopup::OnBack), this);
    // Has to be set before the lines below, which choose the visible widgets and the builder by
    // it; GetLayerInfo takes the transition from it too.
    m_nPage = popupInfo.page;
    m_nPendingLanguage = -1;
    m_bChanged = false;
    // A popup shows either the way back or the report label: page 0 has the label, page 1 the back
    // holder.
    if (m_pBackHolder != nullptr)
        m_pBackHolder->setVisible(m_nPage != kPageMain);
    if (m_pReport != nullptr)
        m_pReport->setVisible(m_nPage == kPageMain);
    switch (m_nPage)
    {
    case kPageMain:
        BuildMainPage();
        break;
    case kPageSound:
        BuildSoundPage();
        break;
    case kPageInfo:
        BuildInfoPage();
        break;
    case kPageLanguage:
        BuildLanguagePage();
        break;
    case kPageNotifications:
        BuildNotificationsPage();
        break;
    case kPageCredits:
        BuildCreditsPage();
        break;
    // An unknown page still opens, with its title and list left unfilled, and Init reports
    // success.
    default:
        g_pLogFunc("WARN", "CSettingsPopup::Init(): no page %d", m_nPage);
        break;
    }
    return true;
}

void CSettingsPopup::Release()
{
    // A popup that is not initialised has nothing to undo here and goes straight to the base.
    if (IsInitialised())
    {
        // Ticks, the language answer and the row events are cut off first, so none of them can
        // reach the popup while its list is being let go.
        StopTicking();
        m_languageAnswer.Cancel();
        m_toggleListener.Disconnect();
        m_switchListener.Disconnect();
        m_reportListener.Disconnect();
        // A close that skipped ours (another popup's, a scene change) still keeps what the player chose.
        if (m_bChanged)
            SaveDeviceSettings();
        if (m_pList != nullptr)
        {
            // The credits page runs a move on this container, which has to end before the list is
            // released.
            if (m_pList->GetList() != nullptr && m_pList->GetList()->getContainer() != nullptr)
                m_pList->GetList()->getContainer()->stopAllActions();
            m_pList->Release();
        }
    }
    // The base comes last because the steps above still need the initialised state and the list.
    CBaseSGBLayer::Release();
}

CSceneLayer::TLayerInfo CSettingsPopup::GetLayerInfo()
{
    TLayerInfo info = WidgetBinding::PopupLayerInfo(kKindPopup);
    // Sub-pages slide in over the main page, while the main page keeps the plain popup transition.
    // Before Init the page is still kPageMain, so a caller that wants the right transition has to
    // ask after it.
    if (m_nPage != kPageMain)
    {
        info.transition = 1;
        info.slideBoth = true;
    }
    return info;
}

sg2d::extension::SEL_SGControlHandler CSettingsPopup::onResolveSGBSGControlSelector(sg2d::SGObject*,
                                                                                    sg2d::SGString* pName)
{
    if (WidgetBinding::Is(pName, "onClose"))
        return sgcontrol_selector(CSettingsPopup::OnClose);
    if (WidgetBinding::Is(pName, "onBack"))
        return sgcontrol_selector(CSettingsPopup::OnBack);
    return nullptr;
}

bool CSettingsPopup::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    using WidgetBinding::Slot;
    return WidgetBinding::Bind(pName, pNode,
                               {{"title_lbl", Slot(m_pTitle)},
                                {"reportarLbl", Slot(m_pReport)},
                                {"atrasButton", Slot(m_pBack)},
                                {"nodeAtrasButton", Slot(m_pBackHolder)},
                                {"closeButton", Slot(m_pClose)},
                                {"list", Slot(m_pList)}});
}

void CSettingsPopup::InitList(int nTouchMode)
{
    if (m_pList == nullptr)
        return;
    // The builders call this before they add rows, with a touch mode that also scrolls for the
    // main and credits pages.
    CGenericScrollList::TGLInitInfo list;
    list.touchMode = nTouchMode;
    (void)m_pList->Init(list);
}

void CSettingsPopup::BuildMainPage()
{
    WidgetBinding::SetText(m_pTitle, GameUtils::Localize("##IDS_SETTINGS##"));
    InitList(CScrollList::kTouchSlotsAndScroll);
    std::vector<std::unique_ptr<CSettingsSlot::TSlotInitInfo>> rows;
    // The number becomes the row's id, and CSettingsSlot::OnTapped passes that id on as the page
    // to open. The account has no page here, so its row carries kPageMain and opens an account
    // popup instead.
    const std::pair<const char*, int> kRows[] = {
        {"##IDS_SETTINGS_ACCOUNT##", kPageMain},      {"##IDS_SETTINGS_SOUND##", kPageSound},
        {"##IDS_SETTINGS_LANGUAGE##", kPageLanguage}, {"##IDS_SETTINGS_NOTIFICATIONS##", kPageNotifications},
        {"##IDS_SETTINGS_INFO##", kPageInfo},         {"##IDS_SETTINGS_TEAM##", kPageCredits}};
    for (const auto& [szText, nPage] : kRows)
        rows.push_back(std::make_unique<CSettingsSlot::TSlotInitInfo>(szText, nPage));
    AddRows(m_pList, rows);
    if (m_pReport != nullptr)
    {
        m_pReport->SetText(GameUtils::Localize("##IDS_ERROR_REPORT##"));
        m_reportListener.Connect(m_pReport->m_clickEvent, this, &CSettingsPopup::OnReport);
    }
}

void CSettingsPopup::BuildSoundPage()
{
    WidgetBinding::SetText(m_pTitle, GameUtils::Localize("##IDS_SETTINGS_SOUND##"));
    InitList(CScrollList::kTouchSlots);
    // Without settings both toggles are shown off.
    const CGlobalConfig::SDeviceSettings* pSettings = DeviceSettings();
    std::vector<std::unique_ptr<CSettingsToggleSlot::TSlotInitInfo>> rows;
    rows.push_back(std::make_unique<CSettingsToggleSlot::TSlotInitInfo>(kMusic, "##IDS_CONFIG_MUSIC##",
                                                                        pSettings && pSettings->audio_music));
    rows.push_back(std::make_unique<CSettingsToggleSlot::TSlotInitInfo>(kEffects, "##IDS_CONFIG_FX##",
                                                                        pSettings && pSettings->audio_fx));
    AddRows(m_pList, rows);
    // The event belongs to the row class and not to one row, so one connection serves both rows
    // and OnToggleChanged tells them apart by key. Connecting after AddRows keeps anything raised
    // while the rows are built from counting as a player's change.
    m_toggleListener.Connect(CSettingsToggleSlot::OnToggled(), this, &CSettingsPopup::OnToggleChanged);
}

void CSettingsPopup::BuildInfoPage()
{
    WidgetBinding::SetText(m_pTitle, GameUtils::Localize("##IDS_SETTINGS_INFO##"));
    InitList(CScrollList::kTouchSlots);
    std::vector<std::unique_ptr<CSettingsInfoSlot::TSlotInitInfo>> rows;
    rows.push_back(std::make_unique<CSettingsInfoSlot::TSlotInitInfo>());
    AddRows(m_pList, rows);
}

void CSettingsPopup::BuildLanguagePage()
{
    WidgetBinding::SetText(m_pTitle, GameUtils::Localize("##IDS_SETTINGS_LANGUAGE##"));
    InitList(CScrollList::kTouchSlots);
    const int nInUse = LanguageInUse();
    std::vector<std::unique_ptr<CSettingsSwitchSlot::TSlotInitInfo>> rows;
    // The number is the language index that LanguageInUse returns, and the array order is the
    // order on screen; the two differ. With index 3 in use, German is selected and stands third,
    // above Chinese with index 2.
    const std::pair<int, const char*> kRows[] = {{0, "##IDS_CONFIG_LANG_ENGLISH##"},
                                                 {1, "##IDS_CONFIG_LANG_SPANISH##"},
                                                 {3, "##IDS_CONFIG_LANG_GERMAN##"},
                                                 {2, "##IDS_CONFIG_LANG_CHINESE##"}};
    for (const auto& [nValue, szText] : kRows)
        rows.push_back(
            std::make_unique<CSettingsSwitchSlot::TSlotInitInfo>(kLanguage, nValue, szText, nValue == nInUse));
    AddRows(m_pList, rows);
    m_switchListener.Connect(CSettingsSwitchSlot::SelectedEvent(), this, &CSettingsPopup::OnSwitchSelected);
}

void CSettingsPopup::BuildNotificationsPage()
{
    // The remembered grant is brought up to date first, because bShown below reads it, and Tick
    // later compares it with the live permission to notice a withdrawal.
    CNotificationPermission::SetGranted(IsAuthorized());
    if (CKeloTimeMgr* pTimeMgr = IGameServiceLink::Get().GetTimeMgr())
    {
        pTimeMgr->AddTickableObj(this);
        // Remembers the registration so that StopTicking undoes it once. Without a time manager
        // the page still works but does not follow a permission withdrawn meanwhile.
        m_bTicked = true;
    }
    WidgetBinding::SetText(m_pTitle, GameUtils::Localize("##IDS_SETTINGS_NOTIFICATIONS##"));
    InitList(CScrollList::kTouchSlots);
    const CGlobalConfig::SDeviceSettings* pSettings = DeviceSettings();
    // A row shows on only if the permission and its own setting both allow it. With notifs_city
    // true and no permission the row is off, while the stored true is left alone.
    const bool bShown = AreNotificationsAuthorized() && pSettings != nullptr;
    std::vector<std::unique_ptr<CSettingsToggleSlot::TSlotInitInfo>> rows;
    rows.push_back(std::make_unique<CSettingsToggleSlot::TSlotInitInfo>(kNotifyCity, "##IDS_CONFIG_PUSH_NOT_CITY##",
                                                                        bShown && pSettings->notifs_city));
    rows.push_back(std::make_unique<CSettingsToggleSlot::TSlotInitInfo>(kNotifyTeam, "##IDS_CONFIG_PUSH_NOT_TEAM##",
                                                                        bShown && pSettings->notifs_team));
    rows.push_back(std::make_unique<CSettingsToggleSlot::TSlotInitInfo>(kNotifyManage, "##IDS_CONFIG_PUSH_NOT_MANAG##",
                                                                        bShown && pSettings->notifs_manage));
    AddRows(m_pList, rows);
    m_toggleListener.Connect(CSettingsToggleSlot::OnToggled(), this, &CSettingsPopup::OnToggleChanged);
}

void CSettingsPopup::BuildCreditsPage()
{
    WidgetBinding::SetText(m_pTitle, GameUtils::Localize("##IDS_SETTINGS_TEAM##"));
    InitList(CScrollList::kTouchSlotsAndScroll);
    // The page keeps its title but has nowhere to put the credits.
    if (m_pList == nullptr)
        return;
    CTextSlot::AddTextLines(GameUtils::Localize("##IDS_CREDITS##"), m_pList);
    CScrollList* pScroll = m_pList->GetList();
    sg2d::SGNode* pContent = pScroll != nullptr ? pScroll->getContainer() : nullptr;
    if (pContent == nullptr)
        return;
    // The content starts with its top in view and rises until its end is in view, at the credits' speed.
    const sg2d::SGPoint start = pContent->getPosition();
    // The straight distance from the start to (0, 0), divided by the speed, gives a steady pace
    // for texts of any length: from (0, -800) at 100 points a second the move takes 8 seconds.
    const float fSeconds = std::sqrt(start.x * start.x + start.y * start.y) / kCreditsSpeed;
    // The delay leaves the first lines still for a second before they rise. The target must stay
    // the point the distance was measured to, and the nullptr ends the argument list of create.
    pContent->runAction(sg2d::SGSequence::create(sg2d::SGDelayTime::create(1.0f),
                                                 sg2d::SGMoveTo::create(fSeconds, sg2d::SGPoint(0, 0)), nullptr));
}

void CSettingsPopup::Tick()
{
    // Goes on only when the remembered grant is still set but the live permission is gone. The
    // loop below then ends at the first null slot, and the stored settings are not touched, just
    // the rows.
    if (m_nPage != kPageNotifications || IsAuthorized() || !AreNotificationsAuthorized() || m_pList == nullptr)
        return;
    // The permission was withdrawn while the page is open: every row shows it.
    for (int i = 0; CBaseSGBSlot* pSlot = m_pList->GetSlot(i); ++i)
        if (auto* pRow = dynamic_cast<CSettingsToggleSlot*>(pSlot))
            pRow->SetState(false, false);
}

void CSettingsPopup::StopTicking()
{
    // Release calls this on every page, so a popup that was not registered, or has already been
    // removed, leaves here.
    if (!m_bTicked)
        return;
    m_bTicked = false;
    if (CKeloTimeMgr* pTimeMgr = IGameServiceLink::Get().GetTimeMgr())
        pTimeMgr->RemoveTickableObj(this);
}

void CSettingsPopup::OnToggleChanged(CSettingsToggleSlot* pRow)
{
    CGlobalConfig::SDeviceSettings* pSettings = DeviceSettings();
    if (pRow == nullptr || pSettings == nullptr)
        return;
    const bool bOn = pRow->IsOn();
    // Music and effects take hold at once through the sound manager. For the notification keys the
    // value stored is what OnNotificationToggle returns, which can be false although the player
    // switched the row on.
    switch (pRow->GetKey())
    {
    case kMusic:
        pSettings->audio_music = bOn;
        if (CSoundMgr* pSound = CSoundMgr::GetInstance())
            pSound->SetMusicEnabled(bOn);
        break;
    case kEffects:
        pSettings->audio_fx = bOn;
        if (CSoundMgr* pSound = CSoundMgr::GetInstance())
            pSound->SetEffectsEnabled(bOn);
        break;
    case kNotifyCity:
        pSettings->notifs_city = OnNotificationToggle(pRow);
        break;
    case kNotifyTeam:
        pSettings->notifs_team = OnNotificationToggle(pRow);
        break;
    case kNotifyManage:
        pSettings->notifs_manage = OnNotificationToggle(pRow);
        break;
    // Returns before m_bChanged is raised, so an unknown key causes no save.
    default:
        return;
    }
    // Marks the change for Release, which saves it if OnClose has not done so before.
    m_bChanged = true;
}

bool CSettingsPopup::OnNotificationToggle(CSettingsToggleSlot* pRow)
{
    // Switching off needs no permission, so no question is asked.
    if (!pRow->IsOn())
        return false;
    // Where there is no permission to ask for, the player's choice stands as it is.
    if (!HasPermissionModel())
        return true;
    // The row and the function that answers it are registered before a question opens, so that the
    // answer finds both in place.
    ms_pPendingRow = pRow;
    CNotificationPermission::SetQuestionOwner(&CSettingsPopup::AnswerPendingRow);
    CKeloUserDefaults* pDefaults = UserDefaults();
    if (pDefaults == nullptr || !pDefaults->GetBool(kAskedKey, false))
    {
        // The question stays open after this returns, so the true stands for the player's wish;
        // the row itself is set later by AnswerPendingRow.
        AskNotifications();
        return true;
    }
    if (IsAuthorized())
        return true;
    // Asked before and not authorised: the player is told why, the row goes back to off, and false
    // becomes the stored value.
    ShowNotificationsDenied();
    pRow->SetState(false, false);
    return false;
}

void CSettingsPopup::AskNotifications()
{
    CBasicPopupImage::TBPInitInfo info;
    info.title = GameUtils::Localize("##IDS_NOTIFS_POPUP_HEADER##");
    info.text = GameUtils::Localize("##IDS_NOTIFS_POPUP_ACEPT##");
    info.acceptText = GameUtils::Localize("##IDS_NOTIFS_POPUP_YES##");
    info.cancelText = GameUtils::Localize("##IDS_NOTIFS_POPUP_NO##");
    info.twoButtons = true;
    // The callback is a plain function without a popup instance, so the way back to the row runs
    // through the question owner and ms_pPendingRow.
    info.callback = &CSettingsPopup::OnNotificationsAnswer;
    (void)CBasicPopupImage::Show(info);
}

void CSettingsPopup::ShowNotificationsDenied()
{
    // This message has one button and no callback, as there is nothing to decide.
    CBasicPopupImage::TBPInitInfo info;
    info.title = GameUtils::Localize("##IDS_NOTIFS_POPUP_HEADER##");
    info.text = GameUtils::Localize("##IDS_NOTIFS_POPUP_DENIED##");
    info.buttonText = GameUtils::Localize("##IDS_BT_ACCEPT##");
    (void)CBasicPopupImage::Show(info);
}

void CSettingsPopup::AnswerPendingRow(bool bAnswer)
{
    // The row may have been forgotten, or a new popup may have cleared it, while the question was
    // open; the answer then changes no row.
    if (ms_pPendingRow == nullptr)
        return;
    ms_pPendingRow->SetState(bAnswer, false);
    // Cleared so that one question sets its row once.
    ms_pPendingRow = nullptr;
}

void CSettingsPopup::OnSwitchSelected(CSettingsSwitchSlot* pRow)
{
    CGlobalConfig::SDeviceSettings* pSettings = DeviceSettings();
    if (pRow == nullptr || pRow->GetSettingId() != kLanguage || pSettings == nullptr)
        return;
    // Held in memory before the player confirms, and taken back by RestoreLanguage on a refusal.
    // m_bChanged is not raised, so this provisional value alone does not make Release save.
    pSettings->language = pRow->GetValue();
    m_nPendingLanguage = pRow->GetValue();
    CConfirmationPopup::TBPInitInfo info;
    info.title = GameUtils::Localize("##IDS_CONFIG_LANG_POPUP_HEADER##");
    info.text = GameUtils::Localize("##IDS_CONFIG_LANG_POPUP_DESC##");
    info.acceptText = "##IDS_BT_ACCEPT##";
    info.cancelText = "##IDS_BT_BACK##";
    (void)m_languageAnswer.Follow(
        CConfirmationPopup::Show(info),
        [this](bool bDone, CKeloLatentResult* pResult)
        {
            // The cast relies on CConfirmationPopup delivering its own result type. An unfinished
            // popup or a null result counts as a refusal. The lambda keeps this, which is why
            // Release cancels the command.
            auto* pAnswer = static_cast<CConfirmationPopup::TResult*>(pResult);
            OnLanguageConfirmed(bDone && pAnswer != nullptr && *pAnswer->GetResult());
        },
        CScreenCommand::Quiet());
}

void CSettingsPopup::OnLanguageConfirmed(bool bAccepted)
{
    CGlobalConfig* pConfig = CGlobalConfig::GetInstance();
    // With no configuration to keep the choice in, an acceptance is treated like a refusal.
    if (!bAccepted || pConfig == nullptr)
    {
        RestoreLanguage();
        return;
    }
    pConfig->m_localConfig.device_settings.language = m_nPendingLanguage;
    // The order matters: the language is saved, the texts are loaded again, and only then is a new
    // scene built from them.
    SaveDeviceSettings();
    if (CLocalizationMgr* pTexts = CLocalizationMgr::GetInstance())
        (void)pTexts->Init();
    CGameViewDirector* pDirector = CGameViewDirector::Get();
    if (pDirector == nullptr)
        return;
    // Emptied before the new scene is created, so that it cannot reuse pooled objects made under
    // the old language.
    pDirector->ClearPools();
    pDirector->ReplaceScene(CCityScene::create(CGameScene::TInitInfo()));
}

void CSettingsPopup::RestoreLanguage()
{
    // A declined language is neither kept nor shown as chosen.
    const int nInUse = LanguageInUse();
    if (CGlobalConfig::SDeviceSettings* pSettings = DeviceSettings())
        pSettings->language = nInUse;
    // Back to -1, the value for no language waiting.
    m_nPendingLanguage = -1;
    for (int i = 0; m_pList != nullptr && m_pList->GetSlot(i) != nullptr; ++i)
        if (auto* pRow = dynamic_cast<CSettingsSwitchSlot*>(m_pList->GetSlot(i)))
            pRow->Select(pRow->GetValue() == nInUse);
}

void CSettingsPopup::OnReport(CShadowLabel*)
{
    if (CGameService* pService = CGameService::GetInstance())
        pService->OpenSupportPage();
}

void CSettingsPopup::SaveDeviceSettings()
{
    // Lowered first, so the Release that follows a close does not save a second time.
    m_bChanged = false;
    if (CGlobalConfig* pConfig = CGlobalConfig::GetInstance())
        pConfig->SaveDeviceSettings(pConfig->m_localConfig.device_settings);
}

void CSettingsPopup::OnBack(sg2d::SGObject*, unsigned int)
{
    // Takes away this popup alone and uncovers the one beneath; saving is left to Release, which
    // does it if something changed.
    if (CGameScene* pScene = CGameViewDirector::CurrentGameScene())
        (void)pScene->RemoveLayer(this);
}

void CSettingsPopup::OnClose(sg2d::SGObject*, unsigned int)
{
    // Saves even when nothing changed, and before the layers are popped, since that can let this
    // popup go.
    SaveDeviceSettings();
    if (CGameScene* pScene = CGameViewDirector::CurrentGameScene())
        pScene->PopToFirstLayer();
}
