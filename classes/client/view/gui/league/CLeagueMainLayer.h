#pragma once

#include "KeloFramework/classes/core/IKeloTickable.h"
#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/CTickSwitch.h"
#include "classes/client/view/gui/framework/ICityHeaderConfigurator.h"
#include "classes/client/view/gui/framework/TTypedInit.h"
#include "classes/client/view/gui/kit/CScreenCommand.h"
#include "classes/client/view/gui/kit/CScreenTabs.h"
#include "classes/client/view/gui/league/LayoutHandlers.h"

#include <string>
#include <vector>

class CChampionship;
class CHeaderCompBackTabs;
class CLeagueMainContainer;
class CLeagueMgr;
class CTabsContainer;
class CTabsController;

// The official league screen: the table page and the matchday page under a back button and two tabs. While open
// it keeps the player's league current: it brings the record up to date when matches fall due, tells the player
// of a match decided without them and moves their next league day on, comes back to the top when the player's
// match falls due under another screen, and opens the finished-league popup once the season is over.
class CLeagueMainLayer : public TTypedInit<CLeagueMainLayer, CBaseSGBLayer, EOtherInfo::kDefaultsForOthers>,
                         public ICityHeaderConfigurator,
                         public IKeloTickable
{
public:
    static constexpr int kTutorialAction = 56121;

    struct TLayerInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        bool startTutorial = false;
    };
    using TInfo = TLayerInitInfo;

    // The screen pushed on the current city scene; null when it cannot be.
    static CLeagueMainLayer* Show(const TLayerInitInfo& info);
    // A script's way in: no argument or "0" opens the table, "1" the matchdays, as the league badge does.
    static std::string OpenFromScript(const std::vector<std::string>& args);

    CLeagueMainLayer();
    ~CLeagueMainLayer() override;

    [[nodiscard]] bool Init(const TLayerInitInfo& info);
    void Release() override;
    void setVisible(bool bVisible) override;
    void onEnter() override;
    void onExit() override;
    void Tick() override;
    THeaderConfig GetHeaderConfig() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    sg2d::extension::SEL_SGControlHandler onResolveSGBSGControlSelector(sg2d::SGObject* pTarget,
                                                                        sg2d::SGString* pName) override;

    // Through the header, as a tap on the tab would.
    void SelectTab(int nIndex);

    void OnTabSelected(CTabsController* pHeader);
    void OnChampionshipNotice(CChampionship* pChampionship);
    void OnMatchDue(CLeagueMgr* pLeagues);
    void OnLeagueUpdated();

    int GetSelectedTab() const { return m_nSelectedTab; }
    bool IsUpdating() const { return m_bUpdating; }
    bool IsMatchDue() const { return m_bMatchDue; }
    bool IsTicking() const { return m_ticking.IsOn(); }
    CTabsContainer* GetContainer() const { return m_tabs.GetContainer(); }
    CHeaderCompBackTabs* GetHeader() const;
    CLeagueMainContainer* GetPage(int nIndex) const;

    // The handlers of the row's callbacks and the runner they run commands through.
    LAYOUT_HANDLERS(CLeagueMainLayer);

    static bool RefreshedSinceLoad();
    void StartUpdate();
    // The page of the tab last selected, brought back into the container.
    void ShowSelectedPage();
    void OpenFinishedPopup();
    void PopDownToThis();

    CScreenTabs m_tabs;
    int m_nSelectedTab = 0;
    bool m_bVisible = true;
    bool m_bUpdating = false;
    bool m_bLateWhilePlaying = false;
    bool m_bMatchDue = false;
    bool m_bStartTutorial = false;
    CTickSwitch m_ticking{this};
    CScreenCommand m_update;
    TEventListener<CTabsController*> m_tabSelected;
    TEventListener<CChampionship*> m_championshipNotice;
    TEventListener<CLeagueMgr*> m_matchDue;
};
