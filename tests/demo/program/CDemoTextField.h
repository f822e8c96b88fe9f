#pragma once

#include "sg2d/layers_scenes_transitions_nodes/SGLayer.h"
#include "sg2d/text_input_node/SGTextFieldDelegate.h"

namespace sg2d
{
class SGLayerColor;
class SGTextFieldTTF;
} // namespace sg2d

// The demo's text field in a box: a tap inside the box gives it the keyboard, return lets it go; both are logged
// with the text it holds.
class CDemoTextField : public sg2d::SGLayer, public sg2d::SGTextFieldDelegate
{
public:
    // A box of the size, its bottom-left corner at the point.
    static CDemoTextField* Create(const sg2d::SGPoint& corner, const sg2d::SGSize& size);

    bool sgTouchBegan(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;
    bool onTextFieldAttachWithIME(sg2d::SGTextFieldTTF* pSender) override;
    bool onTextFieldDetachWithIME(sg2d::SGTextFieldTTF* pSender) override;

    sg2d::SGTextFieldTTF* GetField() const { return m_pField; }

private:
    bool Init(const sg2d::SGPoint& corner, const sg2d::SGSize& size);

    sg2d::SGLayerColor* m_pBox = nullptr;
    sg2d::SGTextFieldTTF* m_pField = nullptr;
};
