#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

#include <vector>

class CBuilding;
class CTaskDef;
class CVList;

// The task page of the building screen: the tasks a building offers, or for an empty plot the buildings that can
// be built there; those the player may start first, the locked ones after them.
class CTaskList : public CBaseSGBLayer
{
public:
    // The rows' class.
    static constexpr const char* kRowName = "taskSlot";

    struct TTLInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        CBuilding* building = nullptr;
        int plotId = -1;
    };

    // The rows' tasks in order. With a building: its tasks other than the construction types (the page also drops
    // tasks the building has no record of); without one, the constructions (the page only of enabled buildings,
    // both no second unique building). Tasks whose level requirement is met come first.
    static std::vector<const CTaskDef*> Candidates(const CBuilding* pBuilding, bool bShop);
    // Initialises the list for its rows, one per candidate.
    static void FillList(CVList* pList, CBuilding* pBuilding, int nPlotId, bool bShop);

    ~CTaskList() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    CVList* GetList() const { return m_pList; }

private:
    CVList* m_pList = nullptr;
};
