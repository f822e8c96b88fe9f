/*
 * Declares a screen whose single list serves three kinds of content, chosen once per Init and kept
 * in m_nMode. The mode decides which widget groups are visible, what the counter shows, how the
 * city header looks and whether updates or prizes matter. Two pending flags carry work from a
 * change notification to a later moment, and the listeners and the command holder tie the screen
 * to game data that it points at but does not own.
 */
#pragma once

#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/ICityHeaderConfigurator.h"
#include "classes/client/view/gui/framework/TTypedInit.h"
#include "classes/client/view/gui/kit/CScreenCommand.h"

#include <string>
#include <vector>

class CChallengeEpData;
class CCustomBMFontLabel;
class CEventData;
class CHeaderCompBack;
class CShadowLabel;
class CTimerComponent;
class CVList;

namespace sg2d
{
class SGLabelTTF;
}

// The single-player challenges: the list of started episodes below the next locked one, one episode's challenges,
// or a game event's stages. It gives an episode's prize card the first time the completed episode reaches the top.
class CMainChallenge : public TTypedInit<CMainChallenge, CBaseSGBLayer, EOtherInfo::kDefaultsForOthers>,
                       public ICityHeaderConfigurator
{
public:
    // Set on the list widget to tell its contents apart; events share the challenge tag, since
    // their rows are of the same classes.
    static constexpr int kEpisodeListTag = 202;
    static constexpr int kChallengeListTag = 203;

    // Set by the Show methods; code that fills or reads mode-dependent widgets relies on it being
    // current.
    enum EMode
    {
        kEpisodeList = 0,
        kEpisode = 1,
        kEvent = 2
    };

    // The episode wins over the event; neither shows the episode list.
    struct TMCInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        // Borrowed, like the event below: the screen keeps the pointer until Release or the next
        // Init.
        CChallengeEpData* episode = nullptr;
        CEventData* event = nullptr;
    };

    // The screen pushed on the current city scene; null when it cannot be.
    static CMainChallenge* Show(const TMCInitInfo& info);

    ~CMainChallenge() override;

    [[nodiscard]] bool Init(const TMCInitInfo& info);
    void Release() override;
    void update(float fDt) override;
    void onEnter() override;
    TLayerInfo GetLayerInfo() override;
    void OnPushEnd() override;
    void OnUncoverBegin() override;
    // Reads the mode, so its answer can differ after another Init.
    THeaderConfig GetHeaderConfig() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    // Listener for any of the player's episodes, not just the shown one.
    void OnEpisodeChanged(CChallengeEpData* pEpisode);
    // Refreshes the counter alone; the stage rows are not rebuilt.
    void OnEventChanged(CEventData* pEvent);

    int GetMode() const { return m_nMode; }
    bool IsPrizePending() const { return m_bPrizePending; }
    bool IsListRefreshPending() const { return m_bListRefreshPending; }
    CChallengeEpData* GetShownEpisode() const { return m_pEpisode; }
    CEventData* GetShownEvent() const { return m_pEvent; }
    CVList* GetList() const { return m_pList; }
    CHeaderCompBack* GetHeader() const { return m_pHeader; }
    sg2d::SGLabelTTF* GetStarCounter() const { return m_pStarCounter; }
    CShadowLabel* GetEventProgress() const { return m_pEventProgress; }
    CCustomBMFontLabel* GetTitle() const { return m_pTitle; }
    sg2d::SGLabelTTF* GetListText() const { return m_pListText; }
    sg2d::SGLabelTTF* GetDescription() const { return m_pDescription; }
    sg2d::SGNode* GetListGroup() const { return m_pListGroup; }
    sg2d::SGNode* GetEpisodeGroup() const { return m_pEpisodeGroup; }
    sg2d::SGNode* GetStarGroup() const { return m_pStarGroup; }
    sg2d::SGNode* GetEventGroup() const { return m_pEventGroup; }
    sg2d::SGNode* GetFlag() const { return m_pFlag; }
    CTimerComponent* GetTimer() const { return m_pTimer; }

private:
    void ShowEpisodeList();
    void FillEpisodeList();
    void ShowEpisode(CChallengeEpData* pEpisode);
    void ShowEvent(CEventData* pEvent);
    // Call it before adding rows, as it empties the list.
    void InitList(int nTag);
    void SetPicture(const std::string& strFrame);
    void RefreshStarCounter();
    void GivePrize();
    // Runs when the prize command ends, with bDone false on failure.
    void OnPrizeGiven(bool bDone, CKeloLatentResult* pResult);
    static bool IsPrizeDue(const CChallengeEpData* pEpisode);

    int m_nMode = kEpisodeList;
    // Set when a prize is due and cleared when the command is issued; a refused command leaves it
    // set.
    bool m_bPrizePending = false;
    // Matters in episode list mode, where update consumes it.
    bool m_bListRefreshPending = false;
    // Null outside episode mode; m_pEvent is likewise null outside event mode.
    CChallengeEpData* m_pEpisode = nullptr;
    CEventData* m_pEvent = nullptr;
    // The episode the prize command runs for: its record is looked up again when the command answers.
    int32_t m_nPrizeEpisodeID = -1;
    TEventListener<CChallengeEpData*> m_episodeChanged;
    TEventListener<CEventData*> m_eventChanged;
    // Follows one prize command at a time; GivePrize does nothing while it runs.
    CScreenCommand m_prize;

    // This and the widgets below are filled by onAssignSGBMemberVariable and stay null when the
    // layout has no such node.
    CHeaderCompBack* m_pHeader = nullptr;
    CVList* m_pList = nullptr;
    sg2d::SGNode* m_pListGroup = nullptr;
    sg2d::SGLabelTTF* m_pListText = nullptr;
    sg2d::SGNode* m_pEpisodeGroup = nullptr;
    CCustomBMFontLabel* m_pTitle = nullptr;
    sg2d::SGLabelTTF* m_pDescription = nullptr;
    sg2d::SGNode* m_pFlag = nullptr;
    sg2d::SGNode* m_pStarGroup = nullptr;
    sg2d::SGLabelTTF* m_pStarCounter = nullptr;
    sg2d::SGNode* m_pEventGroup = nullptr;
    CShadowLabel* m_pEventProgress = nullptr;
    CTimerComponent* m_pTimer = nullptr;
};
