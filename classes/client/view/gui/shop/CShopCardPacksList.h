#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

class CHList;

// The shop's card-pack carousel: one tile per available card pack.
class CShopCardPacksList : public CBaseSGBLayer
{
public:
    struct TSCPInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        int category = 8;
        bool isShop = true;
    };

    ~CShopCardPacksList() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    CHList* GetPackList() const { return m_pPackList; }

private:
    void Fill();

    int m_nCategory = 8;
    CHList* m_pPackList = nullptr;
};
