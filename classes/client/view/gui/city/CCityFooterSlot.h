#pragma once

#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/framework/CBaseSGBSlot.h"
#include "classes/common/game/CBulletinMgr.h"
#include "classes/common/game/CSocialNotificationMgr.h"

#include <map>
#include <string>

class CCounterNotifier;
class CCustomButton;
class CGamePlayer;
class CMailData;
class CQuestData;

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
    void FillFirstPage();
    void FillSecondPage();
    void Caption(const char* szLabel, const char* szText);
    // Initialises the badge (kind 2) when it is on this page.
    void InitBadge(const char* szName);
    // A badge is written only once initialised, so only on its own page.
    void SetBadge(const char* szName, int nCount);
    void SetGlow(const char* szName, bool bVisible);
    void HideChildren(const char* szSet);
    int UnreadMail() const;
    void OnMailRead(CMailData* pMail);
    void OnMailNotify(int nIgnored);

    bool m_bFirstPage = true;
    int m_nSocialCount = 0;
    std::map<std::string, sg2d::SGNode*> m_members;
    TEventListener<CGamePlayer*> m_playerListener;
    TEventListener<CQuestData*> m_questCompletedListener;
    TEventListener<CQuestData*> m_questCollectedListener;
    TEventListener<CBulletinMgr::TNoteInfo*> m_noteListener;
    TEventListener<CBulletinMgr*> m_clearedListener;
    TEventListener<const CSocialNotificationMgr::SNotification&> m_socialListener;
    TEventListener<CMailData*> m_mailReadListener;
    TEventListener<int> m_mailNotifyListener;
};
