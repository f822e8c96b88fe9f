/*
 * Declares a layer that takes a category at Init and keeps the bound list it fills with that
 * category's packs.
 */
#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/common/data/CItemDef.h"

class CHList;

// The shop's card-pack carousel: one tile per available card pack.
class CShopCardPacksList : public CBaseSGBLayer
{
public:
    struct TSCPInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        int category = CItemDef::kCategoryCardPacks;
        bool isShop = true;
    };

    ~CShopCardPacksList() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    CHList* GetPackList() const { return m_pPackList; }

private:
    // Replaces all tiles; without game content or an available pack the list ends up empty.
    void Fill();

    int m_nCategory = CItemDef::kCategoryCardPacks;
    CHList* m_pPackList = nullptr;
};
