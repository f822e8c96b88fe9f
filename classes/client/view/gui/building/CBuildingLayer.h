#pragma once

#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/ICityHeaderConfigurator.h"

#include <string>
#include <vector>

class CBuilding;
class CBuildingData;
class CHeaderCompTabs;
class CTabsContainer;

// The screen of a city plot: for a building, its general panel and the page of its kind; for an empty plot, the
// buildings that can be built there. It sets the main header to the building and its power-ups.
class CBuildingLayer : public CBaseSGBLayer, public ICityHeaderConfigurator
{
public:
    struct TBLInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        CBuilding* building = nullptr;
        // -1 when opened from outside the map.
        int plotId = -1;
        int reserved = -1;
    };

    // Builds, initialises and pushes the screen on the current city scene; null when it cannot be shown.
    static CBuildingLayer* Show(CBuilding* pBuilding, int nPlotId);
    // The title of a building type's page.
    static const char* PageTitle(int nBuildingType);

    ~CBuildingLayer() override;

    // False (logged) for an init info of another kind.
    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    void OnPushEnd() override;
    THeaderConfig GetHeaderConfig() override;

    void SelectTab(int nIndex);
    // The power-up types the header's list shows for this screen.
    std::vector<int> PowerupTypes() const;

    CBuilding* GetBuilding() const { return m_pBuilding; }
    CHeaderCompTabs* GetTabsHeader() const { return m_pTabs; }
    CTabsContainer* GetTabsContainer() const { return m_pContainer; }

private:
    void AddBuildingTabs(const TBLInitInfo& info);
    void AddPlotTabs(const TBLInitInfo& info);
    CSceneLayer* MakePage(int nType, const TBLInitInfo& info);
    void LockPageTab();
    void ShowFirstTab(bool bShown);
    void OnStateChanged(CBuildingData* pBuilding);
    void OnLevelUp(CBuildingData* pBuilding);

    CBuilding* m_pBuilding = nullptr;
    CHeaderCompTabs* m_pTabs = nullptr;
    CTabsContainer* m_pContainer = nullptr;
    std::string m_strSavedTitle;
    TEventListener<CBuildingData*> m_stateListener;
    TEventListener<CBuildingData*> m_levelListener;
};
