#pragma once

#include "KeloFramework/classes/core/TEvent.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

namespace sg2d
{
class SGSprite;
}

// A check mark that flips on every tap that began on the box, wherever the touch ends, and tells its listeners.
class CCheckBox : public CBaseSGBLayer
{
public:
    struct SCBInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        SCBInitInfo() : CBaseSGBLayer::TSGBInitInfo() { touchEnabled = true; }
        bool checked = false;
    };

    ~CCheckBox() override;

    void sgTouchEnded(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;
    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    sg2d::SGSprite* GetCheckMark() const { return m_pCheckMark; }

    bool m_bChecked = false;
    TEvent<CCheckBox*> m_toggled;

private:
    sg2d::SGSprite* m_pCheckMark = nullptr;
};
