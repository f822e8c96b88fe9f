/*
 * Builds a layout node and fills it from the reader's stream. loadSGNode makes the node through
 * createSGNode; parseProperties, a separate call, then reads two property counts and, per
 * property, a type, a name and a flag byte, and parseProperty picks the parse and handle pair for
 * that type. The shared state is the reader's position: a parse method must consume exactly the
 * fields of its value, even when the value is not applied, or the properties after it are misread.
 * Parsers of animatable types also leave a base value with the animation manager. Names the
 * handlers do not know are logged and skipped.
 */
#include "extensions/SGBReader/SGNodeLoader.h"

#include "extensions/SGBReader/SGBAnimationManager.h"
#include "extensions/SGBReader/SGBFile.h"
#include "extensions/SGBReader/SGBFormat.h"
#include "extensions/SGBReader/SGBReader.h"
#include "extensions/SGBReader/SGBRelativePositioning.h"
#include "extensions/SGBReader/SGBValue.h"
#include "extensions/SGBReader/sgColor3BWapper.h"
#include "sg2d/base_nodes/SGNode.h"
#include "sg2d/cocoa/SGArray.h"
#include "sg2d/cocoa/SGString.h"
#include "sg2d/platform/SGCommon.h"
#include "sg2d/sprite_nodes/SGAnimationCache.h"
#include "sg2d/sprite_nodes/SGSpriteFrame.h"
#include "sg2d/textures/SGTextureCache.h"

#include <cstring>

