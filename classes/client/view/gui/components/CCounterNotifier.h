#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

class CShadowLabel;

namespace sg2d
{
class SGLabelTTF;
}

// The number badge on a button: a coloured badge that hides at zero, or a grey one that always shows its number.
class CCounterNotifier : public CBaseSGBLayer
{
public:
    enum ELook
    {
        kLookNone = 0,
        kLookGrey = 1,
        kLookColoured = 2
    };

    struct SCNInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        int look = kLookNone;
    };

    ~CCounterNotifier() override;

    void onEnter() override;
    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    void SetCount(int nCount);
    void Reset() { SetCount(0); }
    // The badge's x so that it sits fGap right of the node's right edge; y unchanged.
    void PlaceAfterNode(sg2d::SGNode* pNode, float fGap);

    int GetLook() const { return m_nLook; }
    int GetCount() const { return m_nCount; }
    sg2d::SGLabelTTF* GetCounterLabel() const { return m_pCounter; }
    CShadowLabel* GetGreyNumber() const { return m_pGreyNumber; }
    sg2d::SGNode* GetColouredBadge() const { return m_pColouredBadge; }
    sg2d::SGNode* GetGreyBadge() const { return m_pGreyBadge; }

private:
    int m_nLook = kLookNone;
    int m_nCount = -1;
    sg2d::SGLabelTTF* m_pCounter = nullptr;
    CShadowLabel* m_pGreyNumber = nullptr;
    sg2d::SGNode* m_pColouredBadge = nullptr;
    sg2d::SGNode* m_pGreyBadge = nullptr;
};
