#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

class CAlbumPrizeDef;
class CShadowLabel;

// One place of an album prize page: the profile item the prize gives, lit when won and a dark silhouette when not,
// captioned with the item's kind.
class CCardAlbumPrizeSlot : public CBaseSGBLayer
{
public:
    struct PrizeSlotInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        const CAlbumPrizeDef* prize = nullptr; // owned by the content manager
    };

    ~CCardAlbumPrizeSlot() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    // Empties the place.
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    // The caption's text key for a profile item's category and subcategory; empty for no item.
    static std::string CaptionKey(int nCategory, int nSubcategory);

    CShadowLabel* GetText() const { return m_pText; }
    sg2d::SGNode* GetIconHolder() const { return m_pIconLoader; }

private:
    CShadowLabel* m_pText = nullptr;
    sg2d::SGNode* m_pIconLoader = nullptr;
};
