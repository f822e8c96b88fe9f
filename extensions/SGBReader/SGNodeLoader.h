/*
 * Defines the base class of the layout loaders and the two callback records that its parsers hand
 * to its handlers. A caller gets an instance from loader(), makes a node with loadSGNode and then
 * has parseProperties read that node's values from the reader. Subclasses change the result
 * through the protected virtual methods: createSGNode for the node's class, the parse group for
 * how a value is read, the handle group for the property names. As a loader may serve many nodes,
 * what a property needs travels through the arguments, never through members.
 */
#pragma once

#include "extensions/SGBReader/SGBSelectorResolver.h"
#include "sg2d/cocoa/SGGeometry.h"
#include "sg2d/cocoa/SGObject.h"
#include "sg2d/sgTypes.h"

#include <array>
#include <memory>

namespace sg2d
{
// Only pointers to these classes are used here, so declarations are enough. An override that works
// on such an object has to include the class's own header.
class SGAnimation;
class SGNode;
class SGSpriteFrame;
class SGString;
class SGTexture2D;
} // namespace sg2d

// The autoreleased creator every loader class has.
#define SG_STATIC_NEW_AUTORELEASE_OBJECT_METHOD(T)                                                                     \
    static T* loader()                                                                                                 \
    {                                                                                                                  \
        T* pLoader = new T();                                                                                          \
        pLoader->autorelease();                                                                                        \
        return pLoader;                                                                                                \
    }

namespace sg2d::extension
{
class SGBReader;

// The value of a Block property: a menu-item callback and its target.
struct BlockData
{
    // Resolved for mTarget in particular, so the two belong together and should be copied as a
    // pair.
    sg2d::SEL_MenuHandler mSELMenuHandler;
    // A plain pointer: the record neither retains nor releases the target, so it does not keep it
    // alive.
    sg2d::SGObject* mTarget;
};

// The value of a BlockSGControl property: a control callback, its target and the control events it answers.
struct BlockSGControlData
{
    // Of another type than the menu selector above, which is why control callbacks need their own
    // record and resolver call.
    SEL_SGControlHandler mSELSGControlHandler;
    // The root node or the reader's owner, as picked by callbackTarget, and not retained by the
    // record.
    sg2d::SGObject* mTarget;
    // The number as read from the file, not changed or tested by the parser.
    int mControlEvents;
};

// Makes the nodes of one layout class and applies their properties. For each property type a parse operation
// reads the value (with its side effects: textures, sheets, callbacks, base values of animated properties) and a
// handle operation applies it by name; a loader handles its own names and hands the others to its base class.
// Loaders hold no state: one serves every node of its class in every file.
class SGNodeLoader : public sg2d::SGObject
{
public:
    // A subclass has to repeat this macro with its own name. Without it, loader() is inherited and
    // builds a plain SGNodeLoader.
    SG_STATIC_NEW_AUTORELEASE_OBJECT_METHOD(SGNodeLoader)

    virtual sg2d::SGNode* loadSGNode(sg2d::SGNode* pParent, SGBReader* pReader);
    // Call it with the reader standing at the node's property counts. Afterwards the reader is
    // just behind the last value, unless an unknown type ended the loop early.
    virtual void parseProperties(sg2d::SGNode* pNode, sg2d::SGNode* pParent, SGBReader* pReader);
    // Gets no reader, so an override can adjust the node but has no argument here to take more
    // data from.
    virtual void afterNodeLoaded(sg2d::SGNode* pNode);
    // Whether the node takes the child the file gives it; a node that would fail on it says no (the reader logs
    // and drops the child).
    virtual bool acceptsChild(sg2d::SGNode* pNode, sg2d::SGNode* pChild);

protected:
    // Override this to make another node class. The node's properties are read later, so none of
    // them are available here.
    virtual sg2d::SGNode* createSGNode(sg2d::SGNode* pParent, SGBReader* pReader);

