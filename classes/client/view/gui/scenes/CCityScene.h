#pragma once

#include "KeloFramework/classes/core/TEvent.h"
#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/system/resources/CResourcesList.h"
#include "classes/client/view/gui/framework/CGameScene.h"
#include "classes/client/view/gui/framework/ICityScene.h"
#include "sg2d/cocoa/SGRef.h"

#include <deque>
#include <string>
#include <utility>
#include <vector>

class CAchievementDef;
class CAlbumPrizeDef;
class CHeaderCompMain;
class CKeloLatentResult;
class CGameObjectDef;
class CSaveGameNotify;

// The hub scene: the city under the main header and every game screen and popup. It preloads the city's heavy
// resources, lets each screen configure the header when it is pushed or uncovered, shows the saving indicator
// while a save is in flight, queues the achievement and album-prize notifications and shows them one at a time,
// and whenever the player is back on the bare city completes pending store purchases and lets the city look for
// its pending popups.
class CCityScene : public CGameScene, public ICityScene
{
public:
    CCityScene() = default;
    ~CCityScene() override;

    // Fired with the scene as it starts taking itself apart (session ended, language changed, shutdown).
    static TEvent<CCityScene*> ms_CleanupEvent;

    static CCityScene* create(const CGameScene::TInitInfo& info);
    static CCityScene* GetCurrent();
    static CCityScene* FindInSceneStack();
    // A city scene exists and nothing is over the city.
    static bool IsCityOnTop();
    static void AddPreloadResources(CResourcesList& list);

    [[nodiscard]] bool Init(const CGameScene::TInitInfo& info) override;
    void Cleanup() override;
    void update(float fDt) override;
    void OnPushBegin() override;
    void OnPopBegin() override;
    void OnPopEnd() override;
    CSceneLayer* CreateFirstLayer() override;
    void ShowCoverSnapshot() override;

    void OnNotifyClosed();
    void ProcessPendingPurchases();
    void QueueNotify(const CGameObjectDef* pDef);

    bool IsNotifyShowing() const { return m_bNotifyShowing; }
    size_t GetNotifyQueueSize() const { return m_notifyQueue.size(); }
    bool IsFirstFrameDrawn() const { return m_bFirstFrame; }
    CHeaderCompMain* GetHeader() const { return m_pHeader; }
    CSaveGameNotify* GetSaveNotify() const { return m_pSaveNotify; }

private:
    void CreateSaveNotify();
    void ConnectListeners();
    // A screen's configuration applied to the header; the info is that of the layer pushed or popped.
    void ConfigureHeader(CSceneLayer* pLayer, const CSceneLayer::TLayerInfo& info);
    void OnAchievement(const CAchievementDef* pDef);
    void OnAlbumPrize(const CAlbumPrizeDef* pDef);
    void OnSaveStarted(bool bImmediate);
    void OnSaveFinished(bool bOk);
    void HideEndedSaves();
    void OnPurchaseProcessed(CKeloLatentResult* pResult);

    sg2d::SGRef<CHeaderCompMain> m_pHeader;
    CResourcesList m_cityResources;
    sg2d::SGRef<CSaveGameNotify> m_pSaveNotify;
    TEventListener<const CAchievementDef*> m_achievementListener;
    TEventListener<const CAlbumPrizeDef*> m_prizeListener;
    TEventListener<bool> m_saveStartedListener;
    TEventListener<bool> m_saveFinishedListener;
    // Saves the indicator shows, and save ends heard this frame (hidden at the frame's update).
    int m_nSavesShown = 0;
    int m_nSaveEndsPending = 0;
    int m_nPopEndDepth = 0;
    // The cover snapshot hid a visible header.
    bool m_bHeaderUnderSnapshot = false;
    bool m_bNotifyShowing = false;
    std::deque<const CGameObjectDef*> m_notifyQueue;
    std::vector<std::pair<CKeloLatentResult*, std::string>> m_purchases;
    bool m_bFirstFrame = false;
};
