#pragma once

#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/system/resources/CResourcesList.h"
#include "classes/client/view/gui/framework/CGameScene.h"

#include <deque>
#include <string>
#include <utility>
#include <vector>

class CAchievementDef;
class CKeloLatentResult;
class CGameObjectDef;

// The hub scene: the city under every game screen and popup. It preloads the city's heavy resources, queues the
// achievement notifications and shows them one at a time, and completes pending store purchases whenever the
// player is back on the bare city.
class CCityScene : public CGameScene
{
public:
    CCityScene() = default;
    ~CCityScene() override;

    static CCityScene* create(const CGameScene::TInitInfo& info);
    static CCityScene* GetCurrent();
    static CCityScene* FindInSceneStack();
    // A city scene exists and nothing is over the city.
    static bool IsCityOnTop();
    static void AddPreloadResources(CResourcesList& list);

    [[nodiscard]] bool Init(const CGameScene::TInitInfo& info) override;
    void Cleanup() override;
    void update(float fDt) override;
    void OnPopEnd() override;
    CSceneLayer* CreateFirstLayer() override;

    void OnNotifyClosed();
    void ProcessPendingPurchases();
    void QueueNotify(const CGameObjectDef* pDef);

    bool IsNotifyShowing() const { return m_bNotifyShowing; }
    size_t GetNotifyQueueSize() const { return m_notifyQueue.size(); }
    bool IsFirstFrameDrawn() const { return m_bFirstFrame; }

private:
    void OnAchievement(const CAchievementDef* pDef);
    void OnPurchaseProcessed(CKeloLatentResult* pResult);

    CResourcesList m_cityResources;
    TEventListener<const CAchievementDef*> m_achievementListener;
    bool m_bNotifyShowing = false;
    std::deque<const CGameObjectDef*> m_notifyQueue;
    std::vector<std::pair<CKeloLatentResult*, std::string>> m_purchases;
    bool m_bFirstFrame = false;
};
