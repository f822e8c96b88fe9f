#pragma once

#include "KeloFramework/classes/core/IKeloTickable.h"
#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/kit/CNotificationPermission.h"
#include "classes/client/view/gui/kit/CScreenCommand.h"

#include <utility>

class CCustomButton;
class CGenericScrollList;
class CSettingsSwitchSlot;
class CSettingsToggleSlot;
class CShadowLabel;

// The game's settings: a main page of rows and, for each row but the account, a page that slides in as a second
// popup over it (sound, information, language, notifications, credits). Switches change the device settings in
// memory; they are saved when the settings close, or when a popup that changed them is let go some other way.
class CSettingsPopup : public CBaseSGBLayer, public IKeloTickable
{
public:
    enum EPage
    {
        kPageMain = 0,
        kPageSound = 1,
        kPageInfo = 2,
        kPageLanguage = 3,
        kPageNotifications = 4,
        kPageCredits = 5,
    };
    // The toggle rows' keys, the switch rows' setting id.
    enum ESetting
    {
        kMusic = 0,
        kEffects = 1,
        kLanguage = 2,
        kNotifyCity = 3,
        kNotifyTeam = 4,
        kNotifyManage = 5,
    };
    // The credits' speed, in points a second.
    static constexpr float kCreditsSpeed = 100.0f;

    struct TPopupInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        int page = kPageMain;
    };

    using SPermission = CNotificationPermission::SPermission;
    static void SetPermission(SPermission permission) { CNotificationPermission::Set(std::move(permission)); }

    // A row let go while its question is open is no longer answered.
    static void ForgetPendingRow(const CSettingsToggleSlot* pRow);
    static CSettingsToggleSlot* GetPendingRow() { return ms_pPendingRow; }
    static bool AreNotificationsAuthorized() { return CNotificationPermission::WasGranted(); }
    static bool HasPermissionModel() { return CNotificationPermission::HasModel(); }
    static bool IsAuthorized() { return CNotificationPermission::IsAuthorized(); }
    static void OnNotificationsAnswer(bool bAnswer) { CNotificationPermission::OnAnswer(bAnswer); }

    CSettingsPopup();
    ~CSettingsPopup() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    TLayerInfo GetLayerInfo() override;
    sg2d::extension::SEL_SGControlHandler onResolveSGBSGControlSelector(sg2d::SGObject* pTarget,
                                                                        sg2d::SGString* pName) override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    void Tick() override;

    void OnClose(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnBack(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);

    int GetPage() const { return m_nPage; }
    int GetPendingLanguage() const { return m_nPendingLanguage; }
    bool HasUnsavedChanges() const { return m_bChanged; }
    bool IsTicked() const { return m_bTicked; }
    CShadowLabel* GetTitle() const { return m_pTitle; }
    CShadowLabel* GetReportLabel() const { return m_pReport; }
    CCustomButton* GetBackButton() const { return m_pBack; }
    CCustomButton* GetCloseButton() const { return m_pClose; }
    sg2d::SGNode* GetBackHolder() const { return m_pBackHolder; }
    CGenericScrollList* GetList() const { return m_pList; }

private:
    void BuildMainPage();
    void BuildSoundPage();
    void BuildInfoPage();
    void BuildLanguagePage();
    void BuildNotificationsPage();
    void BuildCreditsPage();
    void InitList(int nTouchMode);

    void OnToggleChanged(CSettingsToggleSlot* pRow);
    bool OnNotificationToggle(CSettingsToggleSlot* pRow);
    void OnSwitchSelected(CSettingsSwitchSlot* pRow);
    void OnLanguageConfirmed(bool bAccepted);
    void RestoreLanguage();
    void OnReport(CShadowLabel* pLabel);
    void SaveDeviceSettings();
    void StopTicking();

    static void AskNotifications();
    static void ShowNotificationsDenied();
    // The answer to the question the row asked, on the row.
    static void AnswerPendingRow(bool bAnswer);
    static inline CSettingsToggleSlot* ms_pPendingRow = nullptr;

    int m_nPage = kPageMain;
    int m_nPendingLanguage = -1;
    bool m_bChanged = false;
    bool m_bTicked = false;
    CScreenCommand m_languageAnswer;
    TEventListener<CSettingsToggleSlot*> m_toggleListener;
    TEventListener<CSettingsSwitchSlot*> m_switchListener;
    TEventListener<CShadowLabel*> m_reportListener;
    CShadowLabel* m_pTitle = nullptr;
    CShadowLabel* m_pReport = nullptr;
    CCustomButton* m_pBack = nullptr;
    sg2d::SGNode* m_pBackHolder = nullptr;
    CCustomButton* m_pClose = nullptr;
    CGenericScrollList* m_pList = nullptr;
};
