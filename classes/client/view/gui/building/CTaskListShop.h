#pragma once

#include "classes/client/view/gui/framework/ICityHeaderConfigurator.h"
#include "classes/client/view/gui/widgets/TResultPopup.h"

#include <string>
#include <vector>

class CBuilding;
class CVList;

// The tasks of one shop as a screen of their own, under the reduced header with the shop's name. Its result ends
// when the screen closes, which is its only outcome.
class CTaskListShop : public TResultPopup<CTaskListShop>, public ICityHeaderConfigurator
{
public:
    struct TTLInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        CBuilding* building = nullptr;
        int plotId = -1;
    };

    // The shared failed result while a shop's task list is open.
    static TResult* Show(const TTLInfo& info) { return ShowPopup(info); }

    ~CTaskListShop() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    TLayerInfo GetLayerInfo() override;
    void OnPopEnd() override;
    THeaderConfig GetHeaderConfig() override;

    CBuilding* GetBuilding() const { return m_pBuilding; }
    CVList* GetList() const { return m_pList; }

protected:
    bool FailsAtPopBegin() override { return false; }

private:
    CBuilding* m_pBuilding = nullptr;
    CVList* m_pList = nullptr;
};
