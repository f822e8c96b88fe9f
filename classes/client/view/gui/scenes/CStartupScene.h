#pragma once

#include "KeloFramework/classes/server/CKeloServer.h"
#include "classes/client/system/resources/CResourcesList.h"
#include "classes/client/view/gui/framework/CGameScene.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class CKeloLatentResult;
class CKeloSaveBatch;
class CSplashScreen;

// The scene that takes the game from the splash to the city: it shows the loading screen and runs the start-up
// chain (age gate, preloading, the controller's start with the version check, login, download, loading the game,
// joining a world, the session's refreshes, the purchases check) and replaces itself with the city scene.
class CStartupScene : public CGameScene
{
public:
    // The back end of the controller's start: the offline one unless a launch option chose the REST one.
    static void SetServerKind(int nKind);
    static int GetDefaultServerKind();
    // A new game counts every tutorial action and hint as seen (the launch's --skip-first-run).
    static void SetSkipFirstRun(bool bSkip);

    CStartupScene() = default;
    ~CStartupScene() override;

    static CStartupScene* Create(const CGameScene::TInitInfo& info);

    void onEnter() override;
    [[nodiscard]] bool Init(const CGameScene::TInitInfo& info) override;
    void Cleanup() override;
    CSceneLayer* CreateFirstLayer() override;

    using TContinuation = void (CStartupScene::*)(CKeloLatentResult*);
    // Runs the continuation at once when the result is complete, else when it completes.
    void WaitFor(CKeloLatentResult* pResult, TContinuation continuation);
    // A start-up error popup (none while one is shown); its closing restarts the chain at the controller's start.
    void ShowError(const char* szKey);

    CSplashScreen* GetLoadingScreen() const { return m_pLoadingScreen; }
    int GetServerKind() const { return m_nServerKind; }
    bool IsErrorPopupShown() const { return m_bErrorPopupShown; }
    size_t GetPendingCount() const { return m_pending.size(); }
    // The last step the chain entered, for diagnostics.
    const std::string& GetStep() const { return m_strStep; }

private:
    void StopWaiting(CKeloLatentResult* pResult);
    // The automatic steps of the chain save as one: their saves are held and written once when the chain reaches
    // the city, stops on an error or waits for the player.
    void HoldSaves();
    void WriteSaves();
    // A popup's answer: what the chain saved so far is on the disk while the player decides, and the chain holds
    // its saves again when the answer comes.
    void WaitForPlayer(CKeloLatentResult* pResult, TContinuation continuation);
    void OnPlayerAnswered(CKeloLatentResult* pResult);
    // Stops waiting for a refresh; one that failed (refused, malformed, too large, dropped, without an answer in
    // time) is skipped with a log line.
    void EndRefresh(CKeloLatentResult* pResult, const char* szRefresh);
    // The refreshes may do without their reads: while they run, a read whose transfer fails fails alone instead of
    // stopping the start at the connection-lost popup.
    static void SkipFailedReads(bool bSkip);
    void Progress(float fValue, const char* szKey);
    void Step(const char* szName) { m_strStep = szName; }

    void OnAgeVerified(CKeloLatentResult* pResult);
    void StartPreload();
    void PreloadTick(float fDt);
    // Loads the next preload entry (the list's, then the view director's pools); false when none is left.
    bool PreloadNext();
    void StartController();
    void OnStartup(CKeloLatentResult* pResult);
    void ShowOptionalUpdate(float fDt = 0);
    void OnOptionalUpdate(CKeloLatentResult* pResult);
    void ShowEnvironmentMismatch(float fDt = 0);
    void OnEnvironmentMismatch(CKeloLatentResult* pResult);
    void ShowRequiredUpdate(float fDt = 0);
    void OnRequiredUpdate(CKeloLatentResult* pResult);
    void StartLogin();
    void OnDebugLogin(CKeloLatentResult* pResult);
    void ConnectWith(const KeloServer::CKeloServer::SLoginCredentials& credentials);
    void OnConnected(CKeloLatentResult* pResult);
    void OnAccountAssociate(CKeloLatentResult* pResult);
    void OnMailConfirmed(CKeloLatentResult* pResult);
    void StoreUser();
    void OnUserStored(CKeloLatentResult* pResult);
    void StartDownload(CKeloLatentResult* pResult = nullptr);
    void OnDownloaded(CKeloLatentResult* pResult);
    void StartLoad(float fDt);
    void OnLoaded(CKeloLatentResult* pResult);
    void OnNewGame(CKeloLatentResult* pResult);
    void EnterWorld();
    void OnUniverseChosen(CKeloLatentResult* pResult);
    void OnUniverseChanged(CKeloLatentResult* pResult);
    void GiveCreationGems();
    void RefreshRanking(CKeloLatentResult* pResult = nullptr);
    void RefreshDuels(CKeloLatentResult* pResult);
    void RefreshEvents(CKeloLatentResult* pResult);
    void RefreshActiveUsers(CKeloLatentResult* pResult);
    void CheckPurchases(CKeloLatentResult* pResult);
    void OnPurchasesChecked(CKeloLatentResult* pResult);
    void ShowCity(float fDt);
    void OnErrorClosed(CKeloLatentResult* pResult);
    void Retry(float fDt);
    void OpenAppLink();

    CSplashScreen* m_pLoadingScreen = nullptr;
    int m_nServerKind = 0;
    bool m_bErrorPopupShown = false;
    CResourcesList m_preload;
    std::vector<CKeloLatentResult*> m_pending;
    std::vector<std::pair<CKeloLatentResult*, TContinuation>> m_playerWaits;
    std::unique_ptr<CKeloSaveBatch> m_pSaveBatch;
    std::string m_strStep;
};