    // Does more than read: it sets the point on the node and may store a base value. An override
    // that does not call it has to take care of both.
    virtual sg2d::SGPoint parsePropTypePosition(sg2d::SGNode* pNode, sg2d::SGNode* pParent, SGBReader* pReader,
                                                const char* szPropName);
    virtual sg2d::SGPoint parsePropTypePoint(sg2d::SGNode* pNode, sg2d::SGNode* pParent, SGBReader* pReader);
    virtual sg2d::SGPoint parsePropTypePointLock(sg2d::SGNode* pNode, sg2d::SGNode* pParent, SGBReader* pReader);
    // The result is an absolute size; the type read with it is used up here and does not reach the
    // handler.
    virtual sg2d::SGSize parsePropTypeSize(sg2d::SGNode* pNode, sg2d::SGNode* pParent, SGBReader* pReader);
    // Also scales the node itself. The returned pair is x at index 0 and y at index 1, with the
    // resolution scale worked in where the type asks for it.
    virtual std::array<float, 2> parsePropTypeScaleLock(sg2d::SGNode* pNode, sg2d::SGNode* pParent, SGBReader* pReader,
                                                        const char* szPropName);
    virtual float parsePropTypeFloat(sg2d::SGNode* pNode, sg2d::SGNode* pParent, SGBReader* pReader);
    // The name serves only the look-up among animated properties; the returned angle does not
    // depend on it.
    virtual float parsePropTypeDegrees(sg2d::SGNode* pNode, sg2d::SGNode* pParent, SGBReader* pReader,
                                       const char* szPropName);
    // Returns the final number; whether the resolution scale was applied can no longer be told
    // from it.
    virtual float parsePropTypeFloatScale(sg2d::SGNode* pNode, sg2d::SGNode* pParent, SGBReader* pReader);
    virtual int parsePropTypeInteger(sg2d::SGNode* pNode, sg2d::SGNode* pParent, SGBReader* pReader);
    virtual int parsePropTypeIntegerLabeled(sg2d::SGNode* pNode, sg2d::SGNode* pParent, SGBReader* pReader);
    // Index 0 is the value, index 1 its variance.
    virtual std::array<float, 2> parsePropTypeFloatVar(sg2d::SGNode* pNode, sg2d::SGNode* pParent, SGBReader* pReader);
    virtual bool parsePropTypeCheck(sg2d::SGNode* pNode, sg2d::SGNode* pParent, SGBReader* pReader,
                                    const char* szPropName);
    // May return null, and then stores no base value.
    virtual sg2d::SGSpriteFrame* parsePropTypeSpriteFrame(sg2d::SGNode* pNode, sg2d::SGNode* pParent,
                                                          SGBReader* pReader, const char* szPropName);
    // May return null: for an empty animation name, a refused file or a name the cache does not
    // have.
    virtual sg2d::SGAnimation* parsePropTypeAnimation(sg2d::SGNode* pNode, sg2d::SGNode* pParent, SGBReader* pReader);
    // Null for an empty or refused file name. The texture comes from the shared texture cache, so
    // the caller does not own it.
    virtual sg2d::SGTexture2D* parsePropTypeTexture(sg2d::SGNode* pNode, sg2d::SGNode* pParent, SGBReader* pReader);
    virtual unsigned char parsePropTypeByte(sg2d::SGNode* pNode, sg2d::SGNode* pParent, SGBReader* pReader,
                                            const char* szPropName);
    virtual sg2d::sgColor3B parsePropTypeColor3(sg2d::SGNode* pNode, sg2d::SGNode* pParent, SGBReader* pReader,
                                                const char* szPropName);
    // Two full colours with alpha, in stream order.
    virtual std::array<sg2d::sgColor4F, 2> parsePropTypeColor4FVar(sg2d::SGNode* pNode, sg2d::SGNode* pParent,
                                                                   SGBReader* pReader);
    virtual std::array<bool, 2> parsePropTypeFlip(sg2d::SGNode* pNode, sg2d::SGNode* pParent, SGBReader* pReader);
    virtual sg2d::sgBlendFunc parsePropTypeBlendFunc(sg2d::SGNode* pNode, sg2d::SGNode* pParent, SGBReader* pReader);
    // Null marks a refused name, while an empty name comes back as an empty string.
    virtual sg2d::SGString* parsePropTypeFntFile(sg2d::SGNode* pNode, sg2d::SGNode* pParent, SGBReader* pReader);
    virtual sg2d::SGString* parsePropTypeString(sg2d::SGNode* pNode, sg2d::SGNode* pParent, SGBReader* pReader);
    virtual sg2d::SGString* parsePropTypeText(sg2d::SGNode* pNode, sg2d::SGNode* pParent, SGBReader* pReader);
    virtual sg2d::SGString* parsePropTypeFontTTF(sg2d::SGNode* pNode, sg2d::SGNode* pParent, SGBReader* pReader);
    // The caller owns the result. Null means that there was no target, no selector name or no
    // matching selector.
    virtual std::unique_ptr<BlockData> parsePropTypeBlock(sg2d::SGNode* pNode, sg2d::SGNode* pParent,
                                                          SGBReader* pReader);
    // Returns null in the same cases as parsePropTypeBlock; a valid block also carries the event
    // number.
    virtual std::unique_ptr<BlockSGControlData> parsePropTypeBlockSGControl(sg2d::SGNode* pNode, sg2d::SGNode* pParent,
                                                                            SGBReader* pReader);
    // Sub-layouts are read by the game's own loader, which overrides this; here the name is read, logged and
    // dropped, and the value is null.
    virtual sg2d::SGNode* parsePropTypeSGBFile(sg2d::SGNode* pNode, sg2d::SGNode* pParent, SGBReader* pReader);

