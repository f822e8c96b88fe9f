#pragma once

#include "sg2d/base_nodes/SGNode.h"
#include "sg2d/cocoa/SGRef.h"

#include <string>

class CBuilding;
class CBuildingDef;
class CCitySlotDef;
class CLevelIcon;
class SWFNode;

namespace sg2d
{
class SGSprite;
class SGTouch;
} // namespace sg2d

// One plot of the city map: the empty plot or the building on it (its picture by level, a crane while it is being
// built, its level badge). Its footprint is 2v x v points (v the plot kind's vertical offset), anchored at its
// bottom middle. A tap on it opens the building screen for the plot.
class CCitySlot : public sg2d::SGNode
{
public:
    CCitySlot() = default;
    ~CCitySlot() override;

    static CCitySlot* Create(const CCitySlotDef* pDef);

    bool Init(const CCitySlotDef* pDef);
    void Release();
    // Null for none: the plot shows its empty picture.
    void SetBuilding(CBuilding* pBuilding);
    void onEnter() override;
    // Shows the building as its record stands now.
    void Refresh();
    bool HandleTap(sg2d::SGTouch* pTouch);
    // The outline of an isometric building: the footprint's lower diamond, the picture's width above it, an upper
    // diamond at the top.
    bool HitTest(sg2d::SGTouch* pTouch);
    // The same in the parent's space.
    bool HitTestPoint(const sg2d::SGPoint& point);

    const CCitySlotDef* GetSlotDef() const { return m_pSlotDef; }
    CBuilding* GetBuilding() const { return m_pBuilding; }
    CLevelIcon* GetLevelIcon() const { return m_pLevelIcon; }
    SWFNode* GetCrane() const { return m_pCrane; }
    sg2d::SGSprite* GetPlotSprite() const { return m_pPlotSprite; }
    const std::string& GetPlotFrame() const { return m_strPlotFrame; }
    int GetLevel() const { return m_nLevel; }

private:
    void OnTapped();
    // The page the building screen opens on, -1 for its first.
    static int OpeningPage(const CBuildingDef* pDef);
    void ShowEmpty();
    void SetPlotSprite(const std::string& strFrame);
    // The crane's size, that of the plot: the largest on a stadium plot, the middle one on a sports-hall plot.
    const char* CraneLabel() const;
    void ShowLevelIcon();
    void RemoveLevelIcon();

    bool m_bInitialised = false;
    const CCitySlotDef* m_pSlotDef = nullptr;
    CBuilding* m_pBuilding = nullptr;
    int m_nLevel = 0;
    sg2d::SGSprite* m_pPlotSprite = nullptr;
    std::string m_strPlotFrame;
    sg2d::SGRef<CLevelIcon> m_pLevelIcon;
    SWFNode* m_pCrane = nullptr;
};
