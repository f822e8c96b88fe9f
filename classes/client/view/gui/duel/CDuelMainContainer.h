#pragma once

#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/TTypedInit.h"
#include "classes/client/view/gui/kit/CScreenCommand.h"
#include "classes/common/game/CChampionshipMgr.h"
#include "classes/common/game/CDuelMgr.h"

#include <string>

class CCustomButton;
class CDuelData;
class CDuelMainLayer;
class CGenericScrollList;
class CNormalButton;
class CSGBTextInput;
class CShadowLabel;

namespace sg2d
{
class SGLabelTTF;
} // namespace sg2d

// One page of the duel screen. Competition mode lists the rivals the duel manager found for the player, nick mode
// searches rivals by nick, reports mode lists the newest duels other clubs played against the player. A page
// builds its mode each time it enters the scene; a duel finished meanwhile has it build again when uncovered.
class CDuelMainContainer : public TTypedInit<CDuelMainContainer, CBaseSGBLayer, EOtherInfo::kDefaultsForOthers>
{
public:
    static constexpr int kModeCompetition = 0;
    static constexpr int kModeNick = 1;
    static constexpr int kModeReports = 2;
    // The reports page shows at most this many, newest first as the duel book keeps them.
    static constexpr size_t kMaxReportRows = 20;
    static constexpr int kNickMaxLength = 50;

    struct TDMCInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        int mode = kModeCompetition;
        CDuelMainLayer* owner = nullptr;
        bool tutorial = false;
    };

    // A pooled or newly read page, initialised; null (logged) when neither can be had.
    static CDuelMainContainer* Make(int nMode, CDuelMainLayer* pOwner, bool bTutorial);

    ~CDuelMainContainer() override;

    [[nodiscard]] bool Init(const TDMCInitInfo& info);
    void Release() override;
    void onEnter() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    // Nothing for the current mode; another is stored and built (a mode other than the three builds nothing).
    void SetMode(int nMode);
    // Each rival row's difficulty again; the whole mode rebuilt when a duel finished since it was built.
    void Refresh();
    void OnDuelFinished(CDuelData* pDuel);
    void OnInfoPressed(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnSearchRivalPressed(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnSearchPressed(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    // The nick written into the field (an empty one leaves the field) and searched as if typed.
    void SearchNick(const std::string& strNick);

    // The answers of the rival search and the nick search.
    static CScreenCommand::TOptions SearchOptions();
    void OnOpponentsFound(bool bDone, const CDuelMgr::TOpponentList* pFound);
    void OnNickSearchDone(bool bDone, const CChampionshipMgr::TProfileBBMap* pFound);

    int GetMode() const { return m_nMode; }
    bool IsDirty() const { return m_bDirty; }
    bool IsWaiting() const { return m_search.IsRunning(); }
    CGenericScrollList* GetRivalList() const { return m_pRivalList; }
    CGenericScrollList* GetReportList() const { return m_pReportList; }
    CShadowLabel* GetEmptyLabel() const { return m_pEmptyLabel; }
    sg2d::SGLabelTTF* GetBanner() const { return m_pBanner; }
    CSGBTextInput* GetTextInput() const { return m_pTextInput; }
    sg2d::SGNode* GetNode(const char* szName) const;
    CCustomButton* GetInfoButton() const { return m_pInfoButton; }

private:
    void BuildMode();
    void ShowCompetition();
    void ShowSearchByNick();
    void ShowReports();
    void ResetList(CGenericScrollList* pList);
    void ShowEmpty(const char* szKey);
    bool AddRival(const CDuelMgr::TDuelOpponent& rival);

    CGenericScrollList* m_pRivalList = nullptr;
    CGenericScrollList* m_pReportList = nullptr;
    sg2d::SGLabelTTF* m_pBanner = nullptr;
    CSGBTextInput* m_pTextInput = nullptr;
    CCustomButton* m_pSearchButton = nullptr;
    CCustomButton* m_pInfoButton = nullptr;
    CNormalButton* m_pSearchRivalButton = nullptr;
    sg2d::SGNode* m_pSearchRivalGroup = nullptr;
    sg2d::SGNode* m_pSearchGroup = nullptr;
    sg2d::SGNode* m_pButtonBar = nullptr;
    CShadowLabel* m_pEmptyLabel = nullptr;
    CDuelMainLayer* m_pOwner = nullptr;
    int m_nMode = kModeCompetition;
    bool m_bTutorial = false;
    bool m_bDirty = false;
    // A search under the searching popup; its outcome is shown on the page, never as the error popup.
    CScreenCommand m_search;
    TEventListener<CDuelData*> m_finishedListener;
};
