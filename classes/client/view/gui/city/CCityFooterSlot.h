#pragma once

#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/framework/CBaseSGBSlot.h"
#include "classes/client/view/gui/widgets/CMemberTable.h"
#include "classes/common/game/CBulletinMgr.h"
#include "classes/common/game/CSocialNotificationMgr.h"

class CCounterNotifier;
class CCustomButton;
class CGamePlayer;
class CMailData;
class CQuestData;
class CShadowLabel;

// One page of the city footer's big buttons: the daily loop (shop, briefcases, quests and events, play, album) or
// the social and system buttons (mail, achievements, ranking, settings, bulletin), with badges and glows that
// follow the game through its events, and a handle that flips to the other page.
class CCityFooterSlot : public CBaseSGBSlot
{
public:
    struct TSlotInitInfo : public CBaseSGBSlot::TSlotInitInfoBase
    {
        bool isFirstPage = true;
    };

    ~CCityFooterSlot() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    void onEnter() override;
    void OnAddedToList() override;

    void RefreshPlayerCounters(CGamePlayer* pPlayer = nullptr);
    void RefreshQuestCounter(CQuestData* pQuest = nullptr);
    void RefreshMailCounter();
    void OnBulletinChanged(CBulletinMgr::TNoteInfo* pNote);
    void OnBulletinCleared(CBulletinMgr* pBulletin);
    void OnSocialNotification(const CSocialNotificationMgr::SNotification& notification);

    void OnDraggerPressed(sg2d::SGObject* pSender, unsigned int uEvent);
    void OnShopPressed(sg2d::SGObject* pSender, unsigned int uEvent);
    void OnBonusPressed(sg2d::SGObject* pSender, unsigned int uEvent);
    void OnQuestsPressed(sg2d::SGObject* pSender, unsigned int uEvent);
    void OnPlayPressed(sg2d::SGObject* pSender, unsigned int uEvent);
    void OnAlbumPressed(sg2d::SGObject* pSender, unsigned int uEvent);
    void OnMailPressed(sg2d::SGObject* pSender, unsigned int uEvent);
    void OnAchievementsPressed(sg2d::SGObject* pSender, unsigned int uEvent);
    void OnRankingPressed(sg2d::SGObject* pSender, unsigned int uEvent);
    void OnSettingsPressed(sg2d::SGObject* pSender, unsigned int uEvent);
    void OnBulletinPressed(sg2d::SGObject* pSender, unsigned int uEvent);

    // The quest screen's tab the quest button opens: the events (1) while an event is new, or when no quest waits,
    // events are held and the player has reached the events level; else the missions (0). Never during a tutorial.
    static int QuestScreenTab(bool bNewEvent, int nPendingQuests, bool bEvents, int nLevel, bool bTutorial);

    bool IsFirstPage() const { return m_bFirstPage; }
    int GetSocialCount() const { return m_nSocialCount; }
    // A bound member by its layout name, or null.
    sg2d::SGNode* GetMember(const char* szName) const;
    CCounterNotifier* GetBadge(const char* szName) const;

private:
    static const CMemberTable<CCityFooterSlot>& Members();

    void FillFirstPage();
    void FillSecondPage();
    static void Caption(CShadowLabel* pLabel, const char* szText);
    // Initialises the badge (kind 2) when it is on this page.
    static void InitBadge(sg2d::SGNode* pNode);
    // A badge is written only once initialised, so only on its own page.
    static void SetBadge(sg2d::SGNode* pNode, int nCount);
    static void SetVisible(sg2d::SGNode* pNode, bool bVisible);
    static void HideChildren(sg2d::SGNode* pSet);
    void Wire(CCustomButton* pButton, sg2d::extension::SEL_SGControlHandler handler);
    int UnreadMail() const;
    void OnMailRead(CMailData* pMail);
    void OnMailNotify(int nIgnored);

    bool m_bFirstPage = true;
    int m_nSocialCount = 0;
    sg2d::SGNode* m_pFirstSet = nullptr;
    sg2d::SGNode* m_pSecondSet = nullptr;
    sg2d::SGNode* m_pEventIcon = nullptr;
    CCustomButton* m_pDragger = nullptr;
    sg2d::SGNode* m_pOffersBadge = nullptr;
    CShadowLabel* m_pShopLabel = nullptr;
    CShadowLabel* m_pBonusLabel = nullptr;
    CShadowLabel* m_pQuestLabel = nullptr;
    CShadowLabel* m_pPlayLabel = nullptr;
    CShadowLabel* m_pAlbumLabel = nullptr;
    CShadowLabel* m_pMailLabel = nullptr;
    CShadowLabel* m_pAchievementsLabel = nullptr;
    CShadowLabel* m_pRankingLabel = nullptr;
    CShadowLabel* m_pSettingsLabel = nullptr;
    CShadowLabel* m_pBulletinLabel = nullptr;
    CCustomButton* m_pShopButton = nullptr;
    CCustomButton* m_pBonusButton = nullptr;
    CCustomButton* m_pQuestButton = nullptr;
    CCustomButton* m_pPlayButton = nullptr;
    CCustomButton* m_pAlbumButton = nullptr;
    CCustomButton* m_pMailButton = nullptr;
    CCustomButton* m_pAchievementsButton = nullptr;
    CCustomButton* m_pRankingButton = nullptr;
    CCustomButton* m_pSettingsButton = nullptr;
    CCustomButton* m_pBulletinButton = nullptr;
    sg2d::SGNode* m_pLockerBadge = nullptr;
    sg2d::SGNode* m_pAlbumBadge = nullptr;
    sg2d::SGNode* m_pQuestBadge = nullptr;
    sg2d::SGNode* m_pKeysBadge = nullptr;
    sg2d::SGNode* m_pBulletinBadge = nullptr;
    sg2d::SGNode* m_pMailBadge = nullptr;
    sg2d::SGNode* m_pShopGlow = nullptr;
    sg2d::SGNode* m_pAlbumGlow = nullptr;
    sg2d::SGNode* m_pQuestGlow = nullptr;
    sg2d::SGNode* m_pKeysGlow = nullptr;
    sg2d::SGNode* m_pBulletinGlow = nullptr;
    sg2d::SGNode* m_pMailGlow = nullptr;
    TEventListener<CGamePlayer*> m_playerListener;
    TEventListener<CQuestData*> m_questCompletedListener;
    TEventListener<CQuestData*> m_questCollectedListener;
    TEventListener<CBulletinMgr::TNoteInfo*> m_noteListener;
    TEventListener<CBulletinMgr*> m_clearedListener;
    TEventListener<const CSocialNotificationMgr::SNotification&> m_socialListener;
    TEventListener<CMailData*> m_mailReadListener;
    TEventListener<int> m_mailNotifyListener;
};
