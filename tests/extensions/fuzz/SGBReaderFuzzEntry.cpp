/*
 * Feeds one buffer to the layout reader and tears everything down again within the same call.
 * ReadLayoutOnce silences the log, builds a loader library with SelfSubLayoutLoader registered for
 * sub-layouts, reads, and then releases and purges. The top-level read and the nested ones both
 * get their bytes through DataOf, which copies them afresh. The caller's buffer must stay valid
 * until the call returns.
 */
#include "tests/extensions/fuzz/SGBReaderFuzzEntry.h"

#include "extensions/SGBReader/SGBAnimationManager.h"
#include "extensions/SGBReader/SGBFileLoader.h"
#include "extensions/SGBReader/SGBReader.h"
#include "extensions/SGBReader/SGData.h"
#include "extensions/SGBReader/SGNodeLoaderLibrary.h"
#include "sg2d/SGDirector.h"
#include "sg2d/base_nodes/SGNode.h"
#include "sg2d/cocoa/SGString.h"
#include "sg2d/platform/SGCommon.h"

#include <cstring>

namespace sgb_fuzz
{
namespace
{
using namespace sg2d::extension;

// Wraps a private copy in an autoreleased object, so the caller must not release it. Empty input
// still gets a one-byte allocation but keeps its size of 0, and memcpy is skipped because pBytes
// may then be null.
SGData* DataOf(const uint8_t* pBytes, size_t uSize)
{
    unsigned char* pCopy = new unsigned char[uSize > 0 ? uSize : 1];
    if (uSize > 0)
        std::memcpy(pCopy, pBytes, uSize);
    SGData* pData = new SGData(pCopy, uSize);
    pData->autorelease();
    return pData;
}

// Serves the file itself for every sub-layout it names, so that nesting is exercised up to its limit.
class SelfSubLayoutLoader : public SGBFileLoader
{
public:
    SG_STATIC_NEW_AUTORELEASE_OBJECT_METHOD(SelfSubLayoutLoader)
    const uint8_t* pBytes = nullptr;
    // The bytes are borrowed from ReadLayoutOnce and not copied until a sub-layout is asked for.
    size_t uSize = 0;

protected:
    sg2d::SGNode* parsePropTypeSGBFile(sg2d::SGNode*, sg2d::SGNode* pParent, SGBReader* pReader) override
    {
        sg2d::SGString* pName = pReader->readCachedString();
        if (!SGBReader::isBundleFileName(pName->getCString()))
            return nullptr;
        SGBReader* pSubReader = SGBReader::SGBReaderCopy(pReader);
        const sg2d::SGSize size = pParent ? pParent->getContentSize() : sg2d::SGSize(0, 0);
        return pSubReader->readNodeGraphFromDataForSubFile(DataOf(pBytes, uSize), pReader->getOwner(), size);
    }
};

void Quiet(const char*)
{
}
} // namespace

int ReadLayoutOnce(const uint8_t* pBytes, size_t uSize)
{
    sg2d::SGLogSink pPrevious = sg2d::SGSetLogSink(&Quiet);
    sg2d::SGDirector::sharedDirector();
    SGNodeLoaderLibrary* pLibrary = SGNodeLoaderLibrary::newDefaultSGNodeLoaderLibrary();
    SelfSubLayoutLoader* pSubLoader = SelfSubLayoutLoader::loader();
    pSubLoader->pBytes = pBytes;
    pSubLoader->uSize = uSize;
    pLibrary->registerSGNodeLoader("SGBFile", pSubLoader);

    SGBReader* pReader = new SGBReader(pLibrary, nullptr, nullptr, nullptr);
    SGBAnimationManager* pManager = nullptr;
    sg2d::SGNode* pOwner = sg2d::SGNode::create();
    sg2d::SGNode* pRoot =
        pReader->readNodeGraphFromData(DataOf(pBytes, uSize), pOwner, sg2d::SGSize(480, 320), &pManager);
    // The manager is set only through the out parameter, so it may still be null here.
    if (pManager)
        pManager->setRootNode(nullptr);
    pReader->release();
    pLibrary->release();
    sg2d::SGTakeRecordedMessageBoxes();
    // The purge drains the pools and drops what sub-layout managers left scheduled.
    sg2d::SGDirector::sharedDirector()->purgeDirector();
    sg2d::SGSetLogSink(pPrevious);
    // After the purge pRoot is only compared with null; the node may already be gone and must not
    // be dereferenced.
    return pRoot ? 1 : 0;
}
} // namespace sgb_fuzz
