#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

namespace sg2d
{
class SGSprite;
}

// The saving indicator of the city scene: a spinning circle shown under its holder while at least one save or
// server change is in flight; shows and hides are counted.
class CSaveGameNotify : public CBaseSGBLayer
{
public:
    static constexpr int kRotationTag = 0x5a7e;

    struct SSGNInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        sg2d::SGNode* holder = nullptr;
    };

    ~CSaveGameNotify() override { CSaveGameNotify::Release(); }

    // Parks the indicator under the root scene, where it is never drawn, until the first Show.
    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    void onEnter() override;
    TLayerInfo GetLayerInfo() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    void Show();
    // A Hide without a Show does nothing (logged).
    void Hide();

    int GetShowCount() const { return m_nShowCount; }
    sg2d::SGNode* GetHolder() const { return m_pHolder; }
    sg2d::SGSprite* GetCircle() const { return m_pCircle; }

private:
    sg2d::SGNode* m_pHolder = nullptr;
    int m_nShowCount = 0;
    sg2d::SGSprite* m_pCircle = nullptr;
};
