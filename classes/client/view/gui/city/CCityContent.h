#pragma once

#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/framework/IScriptTargets.h"
#include "classes/client/view/gui/kit/ICityPlots.h"
#include "classes/client/view/gui/widgets/CBaseScrollLayer.h"

#include <map>

class CBuildingData;
class CCitySlot;
class CCitySlotDef;
class CCloud;
class CFlockBirds;

namespace sg2d
{
class SGSprite;
}

// The scrolling map of the player's city under the main header: the background, one plot per city slot definition
// following the buildings through the city's events, a drifting cloud and a flock of birds. Holding the map for
// 0.2 s shows the level badges; a tap that did not move the map goes to the plot under it. Scripts reach a plot by
// its definition's label.
class CCityContent : public CBaseScrollLayer, public IScriptTargets, public ICityPlots
{
public:
    // The plot the map is centred on at first (the stadium's).
    static constexpr int32_t kCentreSlot = 7011;
    static constexpr float kHoldSeconds = 0.2f;
    // The map never scrolls below this offset from its bottom.
    static constexpr float kBottomMargin = 52.0f;
    // How far the footer's tabs and the side icons reach into the map's view.
    static constexpr float kCoveredEdge = 60.0f;
    // How far the footer reaches into the view's bottom: its tabs and, over them, the task bar's handle (up to 84
    // points).
    static constexpr float kCoveredBottom = 90.0f;

    CCityContent() = default;
    ~CCityContent() override;

    static CCityContent* Create(const sg2d::SGSize& viewSize);

    [[nodiscard]] bool Init(const TScrollInitInfo& info) override;
    void Release() override;
    void onEnter() override;
    void onExit() override;
    bool sgTouchBegan(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;
    void sgTouchEnded(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;
    void update(float fDt) override;
    sg2d::SGNode* FindScriptTarget(const std::string& strName) override;

    CCitySlot* GetSlot(const CCitySlotDef* pDef) const;
    static const CCitySlotDef* GetSlotDef(int32_t nId);
    static sg2d::SGPoint GetSlotPosition(const CCitySlotDef* pDef);
    // The container position that centres the view on the plot.
    sg2d::SGPoint ComputeCenterOffset(const CCitySlotDef* pDef);

    sg2d::SGLayer* GetMapLayer() override { return this; }
    sg2d::SGNode* GetPlotsContainer() override;
    const CCitySlotDef* FindPlotDef(int32_t nId) const override { return GetSlotDef(nId); }
    sg2d::SGNode* GetPlotNode(const CCitySlotDef* pDef) const override;
    bool IsPlotHit(const CCitySlotDef* pDef, sg2d::SGTouch* pTouch) const override;
    sg2d::SGPoint GetPlotPosition(const CCitySlotDef* pDef) const override { return GetSlotPosition(pDef); }
    sg2d::SGPoint GetCentreOffset(const CCitySlotDef* pDef) override { return ComputeCenterOffset(pDef); }

    const std::map<int32_t, CCitySlot*>& GetPlots() const { return m_plots; }
    sg2d::SGSprite* GetBackground() const { return m_pBackground; }
    CCloud* GetCloud() const { return m_pCloud; }
    CFlockBirds* GetBirds() const { return m_pBirds; }
    bool IsTouchDown() const { return m_bTouchDown; }

private:
    void BuildCity();
    // Scrolls the map, within its bounds, to the node's middle when that is out of the view or under its edges.
    void BringIntoView(sg2d::SGNode* pNode);
    CCitySlot* FindPlot(const CBuildingData* pRecord) const;
    void OnBuildingAdded(CBuildingData* pRecord);
    void OnBuildingRemoved(CBuildingData* pRecord);
    void OnBuildingChanged(CBuildingData* pRecord);
    void ShowBadges(bool bShow);

    std::map<int32_t, CCitySlot*> m_plots;
    sg2d::SGSprite* m_pBackground = nullptr;
    CCloud* m_pCloud = nullptr;
    CFlockBirds* m_pBirds = nullptr;
    bool m_bTouchDown = false;
    float m_fTouchHeldTime = 0.0f;
    TEventListener<CBuildingData*> m_addedListener;
    TEventListener<CBuildingData*> m_removedListener;
    TEventListener<CBuildingData*> m_stateListener;
    TEventListener<CBuildingData*> m_levelUpListener;
};
