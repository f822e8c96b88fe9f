#pragma once

#include "extensions/SGBReader/SGBByteStream.h"
#include "sg2d/cocoa/SGGeometry.h"
#include "sg2d/cocoa/SGObject.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace sg2d
{
class SGNode;
class SGSpriteFrame;
class SGString;
} // namespace sg2d

namespace sg2d::extension
{
class SGBAnimationManager;
class SGBMemberVariableAssigner;
class SGBSelectorResolver;
class SGBKeyframe;
class SGData;
class SGNodeLoaderLibrary;
class SGNodeLoaderListener;

// Reads a layout file into a tree of nodes bound to its owner: the loaders found by class name make the nodes and
// apply their properties, timelines go to the file's animation manager, named nodes go to their member targets.
// The whole file is checked before any node is made; a file that fails gives one log line and no node.
class SGBReader : public sg2d::SGObject
{
public:
    SGBReader(SGNodeLoaderLibrary* pLibrary, SGBMemberVariableAssigner* pAssigner, SGBSelectorResolver* pResolver,
              SGNodeLoaderListener* pListener);
    ~SGBReader() override;
    SGBReader(const SGBReader&) = delete;
    SGBReader& operator=(const SGBReader&) = delete;

    // A new autoreleased reader for a sub-layout of the parent's file: the parent's library and bindings, the
    // sheets its read loaded and one more level of sub-layout nesting; not its owner, strings or manager.
    static SGBReader* SGBReaderCopy(SGBReader* pParent);

    sg2d::SGNode* readNodeGraphFromData(SGData* pData, sg2d::SGObject* pOwner, const sg2d::SGSize& parentSize,
                                        SGBAnimationManager** ppAnimationManager = nullptr);
    sg2d::SGNode* readNodeGraphFromDataForSubFile(SGData* pData, sg2d::SGObject* pOwner,
                                                  const sg2d::SGSize& parentSize);
    bool initWithData(SGData* pData, sg2d::SGObject* pOwner);
    sg2d::SGNode* readFileWithCleanUp(bool bCleanUp);

    SGBAnimationManager* getAnimationManager() const { return m_pAnimationManager; }
    SGBSelectorResolver* getSGBSelectorResolver() const { return m_pSelectorResolver; }
    SGBMemberVariableAssigner* getSGBMemberVariableAssigner() const { return m_pMemberVariableAssigner; }
    SGNodeLoaderListener* getSGNodeLoaderListener() const { return m_pNodeLoaderListener; }
    SGNodeLoaderLibrary* getSGNodeLoaderLibrary() const { return m_pNodeLoaderLibrary; }
    sg2d::SGObject* getOwner() const { return m_pOwner; }
    // The names of the current node's properties that have keyframes; null between nodes.
    std::set<std::string>* getAnimatedProperties() const { return m_pAnimatedProps.get(); }
    std::set<std::string>& getLoadedSpriteSheet() { return m_pShared->loadedSpriteSheets; }
    // 0 for a top-level read, one more for each sub-layout level.
    int getSubLayoutDepth() const { return m_nSubLayoutDepth; }

    unsigned char readByte();
    bool readBool();
    int readInt(bool bSigned);
    float readFloat();
    sg2d::SGString* readCachedString();

    // A sprite frame by sheet and frame name: with an empty sheet, a frame covering the whole image; otherwise the
    // cache's frame, adding the sheet to the cache once per top-level read. Null (and a log line) when it cannot
    // be had, or when a name leaves the bundle.
    sg2d::SGSpriteFrame* loadSpriteFrame(const char* szSheet, const char* szFile);

    // 2.0 on a tablet, else 1.0.
    static float getResolutionScale();
    // Whether a file name taken from a layout stays inside the bundle: not empty, not absolute, no "..".
    static bool isBundleFileName(const char* szName);
    static sg2d::SGString* lastPathComponent(const char* szPath);
    static sg2d::SGString* deletePathExtension(const char* szPath);
    static sg2d::SGString* concat(const char* szFirst, const char* szSecond);

private:
    // What a top-level read shares with the reads of its sub-layouts.
    struct SharedState
    {
        std::set<std::string> loadedSpriteSheets;
        std::set<std::string> reportedClasses;
    };

    bool readHeader();
    bool checkStructure();
    bool readStringCache();
    bool readSequences();
    sg2d::SGNode* readNodeGraph(sg2d::SGNode* pParent);
    SGBKeyframe* readKeyframe(int nType);
    void readTimelines(sg2d::SGNode* pNode);
    void placeSubLayout(sg2d::SGNode*& pNode);
    void assignMember(int nTargetType, sg2d::SGString* pMemberName, sg2d::SGNode* pNode);
    bool sequenceExists(int nId) const;
    void cleanUpNodeGraph(sg2d::SGNode* pNode);
    void releaseStrings();

    SGData* m_pData;
    std::unique_ptr<SGBByteStream> m_pStream;
    std::vector<sg2d::SGString*> m_stringCache;
    std::shared_ptr<SharedState> m_pShared;
    sg2d::SGObject* m_pOwner;
    SGBAnimationManager* m_pAnimationManager;
    std::unique_ptr<std::set<std::string>> m_pAnimatedProps;
    SGNodeLoaderLibrary* m_pNodeLoaderLibrary;
    SGNodeLoaderListener* m_pNodeLoaderListener;
    SGBMemberVariableAssigner* m_pMemberVariableAssigner;
    SGBSelectorResolver* m_pSelectorResolver;
    int m_nSubLayoutDepth;
};
} // namespace sg2d::extension
