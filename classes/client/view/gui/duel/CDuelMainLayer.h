#pragma once

#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/ICityHeaderConfigurator.h"
#include "classes/client/view/gui/framework/TTypedInit.h"
#include "classes/client/view/gui/kit/CScreenTabs.h"

#include <string>
#include <vector>

class CDuelMainContainer;
class CHeaderCompBack;
class CHeaderCompBackTabs;
class CTabsContainer;

// The duel screen the stadium's duel row opens: the play page (rivals found for the player, or a rival searched by
// nick) and the reports page (duels other clubs played against the player) under a back button and two tabs, with
// a second back header shown while the play page searches by nick.
class CDuelMainLayer : public TTypedInit<CDuelMainLayer, CBaseSGBLayer, EOtherInfo::kDefaultsForOthers>,
                       public ICityHeaderConfigurator
{
public:
    // The duel screen's tutorial, started once the first rivals are listed.
    static constexpr int kTutorialAction = 56178;

    struct TLayerInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        bool tutorial = false;
    };

    // The screen pushed on the current city scene, its tutorial flag from the tutorial record; null when it cannot
    // be opened.
    static CDuelMainLayer* Show();
    // The info the screen opens with: the tutorial runs until its action is done.
    static TLayerInitInfo OpeningInfo();
    // The screen opened on the play page searching the nick at once: for a duel against a known player. An empty
    // nick leaves the search field as it is.
    static CDuelMainLayer* ShowSearchByNick(const std::string& strNick);
    // A script's way in: no argument.
    static std::string OpenFromScript(const std::vector<std::string>& args);

    CDuelMainLayer();
    ~CDuelMainLayer() override;

    [[nodiscard]] bool Init(const TLayerInitInfo& info);
    void Release() override;
    void onEnter() override;
    void onExit() override;
    void OnUncoverBegin() override;
    THeaderConfig GetHeaderConfig() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    void ShowBackHeader();
    // The back header hidden and the play page back on its rival list.
    void OnBackFromSearch(CHeaderCompBack* pHeader = nullptr);

    CDuelMainContainer* GetPlayPage() const { return m_pPlayPage; }
    CDuelMainContainer* GetReportsPage() const { return m_pReportsPage; }
    CHeaderCompBack* GetBackHeader() const { return m_pBackHeader; }
    CHeaderCompBackTabs* GetTabHeader() const;
    CTabsContainer* GetTabs() const { return m_tabs.GetContainer(); }

private:
    CScreenTabs m_tabs;
    CHeaderCompBack* m_pBackHeader = nullptr;
    CDuelMainContainer* m_pPlayPage = nullptr;
    CDuelMainContainer* m_pReportsPage = nullptr;
    TEventListener<CHeaderCompBack*> m_backListener;
};
