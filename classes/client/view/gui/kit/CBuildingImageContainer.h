#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

class CTaskDef;

namespace sg2d
{
class SGSprite;
}

// The picture of a building at a level, in the container that suits its type (stadium, pavilion or other), or the
// icon of a task, in colour or greyed. Embedded in other layouts (its own is
// "common/resources/layout/components/buildingImageContainer.sgbi").
class CBuildingImageContainer : public CBaseSGBLayer
{
public:
    ~CBuildingImageContainer() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    // Level -1 is the last level.
    void ShowBuilding(int nDefId, int nLevel, bool bColour);
    void ShowTaskIcon(const CTaskDef* pTask, bool bColour);

    sg2d::SGNode* GetStadiumContainer() const { return m_pStadium; }
    sg2d::SGNode* GetBuildingContainer() const { return m_pBuilding; }
    sg2d::SGNode* GetPavilionContainer() const { return m_pPavilion; }
    sg2d::SGNode* GetTaskIconContainer() const { return m_pTaskIcon; }
    sg2d::SGNode* GetBuildingNode() const { return m_pBuildingNode; }
    sg2d::SGSprite* GetFrame() const { return m_pFrame; }
    sg2d::SGSprite* GetBackground() const { return m_pBackground; }

private:
    sg2d::SGNode* m_pStadium = nullptr;
    sg2d::SGNode* m_pBuilding = nullptr;
    sg2d::SGNode* m_pPavilion = nullptr;
    sg2d::SGNode* m_pTaskIcon = nullptr;
    sg2d::SGNode* m_pBuildingNode = nullptr;
    sg2d::SGSprite* m_pFrame = nullptr;
    sg2d::SGSprite* m_pBackground = nullptr;
};
