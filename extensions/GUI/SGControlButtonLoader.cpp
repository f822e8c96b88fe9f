/*
 * Applies the properties read for a button to the node made by createSGNode. Each handler first
 * tests whether the property name is one of its own, either a plain name or a stem with a state
 * suffix decoded by stateOfName. A match goes to the button's setter, and any other name is passed
 * on to SGControlLoader, so the enabled and selected flags and the general node properties still
 * work. The property name must never be null, since it is compared and copied as a C string.
 */
#include "extensions/GUI/SGControlButtonLoader.h"

#include "extensions/GUI/SGControlButton.h"
#include "sg2d/cocoa/SGString.h"

#include <cstring>
#include <string>

namespace sg2d::extension
{
namespace
{
// The control state of a per-state name "<stem>|1", "|2" or "|3"; 0 when the name is not one of them.
int stateOfName(const char* szPropName, const char* szStem)
{
    // Copied into a std::string so that length and prefix can be tested without reading past the
    // end.
    const std::string strName = szPropName;
    // The bar is part of the compared prefix; without it the stem "title" could match other names
    // that merely begin with it.
    const std::string strStem = std::string(szStem) + "|";
    // Exactly one character may follow the bar. For the stem "title" the prefix "title|" has 6
    // characters, so "title|1" with 7 passes, while "title|12" with 8 and "titleTTF|1" with 10 are
    // refused.
    if (strName.size() != strStem.size() + 1 || strName.compare(0, strStem.size(), strStem) != 0)
        return 0;
    // The length test guarantees a last character, so back() never reads an empty string.
    switch (strName.back())
    {
    case '1':
        return SGControlStateNormal;
    case '2':
        return SGControlStateHighlighted;
    case '3':
        return SGControlStateDisabled;
    // A name such as "title|4" gets here; with 0 the caller hands it to the base loader as an
    // unknown property.
    default:
        return 0;
    }
}

// The cast is unchecked. It holds because createSGNode below makes an SGControlButton; a subclass
// that makes another kind of node must derive that node from SGControlButton.
SGControlButton* button(sg2d::SGNode* pNode)
{
    return static_cast<SGControlButton*>(pNode);
}
} // namespace

// Parent and reader are left unnamed because creating a plain button needs neither; the properties
// are applied afterwards by the handlers.
sg2d::SGNode* SGControlButtonLoader::createSGNode(sg2d::SGNode*, SGBReader*)
{
    return SGControlButton::create();
}

void SGControlButtonLoader::onHandlePropTypeCheck(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName,
                                                  bool bCheck, SGBReader* pReader)
{
    if (std::strcmp(szPropName, "zoomOnTouchDown") == 0)
        button(pNode)->setZoomOnTouchDown(bCheck);
    else
        SGControlLoader::onHandlePropTypeCheck(pNode, pParent, szPropName, bCheck, pReader);
}

void SGControlButtonLoader::onHandlePropTypeString(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName,
                                                   sg2d::SGString* pString, SGBReader* pReader)
{
    // The state is both the result and the test: 0 means that the name is not a per-state title.
    // This works only while none of the three state constants is 0.
    if (const int state = stateOfName(szPropName, "title"))
        button(pNode)->setTitleForState(pString, state);
    else
        SGControlLoader::onHandlePropTypeString(pNode, pParent, szPropName, pString, pReader);
}

void SGControlButtonLoader::onHandlePropTypeFontTTF(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName,
                                                    sg2d::SGString* pFontTTF, SGBReader* pReader)
{
    // A null font string becomes an empty name, so the button gets a valid C string in either
    // case.
    if (const int state = stateOfName(szPropName, "titleTTF"))
        button(pNode)->setTitleTTFForState(pFontTTF != nullptr ? pFontTTF->getCString() : "", state);
    else
        SGControlLoader::onHandlePropTypeFontTTF(pNode, pParent, szPropName, pFontTTF, pReader);
}

void SGControlButtonLoader::onHandlePropTypeFloatScale(sg2d::SGNode* pNode, sg2d::SGNode* pParent,
                                                       const char* szPropName, float fFloatScale, SGBReader* pReader)
{
    // The size has its own stem. "titleTTFSize|2" sets the highlighted size and can't be mistaken
    // for a "titleTTF" name, as the whole stem up to the bar has to match.
    if (const int state = stateOfName(szPropName, "titleTTFSize"))
        button(pNode)->setTitleTTFSizeForState(fFloatScale, state);
    else
        SGControlLoader::onHandlePropTypeFloatScale(pNode, pParent, szPropName, fFloatScale, pReader);
}

void SGControlButtonLoader::onHandlePropTypePoint(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName,
                                                  sg2d::SGPoint point, SGBReader* pReader)
{
    if (std::strcmp(szPropName, "labelAnchorPoint") == 0)
        button(pNode)->setLabelAnchorPoint(point);
    else
        SGControlLoader::onHandlePropTypePoint(pNode, pParent, szPropName, point, pReader);
}

void SGControlButtonLoader::onHandlePropTypeSize(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName,
                                                 sg2d::SGSize size, SGBReader* pReader)
{
    // The name is matched letter for letter, with a single r in the middle; any other spelling
    // goes to the base loader and leaves the preferred size alone.
    if (std::strcmp(szPropName, "preferedSize") == 0)
        button(pNode)->setPreferredSize(size);
    else
        SGControlLoader::onHandlePropTypeSize(pNode, pParent, szPropName, size, pReader);
}

void SGControlButtonLoader::onHandlePropTypeSpriteFrame(sg2d::SGNode* pNode, sg2d::SGNode* pParent,
                                                        const char* szPropName, sg2d::SGSpriteFrame* pSpriteFrame,
                                                        SGBReader* pReader)
{
    if (const int state = stateOfName(szPropName, "backgroundSpriteFrame"))
    {
        // A missing frame leaves the state's background as it was. The name still counts as
        // handled, so it is not passed to the base loader.
        if (pSpriteFrame != nullptr)
            button(pNode)->setBackgroundSpriteFrameForState(pSpriteFrame, state);
    }
    else
        SGControlLoader::onHandlePropTypeSpriteFrame(pNode, pParent, szPropName, pSpriteFrame, pReader);
}

void SGControlButtonLoader::onHandlePropTypeColor3(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName,
                                                   sg2d::sgColor3B color, SGBReader* pReader)
{
    // For example, "titleColor|3" sets the title colour of the disabled state.
    if (const int state = stateOfName(szPropName, "titleColor"))
        button(pNode)->setTitleColorForState(color, state);
    else
        SGControlLoader::onHandlePropTypeColor3(pNode, pParent, szPropName, color, pReader);
}
} // namespace sg2d::extension
