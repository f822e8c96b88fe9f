#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

class CBulletinTicker;
class CHList;

// The strip under the main header in its main mode: two pages of the player's resources and the news ticker.
class CHeaderCompCity : public CBaseSGBLayer
{
public:
    struct THCInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
    };

    ~CHeaderCompCity() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    // The resource list follows the strip once initialised.
    void setVisible(bool bVisible) override;

    CHList* GetResourceList() const { return m_pList; }
    CBulletinTicker* GetTicker() const { return m_pTicker; }

private:
    CHList* m_pList = nullptr;
    CBulletinTicker* m_pTicker = nullptr;
};
