/*
 * Turns the bytes of a layout into a node tree in one forward pass over a stream. After the
 * header, a separate decoder checks the whole file; then the string cache, the sequences and the
 * nodes are read in file order, since later parts refer to strings by index and to sequences by
 * id. Node loaders call back into the reader for their values, so a loader that reads too much or
 * too little shifts what follows. Errors are kept in the stream: loops stop on them and the
 * finished read is refused. Readers of sub-layouts share the record of loaded sheets and reported
 * classes.
 */
#include "extensions/SGBReader/SGBReader.h"

#include "extensions/SGBReader/SGBAnimationManager.h"
#include "extensions/SGBReader/SGBDecoder.h"
#include "extensions/SGBReader/SGBFile.h"
#include "extensions/SGBReader/SGBFormat.h"
#include "extensions/SGBReader/SGBKeyframe.h"
#include "extensions/SGBReader/SGBMemberVariableAssigner.h"
#include "extensions/SGBReader/SGBSequence.h"
#include "extensions/SGBReader/SGBSequenceProperty.h"
#include "extensions/SGBReader/SGBValue.h"
#include "extensions/SGBReader/SGData.h"
#include "extensions/SGBReader/SGNodeLoader.h"
#include "extensions/SGBReader/SGNodeLoaderLibrary.h"
#include "extensions/SGBReader/SGNodeLoaderListener.h"
#include "extensions/SGBReader/sgColor3BWapper.h"
#include "sg2d/SGDirector.h"
#include "sg2d/base_nodes/SGNode.h"
#include "sg2d/cocoa/SGArray.h"
#include "sg2d/cocoa/SGDictionary.h"
#include "sg2d/cocoa/SGString.h"
#include "sg2d/platform/SGApplication.h"
#include "sg2d/platform/SGCommon.h"
#include "sg2d/sgMacros.h"
#include "sg2d/sprite_nodes/SGSpriteFrame.h"
#include "sg2d/sprite_nodes/SGSpriteFrameCache.h"
#include "sg2d/textures/SGTexture2D.h"
#include "sg2d/textures/SGTextureCache.h"

#include <cstring>