    // The handlers from here on share one contract: apply the value if the name is the loader's
    // own, otherwise call the base class's method, which ends in unexpectedProperty. An override
    // that leaves out the second part loses the names its base class handles, without a log entry.
    virtual void onHandlePropTypePosition(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName,
                                          sg2d::SGPoint position, SGBReader* pReader);
    // The base class handles anchorPoint here.
    virtual void onHandlePropTypePoint(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName,
                                       sg2d::SGPoint point, SGBReader* pReader);
    virtual void onHandlePropTypePointLock(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName,
                                           sg2d::SGPoint pointLock, SGBReader* pReader);
    // The base class handles contentSize; SGMenuLoader and other loaders without an override
    // nearer to them rely on such base names.
    virtual void onHandlePropTypeSize(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName,
                                      sg2d::SGSize size, SGBReader* pReader);
    // Receives final factors, so an override must not apply the resolution scale again.
    virtual void onHandlePropTypeScaleLock(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName,
                                           const std::array<float, 2>& scaleLock, SGBReader* pReader);
    virtual void onHandlePropTypeFloat(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName, float fFloat,
                                       SGBReader* pReader);
    virtual void onHandlePropTypeDegrees(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName,
                                         float fDegrees, SGBReader* pReader);
    virtual void onHandlePropTypeFloatScale(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName,
                                            float fFloatScale, SGBReader* pReader);
    // The base class handles tag; labeled integers have a separate handler and do not arrive here.
    virtual void onHandlePropTypeInteger(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName,
                                         int nInteger, SGBReader* pReader);
    virtual void onHandlePropTypeIntegerLabeled(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName,
                                                int nIntegerLabeled, SGBReader* pReader);
    virtual void onHandlePropTypeFloatVar(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName,
                                          const std::array<float, 2>& floatVar, SGBReader* pReader);
    // Covers visible and ignoreAnchorPointForPosition in the base class, so an override has to
    // pass on both.
    virtual void onHandlePropTypeCheck(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName, bool bCheck,
                                       SGBReader* pReader);
    // pSpriteFrame may be null, and so may the animation and texture in the two handlers that
    // follow.
    virtual void onHandlePropTypeSpriteFrame(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName,
                                             sg2d::SGSpriteFrame* pSpriteFrame, SGBReader* pReader);
    virtual void onHandlePropTypeAnimation(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName,
                                           sg2d::SGAnimation* pAnimation, SGBReader* pReader);
    virtual void onHandlePropTypeTexture(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName,
                                         sg2d::SGTexture2D* pTexture, SGBReader* pReader);
    virtual void onHandlePropTypeByte(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName,
                                      unsigned char uByte, SGBReader* pReader);
    virtual void onHandlePropTypeColor3(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName,
                                        sg2d::sgColor3B color, SGBReader* pReader);
    virtual void onHandlePropTypeColor4FVar(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName,
                                            const std::array<sg2d::sgColor4F, 2>& colorVar, SGBReader* pReader);
    virtual void onHandlePropTypeFlip(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName,
                                      const std::array<bool, 2>& flip, SGBReader* pReader);
    virtual void onHandlePropTypeBlendFunc(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName,
                                           sg2d::sgBlendFunc blendFunc, SGBReader* pReader);
    // Check pFntFile for null before using it; a refused name still leads to this call.
    virtual void onHandlePropTypeFntFile(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName,
                                         sg2d::SGString* pFntFile, SGBReader* pReader);
    virtual void onHandlePropTypeString(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName,
                                        sg2d::SGString* pString, SGBReader* pReader);
    virtual void onHandlePropTypeText(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName,
                                      sg2d::SGString* pText, SGBReader* pReader);
    virtual void onHandlePropTypeFontTTF(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName,
                                         sg2d::SGString* pFontTTF, SGBReader* pReader);
    // pBlockData may be null and is valid only during the call.
    virtual void onHandlePropTypeBlock(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName,
                                       BlockData* pBlockData, SGBReader* pReader);
    // The block is valid only during the call, so copy its fields. parseProperty does not call
    // this with null.
    virtual void onHandlePropTypeBlockSGControl(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName,
                                                BlockSGControlData* pBlockSGControlData, SGBReader* pReader);
    // pSGBFileNode is null unless an override of the parser supplies a node.
    virtual void onHandlePropTypeSGBFile(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName,
                                         sg2d::SGNode* pSGBFileNode, SGBReader* pReader);

    // Logs a property name that no loader of the class chain knows.
    static void unexpectedProperty(const char* szPropName);

private:
    // Reads and applies one property of a known type.
    void parseProperty(int nType, const char* szPropName, bool bApply, sg2d::SGNode* pNode, sg2d::SGNode* pParent,
                       SGBReader* pReader);
    // The callback's target by target type: the file's root, the reader's owner, or none.
    static sg2d::SGObject* callbackTarget(int nTargetType, SGBReader* pReader);
    // Decides whether a parser stores a base value; false as well when the reader has no set of
    // animated properties.
    static bool isAnimated(SGBReader* pReader, const char* szPropName);
};
} // namespace sg2d::extension
