/*
 * Shows a text field on a coloured box and gives it the keyboard when the box is tapped. Init
 * builds both nodes, makes the layer the field's delegate and registers it for single touches; the
 * delegate methods then print when the field gains and loses the keyboard.
 */
#include "tests/demo/program/CDemoTextField.h"

#include "sg2d/layers_scenes_transitions_nodes/SGLayerColor.h"
#include "sg2d/text_input_node/SGTextFieldTTF.h"
#include "sg2d/touch_dispatcher/SGTouch.h"

#include <cstdio>

CDemoTextField* CDemoTextField::Create(const sg2d::SGPoint& corner, const sg2d::SGSize& size)
{
    CDemoTextField* pLayer = new CDemoTextField();
    if (!pLayer->Init(corner, size))
    {
        // Nothing else refers to the layer yet, so it can be deleted directly.
        delete pLayer;
        return nullptr;
    }
    pLayer->autorelease();
    return pLayer;
}

bool CDemoTextField::Init(const sg2d::SGPoint& corner, const sg2d::SGSize& size)
{
    if (!sg2d::SGLayer::init())
        return false;
    m_pBox = sg2d::SGLayerColor::createWithColorAndSize(sg2d::sgColor4B{20, 40, 70, 255}, size.width, size.height);
    m_pField = sg2d::SGTextFieldTTF::textFieldWithPlaceHolder("Tap to type", "Arial", 18);
    if (m_pBox == nullptr || m_pField == nullptr)
        return false;
    m_pBox->setPosition(corner);
    addChild(m_pBox);
    m_pField->setAnchorPoint(sg2d::SGPoint(0, 0.5f));
    // The field is anchored at its left middle, so it starts 6 points inside the box, centred in
    // height: a 180 by 30 box at (290, 85) puts it at (296, 100).
    m_pField->setPosition(sg2d::SGPoint(corner.x + 6, corner.y + size.height / 2));
    m_pField->setDelegate(this);
    addChild(m_pField);
    // Ahead of the touch marker (priority 0), which takes every touch the box leaves.
    setTouchMode(sg2d::kSGTouchesOneByOne);
    setTouchPriority(-1);
    setTouchEnabled(true);
    return true;
}

bool CDemoTextField::sgTouchBegan(sg2d::SGTouch* pTouch, sg2d::SGEvent*)
{
    // The box's bounds are in this layer's coordinates, so the comparison holds while the layer
    // stays at the scene's origin.
    if (!m_pBox->boundingBox().containsPoint(pTouch->getLocation()))
        return false;
    m_pField->attachWithIME();
    return true;
}

bool CDemoTextField::onTextFieldAttachWithIME(sg2d::SGTextFieldTTF*)
{
    std::printf("engine scene: text field attached\n");
    // False lets the field go ahead; true would refuse the keyboard.
    return false;
}

bool CDemoTextField::onTextFieldDetachWithIME(sg2d::SGTextFieldTTF* pSender)
{
    std::printf("engine scene: text field detached holding \"%s\"\n", pSender->getString());
    return false;
}
