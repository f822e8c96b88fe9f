#pragma once

#include "classes/client/view/gui/framework/CBoardAnimationMgr.h"
#include "classes/client/view/gui/framework/CFaceGenerationMgr.h"
#include "classes/client/view/gui/framework/CSceneDirector.h"

#include <map>
#include <string>
#include <vector>

class CBaseSGBLayer;
class CSceneLayer;

namespace sg2d
{
class SGNode;
namespace extension
{
class SGBReader;
class SGNodeLoaderLibrary;
} // namespace extension
} // namespace sg2d

// The factory of every layout-built node: the layout-loader registry, layout files and their embedded sub-files
// read through the resource cache, and named pools of ready-made nodes with a preload list worked off one entry
// at a time. It owns the face generator, which it initialises and registers with its own Init, and the LED board's
// animations, which it loads there.
class CGameViewDirector : public CSceneDirector
{
public:
    struct TPool
    {
        std::string name;
        int max = 0;
        std::vector<CBaseSGBLayer*> nodes; // the last parked is the first handed out
    };

    struct TPreloadEntry
    {
        std::string path;
        std::string name;
        int count = 0;
    };

    // Where layouts live; a sub-layout named in a layout stays below it.
    static constexpr const char* kLayoutFolder = "common/resources/layout/";

    CGameViewDirector();
    ~CGameViewDirector() override;

    // The view director its owner registered, or null.
    static CGameViewDirector* Get();
    static void SetInstance(CGameViewDirector* pInstance);
    // The registered director's root scene and current game scene, or null.
    static CGameScene* RootScene();
    static CGameScene* CurrentGameScene();
    // Releases a node given back for good: removed from its parent, or its reference dropped.
    static void DropNode(CBaseSGBLayer* pNode);

    [[nodiscard]] bool Init() override;
    void Shutdown() override;

    // Null when the layout cannot be had (logged) or its root is not a layout-bound layer; autoreleased.
    CBaseSGBLayer* LoadSGB(const char* szPath, sg2d::SGNode* pParent);
    // Reads the sub-layout the reader's next string names; null (logged) when it cannot be had.
    sg2d::SGNode* LoadSubSGB(sg2d::SGNode* pParent, sg2d::extension::SGBReader* pReader);
    void RegisterPool(const char* szName, int nMax);
    // Works off the last preload entry; returns whether entries remain.
    bool ProcessPreload();
    CBaseSGBLayer* GetPooledNode(const char* szName);
    // Clears the node's pooled mark first, then parks it when its pool exists and has room.
    bool ReturnToPool(CBaseSGBLayer* pNode, const char* szName);
    void ReleaseNode(CBaseSGBLayer* pNode);
    void ClearPools();
    CBaseSGBLayer* CreateNodeByClass(const char* szName, sg2d::SGNode* pParent);
    // Whether a loader is registered under the name.
    bool HasClass(const char* szName) const;
    // A layer of the class registered under the name, layout-bound or not; null when none is registered.
    CSceneLayer* CreateLayerByClass(const char* szName, sg2d::SGNode* pParent);
    CBaseSGBLayer* GetOrCreateNode(const char* szName, sg2d::SGNode* pParent);
    // The loaders note each root that adopts the manager of a file being read.
    void NoteReadRoot(CBaseSGBLayer* pRoot);
    void RegisterLoaders();

    sg2d::extension::SGNodeLoaderLibrary* GetLoaderLibrary() const { return m_pLibrary; }
    CFaceGenerationMgr& GetFaceGenerationMgr() { return m_faces; }
    CBoardAnimationMgr& GetBoardAnimationMgr() { return m_boardAnimations; }
    const std::map<std::string, TPool>& GetPools() const { return m_pools; }
    const std::vector<TPreloadEntry>& GetPreloadList() const { return m_preload; }
    // The full path of a sub-layout name ("folder/file.any" -> "common/resources/layout/folder/file.sgbi"); empty
    // when the name is absolute, holds "..", or is empty.
    static std::string SubLayoutPath(const std::string& strName);

private:
    // Runs a read; when it fails, the roots it made take back what their manager held on them.
    template <class TRead> sg2d::SGNode* ReadGraph(TRead read);

    sg2d::extension::SGNodeLoaderLibrary* m_pLibrary;
    CFaceGenerationMgr m_faces;
    CBoardAnimationMgr m_boardAnimations;
    std::map<std::string, TPool> m_pools;
    std::vector<TPreloadEntry> m_preload;
    std::vector<CBaseSGBLayer*> m_readRoots; // while reads run, innermost last
    static CGameViewDirector* ms_pInstance;
};
