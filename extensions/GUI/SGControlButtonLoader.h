/*
 * Declares the loader that turns stored button properties into calls on an SGControlButton. It
 * overrides one handler per kind of value, and a name that a handler doesn't know travels up to
 * SGControlLoader and from there to the general node loader.
 */
#pragma once

#include "extensions/GUI/SGControlLoader.h"

namespace sg2d::extension
{
// Makes buttons: zoom, per-state titles, fonts, sizes, colours and backgrounds ("|1", "|2", "|3" name the normal,
// highlighted and disabled states), label anchor and preferred size.
class SGControlButtonLoader : public SGControlLoader
{
public:
    SG_STATIC_NEW_AUTORELEASE_OBJECT_METHOD(SGControlButtonLoader)

protected:
    // The handlers below cast their node to SGControlButton without a check, so an override of
    // this method must keep returning a button or a class derived from it.
    sg2d::SGNode* createSGNode(sg2d::SGNode* pParent, SGBReader* pReader) override;
    void onHandlePropTypeCheck(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName, bool bCheck,
                               SGBReader* pReader) override;
    void onHandlePropTypeString(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName,
                                sg2d::SGString* pString, SGBReader* pReader) override;
    // The font name and the font size are separate properties of different kinds, so they arrive
    // through this handler and the next one.
    void onHandlePropTypeFontTTF(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName,
                                 sg2d::SGString* pFontTTF, SGBReader* pReader) override;
    void onHandlePropTypeFloatScale(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName,
                                    float fFloatScale, SGBReader* pReader) override;
    void onHandlePropTypePoint(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName, sg2d::SGPoint point,
                               SGBReader* pReader) override;
    void onHandlePropTypeSize(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName, sg2d::SGSize size,
                              SGBReader* pReader) override;
    // A null frame is accepted and changes nothing.
    void onHandlePropTypeSpriteFrame(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName,
                                     sg2d::SGSpriteFrame* pSpriteFrame, SGBReader* pReader) override;
    void onHandlePropTypeColor3(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName,
                                sg2d::sgColor3B color, SGBReader* pReader) override;
};
} // namespace sg2d::extension
