#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

#include <string>

class CGameViewDirector;
class CShadowLabel;

namespace sg2d::extension
{
class SGScale9Sprite;
}

// The tooltip the album hangs on a prize place: the prize's description and a bar of the progress towards it.
class CAlbumPrizeTooltip : public CBaseSGBLayer
{
public:
    struct TTInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        std::string text; // localized
        int progress = 0;
        int quantity = 0;
    };

    static CAlbumPrizeTooltip* GetOrCreate(CGameViewDirector* pDirector, sg2d::SGNode* pParent);

    ~CAlbumPrizeTooltip() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    TLayerInfo GetLayerInfo() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    CShadowLabel* GetText() const { return m_pText; }
    CShadowLabel* GetBarText() const { return m_pBarText; }
    sg2d::extension::SGScale9Sprite* GetBar() const { return m_pBar; }
    float GetFullBarWidth() const { return m_fBarWidth; }

private:
    CShadowLabel* m_pText = nullptr;
    CShadowLabel* m_pBarText = nullptr;
    sg2d::extension::SGScale9Sprite* m_pBar = nullptr;
    float m_fBarWidth = -1.0f; // the layout's, read once
};