namespace sg2d::extension
{
using sg2d::SGLog;
using sg2d::SGNode;
using sg2d::SGString;

// Only makes the node: no property is read here, so the caller still has to run parseProperties. A
// subclass changes the node's class by overriding createSGNode, as SGMenuLoader does, without
// touching this method.
SGNode* SGNodeLoader::loadSGNode(SGNode* pParent, SGBReader* pReader)
{
    return createSGNode(pParent, pReader);
}

// The fallback for layout classes that need nothing but a plain node. Parent and reader are unused
// here but reach an override, which may need them to build its node.
SGNode* SGNodeLoader::createSGNode(SGNode* /*pParent*/, SGBReader* /*pReader*/)
{
    return SGNode::create();
}

// Does nothing here, so an override has no base work to call.
void SGNodeLoader::afterNodeLoaded(SGNode* /*pNode*/)
{
}

// Takes any child, as neither argument is looked at; SGMenuLoader narrows this to menu items.
bool SGNodeLoader::acceptsChild(SGNode* /*pNode*/, SGNode* /*pChild*/)
{
    return true;
}

// Only logs. By the time a handler ends up here the value has been read, so the loop in
// parseProperties goes on, and an unknown name costs that one property, not the whole node.
void SGNodeLoader::unexpectedProperty(const char* szPropName)
{
    SGLog("Unexpected property: '%s'!", szPropName);
}

// Looks the name up in the reader's current set of animated properties. A null set counts as
// nothing animated, so the parse methods need no check of their own. The name must not be null,
// since a std::string is built from it.
bool SGNodeLoader::isAnimated(SGBReader* pReader, const char* szPropName)
{
    std::set<std::string>* pAnimated = pReader->getAnimatedProperties();
    return pAnimated && pAnimated->count(szPropName) != 0;
}

// Reads the property list of one node, regular properties first and extra ones after them. pNode
// is a local copy of the pointer and may change on the way: once a placeholder's extra property is
// met, the node loaded into the placeholder takes its place for the rest of the list. The stream
// order is fixed: both counts, then type, name, flag and value for each property.
void SGNodeLoader::parseProperties(SGNode* pNode, SGNode* pParent, SGBReader* pReader)
{
    const int nRegular = pReader->readInt(false);
    const int nExtra = pReader->readInt(false);
    bool bRedirected = false;
    // With nRegular 3 and nExtra 2 the loop runs i from 0 to 4, and i 3 and 4 are the extra
    // properties.
    for (int i = 0; i < nRegular + nExtra; ++i)
    {
        const int nType = pReader->readInt(false);
        SGString* pName = pReader->readCachedString();
        // Zero means apply. With any other byte the value is still read below, to keep the stream
        // in step, but the handler is left out.
        bool bApply = pReader->readByte() == 0;
        const bool bExtra = i >= nRegular;
        const char* szName = pName->getCString();

        // Cast anew in each round because pNode may have been replaced in an earlier one. After
        // the switch to a loaded node that is no placeholder itself, this gives null and the
        // branch below is not taken again.
        SGBFile* pPlaceholder = dynamic_cast<SGBFile*>(pNode);
        // A placeholder without a loaded node fails this test, so its extra properties stay with
        // the placeholder itself.
        if (pPlaceholder && pPlaceholder->getSGBFileNode() && bExtra)
        {
            // From here on values are parsed and applied on the inner node. pParent stays as it
            // was, so relative positions and sizes are still worked out against the placeholder's
            // parent.
            pNode = pPlaceholder->getSGBFileNode();
            if (!bRedirected)
            {
                // The first redirected property is applied only when the loaded node lists it as one of its extra
                // properties, which a finished read never leaves: it is skipped.
                bRedirected = true;
                // The cast gives null when the inner node has no user object or one that is not an
                // array. The loop then runs zero times, bListed stays false and the property is
                // read but not applied.
                sg2d::SGArray* pNames = dynamic_cast<sg2d::SGArray*>(pNode->getUserObject());
                bool bListed = false;
                for (unsigned int j = 0; pNames && j < pNames->count(); ++j)
                    bListed = bListed || pName->isEqual(pNames->objectAtIndex(j));
                // Both conditions count: a listed name with a nonzero flag byte stays unapplied.
                // With nRegular 2 and nExtra 3 only i 2 passes through this test; i 3 and 4 follow
                // their own flag.
                bApply = bApply && bListed;
            }
        }
        else if (bExtra && pNode == pReader->getAnimationManager()->getRootNode())
        {
            // An extra property on the file's root has its name noted in the root's user object,
            // which is where the test above looks when such a root sits inside a placeholder. The
            // property itself is still applied according to its flag.
            sg2d::SGArray* pNames = dynamic_cast<sg2d::SGArray*>(pNode->getUserObject());
            if (!pNames)
            {
                // Also reached when the user object is something other than an array, which the
                // new array then replaces.
                pNames = sg2d::SGArray::create();
                pNode->setUserObject(pNames);
            }
            pNames->addObject(pName);
        }

        if (nType < 0 || nType >= kSGBPropTypeCount)
        {
            // The structure check refuses such files before any node is made.
            SGLog("Unexpected property type: '%d'!", nType);
            // The length of a value depends on its type, so with an unknown type the start of the
            // next property cannot be found. The loop ends instead of skipping one entry;
            // properties applied before this one stay applied.
            return;
        }
        parseProperty(nType, szName, bApply, pNode, pParent, pReader);
    }
}

// Runs the parse method in each case and the handler only if bApply is set. Both are virtual, so a
// subclass can change how a type is read, how it is applied, or both. Reading must not depend on
// bApply, because the value's bytes are in the stream either way.
void SGNodeLoader::parseProperty(int nType, const char* szName, bool bApply, SGNode* pNode, SGNode* pParent,
                                 SGBReader* pReader)
{
    switch (nType)
    {
    case kSGBPropTypePosition:
    {
        // The parsers for position, scale, degrees, check, sprite frame, byte and three-part
        // colour also take the name, because they look it up among the animated properties.
        const sg2d::SGPoint value = parsePropTypePosition(pNode, pParent, pReader, szName);
        if (bApply)
            onHandlePropTypePosition(pNode, pParent, szName, value, pReader);
        break;
    }
    case kSGBPropTypeSize:
    {
        const sg2d::SGSize value = parsePropTypeSize(pNode, pParent, pReader);
        if (bApply)
            onHandlePropTypeSize(pNode, pParent, szName, value, pReader);
        break;
    }
    case kSGBPropTypePoint:
    {
        const sg2d::SGPoint value = parsePropTypePoint(pNode, pParent, pReader);
        if (bApply)
            onHandlePropTypePoint(pNode, pParent, szName, value, pReader);
        break;
    }
    case kSGBPropTypePointLock:
    {
        const sg2d::SGPoint value = parsePropTypePointLock(pNode, pParent, pReader);
        if (bApply)
            onHandlePropTypePointLock(pNode, pParent, szName, value, pReader);
        break;
    }
    case kSGBPropTypeScaleLock:
    {
        const std::array<float, 2> value = parsePropTypeScaleLock(pNode, pParent, pReader, szName);
        if (bApply)
            onHandlePropTypeScaleLock(pNode, pParent, szName, value, pReader);
        break;
    }
    case kSGBPropTypeDegrees:
    {
        const float value = parsePropTypeDegrees(pNode, pParent, pReader, szName);
        if (bApply)
            onHandlePropTypeDegrees(pNode, pParent, szName, value, pReader);
        break;
    }
    case kSGBPropTypeFloatScale:
    {
        const float value = parsePropTypeFloatScale(pNode, pParent, pReader);
        if (bApply)
            onHandlePropTypeFloatScale(pNode, pParent, szName, value, pReader);
        break;
    }
    case kSGBPropTypeFloat:
    {
        const float value = parsePropTypeFloat(pNode, pParent, pReader);
        if (bApply)
            onHandlePropTypeFloat(pNode, pParent, szName, value, pReader);
        break;
    }
    case kSGBPropTypeInteger:
    {
        const int value = parsePropTypeInteger(pNode, pParent, pReader);
        if (bApply)
            onHandlePropTypeInteger(pNode, pParent, szName, value, pReader);
        break;
    }
    case kSGBPropTypeIntegerLabeled:
    {
        const int value = parsePropTypeIntegerLabeled(pNode, pParent, pReader);
        if (bApply)
            onHandlePropTypeIntegerLabeled(pNode, pParent, szName, value, pReader);
        break;
    }
    case kSGBPropTypeFloatVar:
    {
        const std::array<float, 2> value = parsePropTypeFloatVar(pNode, pParent, pReader);
        if (bApply)
            onHandlePropTypeFloatVar(pNode, pParent, szName, value, pReader);
        break;
    }
    case kSGBPropTypeCheck:
    {
        const bool value = parsePropTypeCheck(pNode, pParent, pReader, szName);
        if (bApply)
            onHandlePropTypeCheck(pNode, pParent, szName, value, pReader);
        break;
    }
    case kSGBPropTypeSpriteFrame:
    {
        // Null when the file name is empty or no frame was found. The handler is called all the
        // same, so an override must expect null.
        sg2d::SGSpriteFrame* value = parsePropTypeSpriteFrame(pNode, pParent, pReader, szName);
        if (bApply)
            onHandlePropTypeSpriteFrame(pNode, pParent, szName, value, pReader);
        break;
    }
    case kSGBPropTypeAnimation:
    {
        sg2d::SGAnimation* value = parsePropTypeAnimation(pNode, pParent, pReader);
        if (bApply)
            onHandlePropTypeAnimation(pNode, pParent, szName, value, pReader);
        break;
    }
    case kSGBPropTypeTexture:
    {
        // Like the sprite frame and the animation, this may be null when it reaches the handler.
        sg2d::SGTexture2D* value = parsePropTypeTexture(pNode, pParent, pReader);
        if (bApply)
            onHandlePropTypeTexture(pNode, pParent, szName, value, pReader);
        break;
    }
    case kSGBPropTypeByte:
    {
        const unsigned char value = parsePropTypeByte(pNode, pParent, pReader, szName);
        if (bApply)
            onHandlePropTypeByte(pNode, pParent, szName, value, pReader);
        break;
    }
    case kSGBPropTypeColor3:
    {
        const sg2d::sgColor3B value = parsePropTypeColor3(pNode, pParent, pReader, szName);
        if (bApply)
            onHandlePropTypeColor3(pNode, pParent, szName, value, pReader);
        break;
    }
    case kSGBPropTypeColor4FVar:
    {
        const std::array<sg2d::sgColor4F, 2> value = parsePropTypeColor4FVar(pNode, pParent, pReader);
        if (bApply)
            onHandlePropTypeColor4FVar(pNode, pParent, szName, value, pReader);
        break;
    }
    case kSGBPropTypeFlip:
    {
        const std::array<bool, 2> value = parsePropTypeFlip(pNode, pParent, pReader);
        if (bApply)
            onHandlePropTypeFlip(pNode, pParent, szName, value, pReader);
        break;
    }
    case kSGBPropTypeBlendFunc:
    {
        const sg2d::sgBlendFunc value = parsePropTypeBlendFunc(pNode, pParent, pReader);
        if (bApply)
            onHandlePropTypeBlendFunc(pNode, pParent, szName, value, pReader);
        break;
    }
    case kSGBPropTypeFntFile:
    {
        // Null for a refused file name but an empty string for an empty one, so an override has
        // two cases to tell apart.
        SGString* value = parsePropTypeFntFile(pNode, pParent, pReader);
        if (bApply)
            onHandlePropTypeFntFile(pNode, pParent, szName, value, pReader);
        break;
    }
    case kSGBPropTypeString:
    {
        SGString* value = parsePropTypeString(pNode, pParent, pReader);
        if (bApply)
            onHandlePropTypeString(pNode, pParent, szName, value, pReader);
        break;
    }
    case kSGBPropTypeText:
    {
        SGString* value = parsePropTypeText(pNode, pParent, pReader);
        if (bApply)
            onHandlePropTypeText(pNode, pParent, szName, value, pReader);
        break;
    }
    case kSGBPropTypeFontTTF:
    {
        SGString* value = parsePropTypeFontTTF(pNode, pParent, pReader);
        if (bApply)
            onHandlePropTypeFontTTF(pNode, pParent, szName, value, pReader);
        break;
    }
    case kSGBPropTypeBlock:
    {
        // The block is owned here and freed at the end of the case. The handler only borrows it,
        // so it has to copy the selector and target rather than keep the pointer, and it gets null
        // when no callback was resolved.
        std::unique_ptr<BlockData> value = parsePropTypeBlock(pNode, pParent, pReader);
        if (bApply)
            onHandlePropTypeBlock(pNode, pParent, szName, value.get(), pReader);
        break;
    }
    case kSGBPropTypeBlockSGControl:
    {
        std::unique_ptr<BlockSGControlData> value = parsePropTypeBlockSGControl(pNode, pParent, pReader);
        // Unlike the menu block above, an unresolved control callback is dropped here, so a
        // handler called from this switch gets a non-null block.
        if (bApply && value)
            onHandlePropTypeBlockSGControl(pNode, pParent, szName, value.get(), pReader);
        break;
    }
    case kSGBPropTypeSGBFile:
    {
        // The base parser returns null, so the handler receives a node only where a subclass
        // overrides the parser.
        SGNode* value = parsePropTypeSGBFile(pNode, pParent, pReader);
        if (bApply)
            onHandlePropTypeSGBFile(pNode, pParent, szName, value, pReader);
        break;
    }
    // Nothing is consumed here. A type added to the allowed range therefore needs its own case, or
    // the next property header would be read from the bytes of this value.
    default:
        break;
    }
}

// Parse operations.

sg2d::SGPoint SGNodeLoader::parsePropTypePosition(SGNode* pNode, SGNode* pParent, SGBReader* pReader,
                                                  const char* szPropName)
{
    // The three fields come in this order: x, y and the position type, which decides how
    // getAbsolutePosition turns x and y into a point.
    const float x = pReader->readFloat();
    const float y = pReader->readFloat();
    const int nType = pReader->readInt(false);
    // Relative positions depend on the size reported for the parent, so that size has to be
    // settled before the children are read.
    const sg2d::SGSize containerSize = pReader->getAnimationManager()->getContainerSize(pParent);
    const sg2d::SGPoint position = getAbsolutePosition(sg2d::SGPoint(x, y), nType, containerSize, szPropName);
    // Set while parsing, so the node takes the position even when the flag byte leaves the handler
    // out.
    pNode->setPosition(position);
    // The base value keeps the raw x, y and type, not the resolved point, so whoever uses it has
    // to resolve it in turn.
    if (isAnimated(pReader, szPropName))
        pReader->getAnimationManager()->setBaseValue(
            sg2d::SGArray::create(SGBValue::create(x), SGBValue::create(y), SGBValue::create(nType)), pNode,
            szPropName);
    return position;
}

sg2d::SGPoint SGNodeLoader::parsePropTypePoint(SGNode* /*pNode*/, SGNode* /*pParent*/, SGBReader* pReader)
{
    // Read into two locals on purpose: C++ leaves the order in which function arguments are
    // evaluated open, so two readFloat calls inside the constructor's parentheses could swap x and
    // y.
    const float x = pReader->readFloat();
    const float y = pReader->readFloat();
    return sg2d::SGPoint(x, y);
}

// Has the same stream layout as a plain point. The call is virtual, so a subclass that overrides
// parsePropTypePoint changes this type as well.
sg2d::SGPoint SGNodeLoader::parsePropTypePointLock(SGNode* pNode, SGNode* pParent, SGBReader* pReader)
{
    return parsePropTypePoint(pNode, pParent, pReader);
}

// Resolves the size against the parent's container, as is done for positions, but stores no base
// value and leaves the node alone; setting the size is up to the handler.
sg2d::SGSize SGNodeLoader::parsePropTypeSize(SGNode* /*pNode*/, SGNode* pParent, SGBReader* pReader)
{
    const float fWidth = pReader->readFloat();
    const float fHeight = pReader->readFloat();
    const int nType = pReader->readInt(false);
    const sg2d::SGSize containerSize = pReader->getAnimationManager()->getContainerSize(pParent);
    return getAbsoluteSize(sg2d::SGSize(fWidth, fHeight), nType, containerSize);
}

std::array<float, 2> SGNodeLoader::parsePropTypeScaleLock(SGNode* pNode, SGNode* /*pParent*/, SGBReader* pReader,
                                                          const char* szPropName)
{
    const float x = pReader->readFloat();
    const float y = pReader->readFloat();
    const int nType = pReader->readInt(false);
    // The node is scaled here already, before the handler is considered. This call gets the raw
    // factors and the type, not the product computed below.
    setRelativeScale(pNode, x, y, nType, szPropName);
    if (isAnimated(pReader, szPropName))
        pReader->getAnimationManager()->setBaseValue(
            sg2d::SGArray::create(SGBValue::create(x), SGBValue::create(y), SGBValue::create(nType)), pNode,
            szPropName);
    // The returned pair holds final factors. With x 0.5, y 0.5 and a resolution scale of 2, the
    // multiplying type returns 1.0 and 1.0, while other types return 0.5 and 0.5. The base value
    // above keeps the 0.5 and the type.
    const float fScale = nType == kSGBScaleTypeMultiplyResolution ? SGBReader::getResolutionScale() : 1.0f;
    return {x * fScale, y * fScale};
}

float SGNodeLoader::parsePropTypeFloat(SGNode* /*pNode*/, SGNode* /*pParent*/, SGBReader* pReader)
{
    return pReader->readFloat();
}

float SGNodeLoader::parsePropTypeDegrees(SGNode* pNode, SGNode* /*pParent*/, SGBReader* pReader, const char* szPropName)
{
    // The angle is passed on in degrees with no conversion, and the base value of an animated
    // property is the same number.
    const float fDegrees = pReader->readFloat();
    if (isAnimated(pReader, szPropName))
        pReader->getAnimationManager()->setBaseValue(SGBValue::create(fDegrees), pNode, szPropName);
    return fDegrees;
}

float SGNodeLoader::parsePropTypeFloatScale(SGNode* /*pNode*/, SGNode* /*pParent*/, SGBReader* pReader)
{
    // The type has to be read even though only one value of it matters. With f 12 and a resolution
    // scale of 2 the multiplying type gives 24; other types give 12.
    const float f = pReader->readFloat();
    const int nType = pReader->readInt(false);
    return nType == kSGBScaleTypeMultiplyResolution ? f * SGBReader::getResolutionScale() : f;
}

int SGNodeLoader::parsePropTypeInteger(SGNode* /*pNode*/, SGNode* /*pParent*/, SGBReader* pReader)
{
    // Passes true where counts, types and blend factors pass false. The flag has to match the way
    // the file stores the number, so keep it when copying such a line.
    return pReader->readInt(true);
}

int SGNodeLoader::parsePropTypeIntegerLabeled(SGNode* /*pNode*/, SGNode* /*pParent*/, SGBReader* pReader)
{
    // Reads just like a plain integer, yet stays a method of its own so that a loader can override
    // one without the other.
    return pReader->readInt(true);
}

std::array<float, 2> SGNodeLoader::parsePropTypeFloatVar(SGNode* /*pNode*/, SGNode* /*pParent*/, SGBReader* pReader)
{
    // The value comes first and its variance second, and the array keeps that order: index 0 and
    // index 1.
    const float fValue = pReader->readFloat();
    const float fVariance = pReader->readFloat();
    return {fValue, fVariance};
}

bool SGNodeLoader::parsePropTypeCheck(SGNode* pNode, SGNode* /*pParent*/, SGBReader* pReader, const char* szPropName)
{
    // Read before the look-up, so the stream moves on by the same amount whether or not the
    // property is animated.
    const bool bCheck = pReader->readBool();
    if (isAnimated(pReader, szPropName))
        pReader->getAnimationManager()->setBaseValue(SGBValue::create(bCheck), pNode, szPropName);
    return bCheck;
}

sg2d::SGSpriteFrame* SGNodeLoader::parsePropTypeSpriteFrame(SGNode* pNode, SGNode* /*pParent*/, SGBReader* pReader,
                                                            const char* szPropName)
{
    // Both names are read before the first return; leaving after the sheet alone would make the
    // file name look like the next property.
    SGString* pSheet = pReader->readCachedString();
    SGString* pFile = pReader->readCachedString();
    if (pFile->length() == 0)
        return nullptr;
    sg2d::SGSpriteFrame* pFrame = pReader->loadSpriteFrame(pSheet->getCString(), pFile->getCString());
    // A missing frame is not stored as base value, although null is still returned to the caller.
    if (pFrame && isAnimated(pReader, szPropName))
        pReader->getAnimationManager()->setBaseValue(pFrame, pNode, szPropName);
    return pFrame;
}

sg2d::SGAnimation* SGNodeLoader::parsePropTypeAnimation(SGNode* /*pNode*/, SGNode* /*pParent*/, SGBReader* pReader)
{
    // Here too both strings are consumed before any return. An empty animation name gives null
    // without a log entry, while a refused file name is logged.
    SGString* pFile = pReader->readCachedString();
    SGString* pName = pReader->readCachedString();
    if (pName->length() == 0)
        return nullptr;
    if (!SGBReader::isBundleFileName(pFile->getCString()))
    {
        SGLog("SGNodeLoader::parsePropTypeAnimation(): refused a file name outside the bundle: %s",
              pFile->getCString());
        return nullptr;
    }
    SGString* pFileName = SGBReader::lastPathComponent(pFile->getCString());
    SGString* pAnimationName = SGBReader::lastPathComponent(pName->getCString());
    sg2d::SGAnimationCache* pCache = sg2d::SGAnimationCache::sharedAnimationCache();
    // The file's animations must be in the cache before the look-up by name; in the reverse order
    // the first use of a file could find nothing.
    pCache->addAnimationsWithFile(pFileName->getCString());
    return pCache->animationByName(pAnimationName->getCString());
}

sg2d::SGTexture2D* SGNodeLoader::parsePropTypeTexture(SGNode* /*pNode*/, SGNode* /*pParent*/, SGBReader* pReader)
{
    SGString* pFile = pReader->readCachedString();
    // An empty name means no texture and is not logged; it must be caught before the bundle check,
    // whose failure is reported as a refusal.
    if (pFile->length() == 0)
        return nullptr;
    if (!SGBReader::isBundleFileName(pFile->getCString()))
    {
        SGLog("SGNodeLoader::parsePropTypeTexture(): refused a file name outside the bundle: %s", pFile->getCString());
        return nullptr;
    }
    return sg2d::SGTextureCache::sharedTextureCache()->addImage(pFile->getCString());
}

unsigned char SGNodeLoader::parsePropTypeByte(SGNode* pNode, SGNode* /*pParent*/, SGBReader* pReader,
                                              const char* szPropName)
{
    // One byte with no type field after it. An animated property stores it wrapped in an SGBValue,
    // since base values are passed as objects.
    const unsigned char uByte = pReader->readByte();
    if (isAnimated(pReader, szPropName))
        pReader->getAnimationManager()->setBaseValue(SGBValue::create(uByte), pNode, szPropName);
    return uByte;
}

sg2d::sgColor3B SGNodeLoader::parsePropTypeColor3(SGNode* pNode, SGNode* /*pParent*/, SGBReader* pReader,
                                                  const char* szPropName)
{
    // Three bytes in the order r, g, b. There is no alpha byte, so reading a fourth would eat into
    // the next property.
    const uint8_t r = pReader->readByte();
    const uint8_t g = pReader->readByte();
    const uint8_t b = pReader->readByte();
    const sg2d::sgColor3B color{r, g, b};
    // The plain colour struct is wrapped in an object for the animation manager, while the handler
    // gets the struct itself.
    if (isAnimated(pReader, szPropName))
        pReader->getAnimationManager()->setBaseValue(sgColor3BWapper::create(color), pNode, szPropName);
    return color;
}

std::array<sg2d::sgColor4F, 2> SGNodeLoader::parsePropTypeColor4FVar(SGNode* /*pNode*/, SGNode* /*pParent*/,
                                                                     SGBReader* pReader)
{
    // Eight floats in all: r, g, b, a for index 0 and then the same for index 1. Looping by
    // reference writes straight into the array.
    std::array<sg2d::sgColor4F, 2> colors{};
    for (sg2d::sgColor4F& color : colors)
    {
        color.r = pReader->readFloat();
        color.g = pReader->readFloat();
        color.b = pReader->readFloat();
        color.a = pReader->readFloat();
    }
    return colors;
}

std::array<bool, 2> SGNodeLoader::parsePropTypeFlip(SGNode* /*pNode*/, SGNode* /*pParent*/, SGBReader* pReader)
{
    // Horizontal first, then vertical; the array keeps this order as index 0 and 1.
    const bool bFlipX = pReader->readBool();
    const bool bFlipY = pReader->readBool();
    return {bFlipX, bFlipY};
}

sg2d::sgBlendFunc SGNodeLoader::parsePropTypeBlendFunc(SGNode* /*pNode*/, SGNode* /*pParent*/, SGBReader* pReader)
{
    // Source factor first, destination second. Both numbers go into the struct as read, with no
    // mapping to other constants.
    const uint32_t uSource = static_cast<uint32_t>(pReader->readInt(false));
    const uint32_t uDestination = static_cast<uint32_t>(pReader->readInt(false));
    return sg2d::sgBlendFunc{uSource, uDestination};
}

SGString* SGNodeLoader::parsePropTypeFntFile(SGNode* /*pNode*/, SGNode* /*pParent*/, SGBReader* pReader)
{
    SGString* pFile = pReader->readCachedString();
    // An empty name passes through as an empty string without a log entry. Only a non-empty name
    // outside the bundle turns into null.
    if (pFile->length() != 0 && !SGBReader::isBundleFileName(pFile->getCString()))
    {
        SGLog("SGNodeLoader::parsePropTypeFntFile(): refused a file name outside the bundle: %s", pFile->getCString());
        return nullptr;
    }
    return pFile;
}

SGString* SGNodeLoader::parsePropTypeString(SGNode* /*pNode*/, SGNode* /*pParent*/, SGBReader* pReader)
{
    // String, text and TTF font values share one encoding, an entry of the reader's string cache,
    // and differ only in the handler they go to.
    return pReader->readCachedString();
}

SGString* SGNodeLoader::parsePropTypeText(SGNode* /*pNode*/, SGNode* /*pParent*/, SGBReader* pReader)
{
    return pReader->readCachedString();
}

SGString* SGNodeLoader::parsePropTypeFontTTF(SGNode* /*pNode*/, SGNode* /*pParent*/, SGBReader* pReader)
{
    return pReader->readCachedString();
}

// A target type other than the two tested gives null, and both callback parsers then return no
// block. The owner may be null too, with the same result.
sg2d::SGObject* SGNodeLoader::callbackTarget(int nTargetType, SGBReader* pReader)
{
    if (nTargetType == kSGBTargetTypeDocumentRoot)
        return pReader->getAnimationManager()->getRootNode();
    if (nTargetType == kSGBTargetTypeOwner)
        return pReader->getOwner();
    return nullptr;
}

std::unique_ptr<BlockData> SGNodeLoader::parsePropTypeBlock(SGNode* /*pNode*/, SGNode* /*pParent*/, SGBReader* pReader)
{
    // Name and target type are consumed before any test, so an unresolved callback does not shift
    // the stream.
    SGString* pSelectorName = pReader->readCachedString();
    const int nTargetType = pReader->readInt(false);
    sg2d::SGObject* pTarget = callbackTarget(nTargetType, pReader);
    if (!pTarget || pSelectorName->length() == 0)
        return nullptr;
    sg2d::SEL_MenuHandler selector = nullptr;
    // The target is asked first, if it is a resolver itself. The cast goes sideways from SGObject
    // to the resolver interface, which is why it must be dynamic.
    if (SGBSelectorResolver* pResolver = dynamic_cast<SGBSelectorResolver*>(pTarget))
        selector = pResolver->onResolveSGBSGMenuItemSelector(pTarget, pSelectorName);
    // Asked only when the target gave no selector, so the target's own answer wins over the
    // reader's resolver. The same target is passed on in both calls.
    if (!selector && pReader->getSGBSelectorResolver())
        selector = pReader->getSGBSelectorResolver()->onResolveSGBSGMenuItemSelector(pTarget, pSelectorName);
    if (!selector)
        return nullptr;
    // Created only once both selector and target are non-null, so a receiver needs to test the
    // block, not its fields.
    return std::make_unique<BlockData>(BlockData{selector, pTarget});
}

std::unique_ptr<BlockSGControlData> SGNodeLoader::parsePropTypeBlockSGControl(SGNode* /*pNode*/, SGNode* /*pParent*/,
                                                                              SGBReader* pReader)
{
    SGString* pSelectorName = pReader->readCachedString();
    const int nTargetType = pReader->readInt(false);
    // Control blocks carry this third number after the target type. It has to be read before the
    // early returns, otherwise the next property would start with it.
    const int nControlEvents = pReader->readInt(false);
    sg2d::SGObject* pTarget = callbackTarget(nTargetType, pReader);
    if (!pTarget || pSelectorName->length() == 0)
        return nullptr;
    SEL_SGControlHandler selector = nullptr;
    // The same order as for menu items: first the target, then the reader's resolver, but through
    // the control look-up, which returns another selector type.
    if (SGBSelectorResolver* pResolver = dynamic_cast<SGBSelectorResolver*>(pTarget))
        selector = pResolver->onResolveSGBSGControlSelector(pTarget, pSelectorName);
    if (!selector && pReader->getSGBSelectorResolver())
        selector = pReader->getSGBSelectorResolver()->onResolveSGBSGControlSelector(pTarget, pSelectorName);
    if (!selector)
        return nullptr;
    return std::make_unique<BlockSGControlData>(BlockSGControlData{selector, pTarget, nControlEvents});
}

SGNode* SGNodeLoader::parsePropTypeSGBFile(SGNode* /*pNode*/, SGNode* /*pParent*/, SGBReader* pReader)
{
    // Still consumed, so the properties after it stay readable. The Spanish message says that the
    // method of GenericLoader should have been called instead, so seeing it in the log means the
    // override was not reached.
    SGString* pFile = pReader->readCachedString();
    SGLog("SGNodeLoader::parsePropTypeSGBFile(): Error en carga: Deberia llmarse al metodo de GenericLoader (%s)",
          pFile->getCString());
    return nullptr;
}

// Handle operations: the names every node has.

void SGNodeLoader::onHandlePropTypePosition(SGNode* pNode, SGNode* /*pParent*/, const char* szPropName,
                                            sg2d::SGPoint position, SGBReader* /*pReader*/)
{
    // For this name the base parser has already set the same point. The test still matters for
    // other names of this type, which are logged instead of being set through this handler. Names
    // are compared exactly, including case.
    if (std::strcmp(szPropName, "position") == 0)
        pNode->setPosition(position);
    else
        unexpectedProperty(szPropName);
}

void SGNodeLoader::onHandlePropTypePoint(SGNode* pNode, SGNode* /*pParent*/, const char* szPropName,
                                         sg2d::SGPoint point, SGBReader* /*pReader*/)
{
    // Parsing a point changes nothing on the node, so this is the one place here where the anchor
    // point is set.
    if (std::strcmp(szPropName, "anchorPoint") == 0)
        pNode->setAnchorPoint(point);
    else
        unexpectedProperty(szPropName);
}

void SGNodeLoader::onHandlePropTypePointLock(SGNode* /*pNode*/, SGNode* /*pParent*/, const char* szPropName,
                                             sg2d::SGPoint /*pointLock*/, SGBReader* /*pReader*/)
{
    // The base class knows no name of this type. An override that passes its unknown names up ends
    // here, and so do the other handlers with this body.
    unexpectedProperty(szPropName);
}

void SGNodeLoader::onHandlePropTypeSize(SGNode* pNode, SGNode* /*pParent*/, const char* szPropName, sg2d::SGSize size,
                                        SGBReader* /*pReader*/)
{
    // The size arrives already resolved against the parent's container, so no type has to be
    // looked at here.
    if (std::strcmp(szPropName, "contentSize") == 0)
        pNode->setContentSize(size);
    else
        unexpectedProperty(szPropName);
}

void SGNodeLoader::onHandlePropTypeScaleLock(SGNode* pNode, SGNode* /*pParent*/, const char* szPropName,
                                             const std::array<float, 2>& scaleLock, SGBReader* /*pReader*/)
{
    if (std::strcmp(szPropName, "scale") == 0)
    {
        // Index 0 goes to x and index 1 to y, and the resolution scale is already in both;
        // multiplying again here would scale twice.
        pNode->setScaleX(scaleLock[0]);
        pNode->setScaleY(scaleLock[1]);
    }
    else
        unexpectedProperty(szPropName);
}

void SGNodeLoader::onHandlePropTypeFloat(SGNode* /*pNode*/, SGNode* /*pParent*/, const char* szPropName,
                                         float /*fFloat*/, SGBReader* /*pReader*/)
{
    unexpectedProperty(szPropName);
}

void SGNodeLoader::onHandlePropTypeDegrees(SGNode* pNode, SGNode* /*pParent*/, const char* szPropName, float fDegrees,
                                           SGBReader* /*pReader*/)
{
    if (std::strcmp(szPropName, "rotation") == 0)
        pNode->setRotation(fDegrees);
    else
        unexpectedProperty(szPropName);
}

void SGNodeLoader::onHandlePropTypeFloatScale(SGNode* /*pNode*/, SGNode* /*pParent*/, const char* szPropName,
                                              float /*fFloatScale*/, SGBReader* /*pReader*/)
{
    unexpectedProperty(szPropName);
}

void SGNodeLoader::onHandlePropTypeInteger(SGNode* pNode, SGNode* /*pParent*/, const char* szPropName, int nInteger,
                                           SGBReader* /*pReader*/)
{
    // The tag is set to the number as read; duplicates among siblings are not looked for.
    if (std::strcmp(szPropName, "tag") == 0)
        pNode->setTag(nInteger);
    else
        unexpectedProperty(szPropName);
}

void SGNodeLoader::onHandlePropTypeIntegerLabeled(SGNode* /*pNode*/, SGNode* /*pParent*/, const char* szPropName,
                                                  int /*nIntegerLabeled*/, SGBReader* /*pReader*/)
{
    unexpectedProperty(szPropName);
}

void SGNodeLoader::onHandlePropTypeFloatVar(SGNode* /*pNode*/, SGNode* /*pParent*/, const char* szPropName,
                                            const std::array<float, 2>& /*floatVar*/, SGBReader* /*pReader*/)
{
    unexpectedProperty(szPropName);
}

void SGNodeLoader::onHandlePropTypeCheck(SGNode* pNode, SGNode* /*pParent*/, const char* szPropName, bool bCheck,
                                         SGBReader* /*pReader*/)
{
    // The only type for which this class knows two names. The log is reached only when neither
    // matches.
    if (std::strcmp(szPropName, "visible") == 0)
        pNode->setVisible(bCheck);
    else if (std::strcmp(szPropName, "ignoreAnchorPointForPosition") == 0)
        pNode->ignoreAnchorPointForPosition(bCheck);
    else
        unexpectedProperty(szPropName);
}

void SGNodeLoader::onHandlePropTypeSpriteFrame(SGNode* /*pNode*/, SGNode* /*pParent*/, const char* szPropName,
                                               sg2d::SGSpriteFrame* /*pSpriteFrame*/, SGBReader* /*pReader*/)
{
    unexpectedProperty(szPropName);
}

void SGNodeLoader::onHandlePropTypeAnimation(SGNode* /*pNode*/, SGNode* /*pParent*/, const char* szPropName,
                                             sg2d::SGAnimation* /*pAnimation*/, SGBReader* /*pReader*/)
{
    unexpectedProperty(szPropName);
}

void SGNodeLoader::onHandlePropTypeTexture(SGNode* /*pNode*/, SGNode* /*pParent*/, const char* szPropName,
                                           sg2d::SGTexture2D* /*pTexture*/, SGBReader* /*pReader*/)
{
    unexpectedProperty(szPropName);
}

void SGNodeLoader::onHandlePropTypeByte(SGNode* /*pNode*/, SGNode* /*pParent*/, const char* szPropName,
                                        unsigned char /*uByte*/, SGBReader* /*pReader*/)
{
    unexpectedProperty(szPropName);
}

void SGNodeLoader::onHandlePropTypeColor3(SGNode* /*pNode*/, SGNode* /*pParent*/, const char* szPropName,
                                          sg2d::sgColor3B /*color*/, SGBReader* /*pReader*/)
{
    unexpectedProperty(szPropName);
}

void SGNodeLoader::onHandlePropTypeColor4FVar(SGNode* /*pNode*/, SGNode* /*pParent*/, const char* szPropName,
                                              const std::array<sg2d::sgColor4F, 2>& /*colorVar*/,
                                              SGBReader* /*pReader*/)
{
    unexpectedProperty(szPropName);
}

void SGNodeLoader::onHandlePropTypeFlip(SGNode* /*pNode*/, SGNode* /*pParent*/, const char* szPropName,
                                        const std::array<bool, 2>& /*flip*/, SGBReader* /*pReader*/)
{
    unexpectedProperty(szPropName);
}

void SGNodeLoader::onHandlePropTypeBlendFunc(SGNode* /*pNode*/, SGNode* /*pParent*/, const char* szPropName,
                                             sg2d::sgBlendFunc /*blendFunc*/, SGBReader* /*pReader*/)
{
    unexpectedProperty(szPropName);
}

void SGNodeLoader::onHandlePropTypeFntFile(SGNode* /*pNode*/, SGNode* /*pParent*/, const char* szPropName,
                                           SGString* /*pFntFile*/, SGBReader* /*pReader*/)
{
    unexpectedProperty(szPropName);
}

void SGNodeLoader::onHandlePropTypeString(SGNode* /*pNode*/, SGNode* /*pParent*/, const char* szPropName,
                                          SGString* /*pString*/, SGBReader* /*pReader*/)
{
    unexpectedProperty(szPropName);
}

void SGNodeLoader::onHandlePropTypeText(SGNode* /*pNode*/, SGNode* /*pParent*/, const char* szPropName,
                                        SGString* /*pText*/, SGBReader* /*pReader*/)
{
    unexpectedProperty(szPropName);
}

void SGNodeLoader::onHandlePropTypeFontTTF(SGNode* /*pNode*/, SGNode* /*pParent*/, const char* szPropName,
                                           SGString* /*pFontTTF*/, SGBReader* /*pReader*/)
{
    unexpectedProperty(szPropName);
}

void SGNodeLoader::onHandlePropTypeBlock(SGNode* /*pNode*/, SGNode* /*pParent*/, const char* szPropName,
                                         BlockData* /*pBlockData*/, SGBReader* /*pReader*/)
{
    // A null block also comes through here when no callback was resolved, so the name is logged in
    // that case as well.
    unexpectedProperty(szPropName);
}

void SGNodeLoader::onHandlePropTypeBlockSGControl(SGNode* /*pNode*/, SGNode* /*pParent*/, const char* szPropName,
                                                  BlockSGControlData* /*pBlockSGControlData*/, SGBReader* /*pReader*/)
{
    unexpectedProperty(szPropName);
}

void SGNodeLoader::onHandlePropTypeSGBFile(SGNode* /*pNode*/, SGNode* /*pParent*/, const char* szPropName,
                                           SGNode* /*pSGBFileNode*/, SGBReader* /*pReader*/)
{
    // An override that accepts the name has to allow for a null node, which is what the base
    // parser returns.
    unexpectedProperty(szPropName);
}
} // namespace sg2d::extension