namespace sg2d::extension
{
using sg2d::SGLog;

// Of the four arguments just the library is retained. The assigner, resolver and listener are
// plain pointers, so they must outlive the reader and any copies made from it.
SGBReader::SGBReader(SGNodeLoaderLibrary* pLibrary, SGBMemberVariableAssigner* pAssigner,
                     SGBSelectorResolver* pResolver, SGNodeLoaderListener* pListener)
    : m_pData(nullptr), m_pShared(std::make_shared<SharedState>()), m_pOwner(nullptr), m_pAnimationManager(nullptr),
      m_pNodeLoaderLibrary(pLibrary), m_pNodeLoaderListener(pListener), m_pMemberVariableAssigner(pAssigner),
      m_pSelectorResolver(pResolver), m_nSubLayoutDepth(0)
{
    SG_SAFE_RETAIN(m_pNodeLoaderLibrary);
}

SGBReader* SGBReader::SGBReaderCopy(SGBReader* pParent)
{
    SGBReader* pReader = new SGBReader(pParent->m_pNodeLoaderLibrary, pParent->m_pMemberVariableAssigner,
                                       pParent->m_pSelectorResolver, pParent->m_pNodeLoaderListener);
    // Replaces the fresh state made by the constructor, so a sheet loaded or a class reported by
    // one reader is known to the whole family of readers.
    pReader->m_pShared = pParent->m_pShared;
    pReader->m_nSubLayoutDepth = pParent->m_nSubLayoutDepth + 1;
    pReader->autorelease();
    return pReader;
}

SGBReader::~SGBReader()
{
    SG_SAFE_RELEASE(m_pOwner);
    SG_SAFE_RELEASE(m_pData);
    SG_SAFE_RELEASE(m_pNodeLoaderLibrary);
    releaseStrings();
    SG_SAFE_RELEASE(m_pAnimationManager);
}

// Gives back the reference readStringCache took on each string. It runs on destruction and also
// when a reader is set up for new data, so indices never reach strings of an earlier file.
void SGBReader::releaseStrings()
{
    for (sg2d::SGString* pString : m_stringCache)
        pString->release();
    m_stringCache.clear();
}

// The manager handed out is still owned by the reader and carries no extra reference: a caller
// that keeps it longer than the reader must retain it. It is handed out even when the read fails
// and the returned root is null.
sg2d::SGNode* SGBReader::readNodeGraphFromData(SGData* pData, sg2d::SGObject* pOwner, const sg2d::SGSize& parentSize,
                                               SGBAnimationManager** ppAnimationManager)
{
    if (!initWithData(pData, pOwner))
        return nullptr;
    // Must come after initWithData, which makes a new manager and gives it the window size as its
    // container size.
    m_pAnimationManager->setRootContainerSize(parentSize);
    sg2d::SGNode* pRoot = readFileWithCleanUp(true);
    if (ppAnimationManager)
        *ppAnimationManager = m_pAnimationManager;
    return pRoot;
}

// Same read, but no manager is handed out; it can still be had from getAnimationManager.
sg2d::SGNode* SGBReader::readNodeGraphFromDataForSubFile(SGData* pData, sg2d::SGObject* pOwner,
                                                         const sg2d::SGSize& parentSize)
{
    return readNodeGraphFromData(pData, pOwner, parentSize, nullptr);
}

// Readies the reader for a file and drops what an earlier one left: manager, data, strings, stream
// and owner. The shared state and the nesting depth stay. Null data is accepted here and true
// returned; readHeader refuses it later.
bool SGBReader::initWithData(SGData* pData, sg2d::SGObject* pOwner)
{
    SGBAnimationManager* pManager = new SGBAnimationManager();
    SG_SAFE_RELEASE(m_pAnimationManager);
    m_pAnimationManager = pManager;
    sg2d::sgAssignRetained(m_pData, pData);
    releaseStrings();
    m_pStream = std::make_unique<SGBByteStream>(pData ? pData->getBytes() : nullptr, pData ? pData->getSize() : 0);
    sg2d::sgAssignRetained(m_pOwner, pOwner);
    m_pAnimationManager->setRootContainerSize(sg2d::SGDirector::sharedDirector()->getWinSize());
    return true;
}

sg2d::SGNode* SGBReader::readFileWithCleanUp(bool bCleanUp)
{
    if (!readHeader())
        return nullptr;
    // The top-level reader has depth 0 and each copy one more, so with a limit of 8 a reader at
    // depth 8 still reads and one at depth 9 is refused. This stops layouts that include
    // themselves.
    if (m_nSubLayoutDepth > kSGBMaxSubLayoutDepth)
    {
        SGLog("SGBReader::readFileWithCleanUp(): sub-layouts nested deeper than %d: refused", kSGBMaxSubLayoutDepth);
        return nullptr;
    }
    // The order is fixed: the check comes before anything is built from the file, and sequence
    // names are indices into the string cache, which must be filled by then.
    if (!checkStructure() || !readStringCache() || !readSequences())
        return nullptr;
    sg2d::SGNode* pRoot = readNodeGraph(nullptr);
    // The root can be non-null here, because a failure below it ends the child loops but still
    // returns the nodes already made. Hence the test on the stream rather than on the root.
    if (m_pStream->failed())
    {
        // Only a loader that reads its values wrongly gets here: the file itself passed the check.
        SGLog("SGBReader::readFileWithCleanUp(): a loader read past its values at byte %zu: %s",
              m_pStream->failureOffset(), m_pStream->failureCause().c_str());
        m_pAnimationManager->setRootNode(nullptr);
        return nullptr;
    }
    if (bCleanUp && pRoot)
        cleanUpNodeGraph(pRoot);
    return pRoot;
}

// Consumes the magic and the version, leaving the stream at the string cache. Missing data or a
// wrong magic is refused without a log line, a wrong version with one.
bool SGBReader::readHeader()
{
    if (!m_pData || m_pStream->remaining() == 0)
        return false;
    // Compared as bytes, so the result does not depend on the byte order of the machine: "ibgs" is
    // 69 62 67 73 in hex, which is kSGBMagic (0x73676269) with its low byte first.
    const uint8_t* pMagic = m_pStream->readBytes(4);
    if (!pMagic || std::memcmp(pMagic, "ibgs", 4) != 0)
        return false;
    const int nVersion = readInt(false);
    // Tested before the comparison, so that a truncated version number is not reported as an
    // incompatible one.
    if (m_pStream->failed())
        return false;
    if (nVersion != static_cast<int>(kSGBVersion))
    {
        SGLog("WARNING! Incompatible sgbi file version (file: %d reader: %d)", nVersion, static_cast<int>(kSGBVersion));
        return false;
    }
    return true;
}

// Decodes from the first byte of the data into a document that is then thrown away. The reader's
// own stream is not touched and stays just after the version.
bool SGBReader::checkStructure()
{
    SGBDocument document;
    SGBDecoder::Failure failure;
    if (SGBDecoder::decode(m_pData->getBytes(), m_pData->getSize(), document, failure))
        return true;
    SGLog("SGBReader::checkStructure(): refused layout at byte %zu: %s", failure.uOffset, failure.strCause.c_str());
    return false;
}

bool SGBReader::readStringCache()
{
    const int nCount = readInt(false);
    for (int i = 0; i < nCount && !m_pStream->failed(); ++i)
    {
        const uint8_t* pLength = m_pStream->readBytes(2);
        // The length is two bytes, high byte first: 0x01 0x02 gives 1 * 256 + 2 = 258 bytes of
        // text. The longest string is therefore 65535 bytes.
        const size_t uLength = pLength ? size_t(pLength[0]) * 256 + pLength[1] : 0;
        const uint8_t* pText = m_pStream->readBytes(uLength);
        if (!pText)
            break;
        sg2d::SGString* pString = sg2d::SGString::createWithData(pText, uLength);
        // The cache needs its own reference, because strings are looked up throughout the read;
        // releaseStrings gives it back.
        pString->retain();
        m_stringCache.push_back(pString);
    }
    return !m_pStream->failed();
}

bool SGBReader::sequenceExists(int nId) const
{
    sg2d::SGArray* pSequences = m_pAnimationManager->getSequences();
    for (unsigned int i = 0; i < pSequences->count(); ++i)
        if (static_cast<SGBSequence*>(pSequences->objectAtIndex(i))->getSequenceId() == nId)
            return true;
    return false;
}

// Reads the sequences and then the auto-play id. Sequence ids are unsigned, while the chained and
// auto-play ids are signed so that -1 can stand for none.
bool SGBReader::readSequences()
{
    sg2d::SGArray* pSequences = m_pAnimationManager->getSequences();
    const int nCount = readInt(false);
    for (int i = 0; i < nCount && !m_pStream->failed(); ++i)
    {
        SGBSequence* pSequence = SGBSequence::create();
        pSequence->setDuration(readFloat());
        pSequence->setName(readCachedString()->getCString());
        pSequence->setSequenceId(readInt(false));
        pSequence->setChainedSequenceId(readInt(true));
        pSequences->addObject(pSequence);
    }
    int nAutoPlay = readInt(true);
    // Ids that name no sequence would leave the manager nothing to play: they stand for none.
    for (unsigned int i = 0; i < pSequences->count(); ++i)
    {
        SGBSequence* pSequence = static_cast<SGBSequence*>(pSequences->objectAtIndex(i));
        if (pSequence->getChainedSequenceId() != -1 && !sequenceExists(pSequence->getChainedSequenceId()))
        {
            SGLog("SGBReader::readSequences(): sequence %s chains to sequence %d, which does not exist",
                  pSequence->getName(), pSequence->getChainedSequenceId());
            pSequence->setChainedSequenceId(-1);
        }
    }
    if (nAutoPlay != -1 && !sequenceExists(nAutoPlay))
    {
        SGLog("SGBReader::readSequences(): auto-play sequence %d does not exist", nAutoPlay);
        nAutoPlay = -1;
    }
    m_pAnimationManager->setAutoPlaySequenceId(nAutoPlay);
    return !m_pStream->failed();
}

unsigned char SGBReader::readByte()
{
    return m_pStream->readByte();
}

bool SGBReader::readBool()
{
    return m_pStream->readBool();
}

// Unsigned values also come back as int, which is why readKeyframe casts the easing type back
// before testing its range.
int SGBReader::readInt(bool bSigned)
{
    return bSigned ? m_pStream->readInt() : static_cast<int>(m_pStream->readUInt());
}

float SGBReader::readFloat()
{
    return m_pStream->readFloat();
}

// Returns the cache's own string, so a caller that keeps it must retain it. A bad index gives an
// empty string, not null, so callers can use the result at once; the failure shows up in the
// stream.
sg2d::SGString* SGBReader::readCachedString()
{
    const uint32_t uIndex = m_pStream->readUInt();
    if (uIndex < m_stringCache.size())
        return m_stringCache[uIndex];
    // Reached only by a loader that reads wrongly: the stream is failed so that the read is refused.
    m_pStream->fail("string index outside the cache");
    return sg2d::SGString::create("");
}

// Reads one node and, by recursion, its subtree. The fields lie in the file as class name, target
// type, member name, timelines, properties, child count and children, and must be consumed in that
// order.
sg2d::SGNode* SGBReader::readNodeGraph(sg2d::SGNode* pParent)
{
    sg2d::SGString* pClassName = readCachedString();
    const int nTargetType = readInt(false);
    // The member name is in the file just when there is a target; reading it for type 0 would
    // swallow the bytes of the timelines.
    sg2d::SGString* pMemberName = nTargetType != kSGBTargetTypeNone ? readCachedString() : nullptr;

    SGNodeLoader* pLoader = m_pNodeLoaderLibrary->findSGNodeLoader(pClassName->getCString());
    if (!pLoader)
    {
        // The message box shows once per class name in a read, however many nodes name it.
        if (m_pShared->reportedClasses.insert(pClassName->getCString()).second)
            pLoader = m_pNodeLoaderLibrary->getSGNodeLoader(pClassName);
        if (!pLoader)
            pLoader = m_pNodeLoaderLibrary->findSGNodeLoader("SGNode");
    }
    if (!pLoader)
    {
        SGLog("SGBReader::readNodeGraph(): no loader for %s and none for SGNode", pClassName->getCString());
        // Without a loader the length of the node's properties cannot be consumed, so reading on
        // would be misaligned; failing the stream ends the loops of all the callers.
        m_pStream->fail("no loader");
        return nullptr;
    }

    sg2d::SGNode* pNode = pLoader->loadSGNode(pParent, this);
    if (!pNode)
    {
        SGLog("SGBReader::readNodeGraph(): the loader of %s made no node", pClassName->getCString());
        m_pStream->fail("no node");
        return nullptr;
    }
    if (!m_pAnimationManager->getRootNode())
    {
        m_pAnimationManager->setRootNode(pNode);
        if (m_pAnimationManager->getAutoPlaySequenceId() != -1)
            m_pAnimationManager->runAnimations(m_pAnimationManager->getAutoPlaySequenceId(), 0.0f);
    }

    // Timelines come before properties both in the file and by need: they fill the set that
    // loaders can query through getAnimatedProperties while they parse.
    readTimelines(pNode);
    pLoader->parseProperties(pNode, pParent, this);
    // May replace pNode with the root of the loaded sub-layout. It runs after the properties,
    // which it copies over, and before the member is assigned, so that the member, the children
    // and the callbacks get the node that ends up in the tree.
    placeSubLayout(pNode);
    assignMember(nTargetType, pMemberName, pNode);
    // Cleared before the children are read, since the names belong to this node alone.
    m_pAnimatedProps.reset();

    const int nChildren = readInt(false);
    for (int i = 0; i < nChildren && !m_pStream->failed(); ++i)
    {
        sg2d::SGNode* pChild = readNodeGraph(pNode);
        // The child has been read in full by now, so dropping it leaves the stream at the next
        // sibling.
        if (pChild && pLoader->acceptsChild(pNode, pChild))
            pNode->addChild(pChild);
        else if (pChild)
            SGLog("SGBReader::readNodeGraph(): a %s takes no child of that kind; the child is dropped",
                  pClassName->getCString());
    }

    // A node that is itself a listener is told in place of the reader's listener, not in addition
    // to it. Children are finished first, so their callbacks come before their parent's.
    if (SGNodeLoaderListener* pNodeListener = dynamic_cast<SGNodeLoaderListener*>(pNode))
        pNodeListener->onNodeLoaded(pNode, pLoader);
    else if (m_pNodeLoaderListener)
        m_pNodeLoaderListener->onNodeLoaded(pNode, pLoader);
    pLoader->afterNodeLoaded(pNode);
    return pNode;
}

// Builds a dictionary from sequence id to a dictionary from property name to track, and gives it
// to the manager. The set of animated names spans all sequences of the node, and it exists, though
// empty, for a node without timelines.
void SGBReader::readTimelines(sg2d::SGNode* pNode)
{
    m_pAnimatedProps = std::make_unique<std::set<std::string>>();
    sg2d::SGDictionary* pSequences = sg2d::SGDictionary::create();
    const int nBlocks = readInt(false);
    for (int i = 0; i < nBlocks && !m_pStream->failed(); ++i)
    {
        const int nSequenceId = readInt(false);
        sg2d::SGDictionary* pTracks = sg2d::SGDictionary::create();
        const int nProperties = readInt(false);
        for (int j = 0; j < nProperties && !m_pStream->failed(); ++j)
        {
            SGBSequenceProperty* pProperty = SGBSequenceProperty::create();
            pProperty->setName(readCachedString()->getCString());
            pProperty->setType(readInt(false));
            m_pAnimatedProps->insert(pProperty->getName());
            const int nKeyframes = readInt(false);
            for (int k = 0; k < nKeyframes && !m_pStream->failed(); ++k)
                pProperty->getKeyframes()->addObject(readKeyframe(pProperty->getType()));
            pTracks->setObject(pProperty, pProperty->getName());
        }
        pSequences->setObject(pTracks, nSequenceId);
    }
    // The timelines of a sub-layout placeholder are dropped.
    if (pSequences->count() > 0 && !dynamic_cast<SGBFile*>(pNode))
        m_pAnimationManager->addNode(pNode, pSequences);
}

// A frame that cannot be loaded, or a type without keyframe values, leaves a keyframe with a null
// value; its time and easing are kept.
SGBKeyframe* SGBReader::readKeyframe(int nType)
{
    SGBKeyframe* pKeyframe = SGBKeyframe::create();
    pKeyframe->setTime(readFloat());
    const int nEasing = readInt(false);
    // Easing types 2 to 7 (cubic and elastic) are followed by a float; others, such as linear (1)
    // or bounce in (8), are not. Reading one where none was written would take bytes of the value.
    const float fEasingOpt = SGBEasingHasOption(static_cast<uint32_t>(nEasing)) ? readFloat() : 0.0f;
    pKeyframe->setEasingType(nEasing);
    pKeyframe->setEasingOpt(fEasingOpt);

    sg2d::SGObject* pValue = nullptr;
    // The bytes read per type must equal the list SGBKeyframeFields gives for it, so a change to
    // one needs the same change in the other.
    switch (nType)
    {
    case kSGBPropTypeCheck:
        pValue = SGBValue::create(readBool());
        break;
    case kSGBPropTypeByte:
        pValue = SGBValue::create(readByte());
        break;
    case kSGBPropTypeColor3:
    {
        const uint8_t r = readByte();
        const uint8_t g = readByte();
        const uint8_t b = readByte();
        pValue = sgColor3BWapper::create(sg2d::sgColor3B{r, g, b});
        break;
    }
    case kSGBPropTypeDegrees:
        pValue = SGBValue::create(readFloat());
        break;
    case kSGBPropTypePosition:
    case kSGBPropTypeScaleLock:
    {
        // Read into locals first: C++ leaves the order in which call arguments are evaluated open,
        // so reads placed inside the create call could swap x and y.
        const float x = readFloat();
        const float y = readFloat();
        pValue = sg2d::SGArray::create(SGBValue::create(x), SGBValue::create(y));
        break;
    }
    case kSGBPropTypeSpriteFrame:
    {
        sg2d::SGString* pSheet = readCachedString();
        sg2d::SGString* pFile = readCachedString();
        pValue = loadSpriteFrame(pSheet->getCString(), pFile->getCString());
        break;
    }
    default:
        break;
    }
    pKeyframe->setValue(pValue);
    return pKeyframe;
}

sg2d::SGSpriteFrame* SGBReader::loadSpriteFrame(const char* szSheet, const char* szFile)
{
    // An empty sheet name is allowed, as it selects a plain image; an empty file name is refused.
    if (!isBundleFileName(szFile) || (szSheet[0] != '\0' && !isBundleFileName(szSheet)))
    {
        SGLog("SGBReader::loadSpriteFrame(): refused a file name outside the bundle: \"%s\" \"%s\"", szSheet, szFile);
        return nullptr;
    }
    if (szSheet[0] == '\0')
    {
        sg2d::SGTexture2D* pTexture = sg2d::SGTextureCache::sharedTextureCache()->addImage(szFile);
        if (!pTexture)
        {
            SGLog("SGBReader::loadSpriteFrame(): image %s could not be loaded", szFile);
            return nullptr;
        }
        sg2d::SGRect rect(0, 0, pTexture->getContentSize().width, pTexture->getContentSize().height);
        return sg2d::SGSpriteFrame::createWithTexture(pTexture, rect);
    }
    sg2d::SGSpriteFrameCache* pCache = sg2d::SGSpriteFrameCache::sharedSpriteFrameCache();
    // The name is recorded before the sheet is added, so a sheet is tried once even if adding it
    // fails, also across sub-layouts.
    if (m_pShared->loadedSpriteSheets.insert(szSheet).second)
        pCache->addSpriteFramesWithFile(szSheet);
    return pCache->spriteFrameByName(szFile);
}

// Swaps a sub-layout placeholder for the node it loaded, through the reference parameter. Other
// nodes, and placeholders that loaded nothing, are left as they are.
void SGBReader::placeSubLayout(sg2d::SGNode*& pNode)
{
    SGBFile* pPlaceholder = dynamic_cast<SGBFile*>(pNode);
    if (!pPlaceholder)
        return;
    sg2d::SGNode* pLoaded = pPlaceholder->getSGBFileNode();
    if (!pLoaded)
    {
        SGLog("SGBReader::readNodeGraph(): a sub-layout was not loaded; its placeholder stays empty");
        return;
    }
    // The properties parsed for this node went to the placeholder. Without the copy the sub-layout
    // would keep the placement its own file gave its root.
    pLoaded->setPosition(pPlaceholder->getPosition());
    pLoaded->setRotation(pPlaceholder->getRotation());
    // Both scales, even when they differ.
    pLoaded->setScaleX(pPlaceholder->getScaleX());
    pLoaded->setScaleY(pPlaceholder->getScaleY());
    pLoaded->setTag(pPlaceholder->getTag());
    pLoaded->setVisible(pPlaceholder->isVisible(false));
    pLoaded->ignoreAnchorPointForPosition(pPlaceholder->isIgnoreAnchorPointForPosition());
    // The loaded node outlives the placeholder's release of it: the caller adds it to the parent.
    pLoaded->retain();
    pLoaded->autorelease();
    pPlaceholder->setSGBFileNode(nullptr);
    pNode = pLoaded;
}

// Offers the node first to the target itself and then, if it was not taken, to the reader's
// assigner. Without a target nothing happens: with target type 2 and a null owner, the reader's
// assigner is not asked either.
void SGBReader::assignMember(int nTargetType, sg2d::SGString* pMemberName, sg2d::SGNode* pNode)
{
    sg2d::SGObject* pTarget = nullptr;
    if (nTargetType == kSGBTargetTypeDocumentRoot)
        pTarget = m_pAnimationManager->getRootNode();
    else if (nTargetType == kSGBTargetTypeOwner)
        pTarget = m_pOwner;
    if (!pTarget || !pMemberName)
        return;
    SGBMemberVariableAssigner* pTargetAssigner = dynamic_cast<SGBMemberVariableAssigner*>(pTarget);
    if (pTargetAssigner && pNode)
        pTargetAssigner->onSGBMemberNamed(pMemberName, pNode);
    bool bAssigned = pTargetAssigner && pTargetAssigner->onAssignSGBMemberVariable(pTarget, pMemberName, pNode);
    if (!bAssigned && m_pMemberVariableAssigner)
        m_pMemberVariableAssigner->onAssignSGBMemberVariable(pTarget, pMemberName, pNode);
}

// Clears the user object of the node and all its descendants, so nothing may rely on one after a
// read with clean-up. A node without a child array ends the recursion.
void SGBReader::cleanUpNodeGraph(sg2d::SGNode* pNode)
{
    pNode->setUserObject(nullptr);
    sg2d::SGArray* pChildren = pNode->getChildren();
    for (unsigned int i = 0; pChildren && i < pChildren->count(); ++i)
        cleanUpNodeGraph(static_cast<sg2d::SGNode*>(pChildren->objectAtIndex(i)));
}

float SGBReader::getResolutionScale()
{
    // The existence test comes first so that the shared application is not asked for when there is
    // none.
    if (sg2d::SGApplication::hasSharedApplication() &&
        sg2d::SGApplication::sharedApplication()->getTargetPlatform() == sg2d::kTargetIpad)
        return 2.0f;
    return 1.0f;
}

bool SGBReader::isBundleFileName(const char* szName)
{
    if (!szName || szName[0] == '\0' || szName[0] == '/' || szName[0] == '\\')
        return false;
    const std::string strName = szName;
    size_t uStart = 0;
    // Compares whole components, split at either slash: "ui/../a.png" gives "ui" and then "..",
    // and is refused, while "a..b.png" is one component and passes. With "ui/" the last pass
    // starts at 3, the string's size, which compare still accepts; a larger start would throw,
    // hence the loop bound.
    while (uStart <= strName.size())
    {
        size_t uEnd = strName.find_first_of("/\\", uStart);
        if (uEnd == std::string::npos)
            uEnd = strName.size();
        if (strName.compare(uStart, uEnd - uStart, "..") == 0)
            return false;
        uStart = uEnd + 1;
    }
    return true;
}

// Splits at the last '/' only: "ui/a/b.png" gives "b.png", "b.png" stays whole and "ui/" gives an
// empty string. The path must not be null.
sg2d::SGString* SGBReader::lastPathComponent(const char* szPath)
{
    const std::string strPath = szPath;
    const size_t uSlash = strPath.rfind('/');
    return sg2d::SGString::create(uSlash == std::string::npos ? strPath : strPath.substr(uSlash + 1));
}

// Cuts at the last dot, the dot included: "menu.tar.gz" gives "menu.tar". A path without a dot
// comes back unchanged.
sg2d::SGString* SGBReader::deletePathExtension(const char* szPath)
{
    const std::string strPath = szPath;
    const size_t uDot = strPath.rfind('.');
    return sg2d::SGString::create(uDot == std::string::npos ? strPath : strPath.substr(0, uDot));
}

// Neither part may be null, since both are read as C strings; either may be empty.
sg2d::SGString* SGBReader::concat(const char* szFirst, const char* szSecond)
{
    return sg2d::SGString::create(std::string(szFirst) + szSecond);
}
} // namespace sg2d::extension
