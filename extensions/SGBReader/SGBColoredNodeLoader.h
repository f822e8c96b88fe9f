/*
 * A layer that can be put over a loader class: each override handles one property name and hands
 * everything else to Base with the arguments unchanged. A value is applied when two things hold:
 * the node supports the matching protocol, found out at run time, and the name matches exactly.
 * Base must have these three handlers as virtual methods with the same signatures, or the
 * overrides do not compile.
 */
#pragma once

#include "extensions/SGBReader/SGNodeLoader.h"
#include "sg2d/SGBlendProtocol.h"
#include "sg2d/SGRGBAProtocol.h"
#include "sg2d/base_nodes/SGNode.h"

#include <cstring>

namespace sg2d::extension
{
// Adds the "color", "opacity" and "blendFunc" properties of coloured nodes to a loader class; other names go to
// the base class.
template <class Base> class SGBColoredNodeLoader : public Base
{
protected:
    void onHandlePropTypeColor3(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName,
                                sg2d::sgColor3B color, SGBReader* pReader) override
    {
        // The SGNode pointer does not tell whether the node has a colour, so the object itself is
        // asked. A null result sends even "color" to Base.
        sg2d::SGRGBAProtocol* pRGBA = dynamic_cast<sg2d::SGRGBAProtocol*>(pNode);
        if (pRGBA && std::strcmp(szPropName, "color") == 0)
            pRGBA->setColor(color);
        else
            Base::onHandlePropTypeColor3(pNode, pParent, szPropName, color, pReader);
    }

    void onHandlePropTypeByte(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName, unsigned char uByte,
                              SGBReader* pReader) override
    {
        sg2d::SGRGBAProtocol* pRGBA = dynamic_cast<sg2d::SGRGBAProtocol*>(pNode);
        if (pRGBA && std::strcmp(szPropName, "opacity") == 0)
            pRGBA->setOpacity(uByte);
        else
            Base::onHandlePropTypeByte(pNode, pParent, szPropName, uByte, pReader);
    }

    void onHandlePropTypeBlendFunc(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName,
                                   sg2d::sgBlendFunc blendFunc, SGBReader* pReader) override
    {
        // Blending is a protocol of its own, tested apart from colour, so a node may take one and
        // not the other.
        sg2d::SGBlendProtocol* pBlend = dynamic_cast<sg2d::SGBlendProtocol*>(pNode);
        if (pBlend && std::strcmp(szPropName, "blendFunc") == 0)
            pBlend->setBlendFunc(blendFunc);
        else
            Base::onHandlePropTypeBlendFunc(pNode, pParent, szPropName, blendFunc, pReader);
    }
};
} // namespace sg2d::extension
