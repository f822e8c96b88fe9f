/*
 * Turns layout files into live node trees and recycles finished nodes through named pools. Init
 * registers a loader per layout class and queues the preloads, which ProcessPreload later builds
 * with LoadSGB and parks with ReturnToPool. A load fetches the file's bytes from the resource
 * cache and reads them with the shared loader library; embedded files come back in through
 * LoadSubSGB while the outer read still runs. Parked nodes are children of the root scene, and the
 * pools keep only raw pointers to them, so pool lists and scene must change together. Creation by
 * class depends on the registered instance, so SetInstance has to come first.
 */
#include "classes/client/view/gui/framework/CGameViewDirector.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/system/resources/CResourceMgr.h"
#include "classes/client/system/resources/CSGBResource.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/CGameScene.h"
#include "classes/client/view/gui/framework/CLoaderFactories.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/framework/registry/CLayoutClassTable.h"
#include "extensions/SGBReader/SGBAnimationManager.h"
#include "extensions/SGBReader/SGBReader.h"
#include "extensions/SGBReader/SGNodeLoader.h"
#include "extensions/SGBReader/SGNodeLoaderLibrary.h"
#include "sg2d/SGDirector.h"
#include "sg2d/cocoa/SGString.h"

CGameViewDirector* CGameViewDirector::ms_pInstance = nullptr;

namespace
{
// One pool and the layout that fills it. nMax caps the parked nodes, not those in use; nPreload is
// how many are built ahead. "cardflowcard" with 30 and 20 starts with 20 parked and room for 10
// more, while a row with 0 queues no preload.
struct TPoolRow
{
    const char* szName;
    const char* szLayout;
    int nMax;
    int nPreload;
};

const TPoolRow kPools[] = {
    {"cardflowcard", "common/resources/layout/components/cardComps/cardComponent.sgbi", 30, 20},
    {"powerupDisplaySlot", "common/resources/layout/slots/powerupDisplaySlot.sgbi", 7, 5},
    {"powerupSelectionSlot", "common/resources/layout/slots/powerupActiveSlot.sgbi", 20, 15},
    {"player01Slot", "common/resources/layout/slots/player01Slot.sgbi", 20, 15},
    {"FieldButton", "common/resources/layout/building/field/FieldButton.sgbi", 11, 0},
    {"cardClashComp", "common/resources/layout/components/partidoComps/partidoAnimacionCartas.sgbi", 1, 1},
    {"questSlot", "common/resources/layout/quest/questSlot.sgbi", 50, 10},
    {"buildingGeneral", "common/resources/layout/building/generalBuilding.sgbi", 1, 1},
    // The shop: its screen, its two pages and their ten category lists, made when first opened.
    {"shopLockerLayer", "common/resources/layout/shopLockerLayer.sgbi", 1, 0},
    {"shopLockerTab", "common/resources/layout/shop/shopLockerTab.sgbi", 2, 0},
    {"shopItemList", "common/resources/layout/shop/shopLockerItemList.sgbi", 9, 0},
    {"shopCardPacksLayer", "common/resources/layout/shop/shopCardPacksList.sgbi", 1, 0},
    {"cardsNamePopup", "common/resources/layout/popups/cardsNamePopup.sgbi", 1, 0},
    {"openCardPackLayer", "common/resources/layout/openCardPackLayer.sgbi", 1, 0},
};

// The layout's bytes, loaded now when needed; null (the resource logs why) when it cannot be had.
sg2d::extension::SGData* LayoutData(const std::string& strPath)
{
    // The cast also turns a missing resource or one of another type into null, so one check covers
    // both.
    auto* pResource = dynamic_cast<CSGBResource*>(CResourceMgr::Get().GetResource(strPath, CResource::kSGB));
    if (pResource == nullptr)
        return nullptr;
    if (!pResource->IsLoaded() && !pResource->LoadNow())
        return nullptr;
    return pResource->GetData();
}

sg2d::SGSize ContainerSize(sg2d::SGNode* pParent)
{
    // Without a parent the layout is measured against the whole window, which is what preloaded
    // nodes get.
    return pParent != nullptr ? pParent->getContentSize() : sg2d::SGDirector::sharedDirector()->getWinSize();
}
} // namespace

CGameViewDirector::CGameViewDirector() : m_pLibrary(nullptr)
{
}

CGameViewDirector::~CGameViewDirector()
{
    // The qualified call runs this class's own Shutdown, which returns at once when the director
    // is not initialised. The instance pointer is cleared only if it still names this object, so a
    // director registered since stays in place.
    CGameViewDirector::Shutdown();
    if (ms_pInstance == this)
        ms_pInstance = nullptr;
}

CGameViewDirector* CGameViewDirector::Get()
{
    return ms_pInstance;
}

void CGameViewDirector::SetInstance(CGameViewDirector* pInstance)
{
    ms_pInstance = pInstance;
}

CGameScene* CGameViewDirector::RootScene()
{
    return ms_pInstance != nullptr ? ms_pInstance->GetRootScene() : nullptr;
}

CGameScene* CGameViewDirector::CurrentGameScene()
{
    return ms_pInstance != nullptr ? ms_pInstance->GetCurrentGameScene() : nullptr;
}

bool CGameViewDirector::Init()
{
    if (!CSceneDirector::Init())
        return false;
    (void)m_faces.Init();
    // The results of the face generator and of the board animations are dropped on purpose:
    // neither can make Init fail.
    CFaceGenerationMgr::SetInstance(&m_faces);
    RegisterLoaders();
    (void)m_boardAnimations.Load();
    for (const TPoolRow& pool : kPools)
    {
        RegisterPool(pool.szName, pool.nMax);
        // Only queued here; nothing is read until ProcessPreload runs. It takes entries from the
        // back, so the table is worked off from its end: "buildingGeneral" first, "cardflowcard"
        // last.
        if (pool.nPreload > 0)
            m_preload.push_back({pool.szLayout, pool.szName, pool.nPreload});
    }
    return IsInitialised();
}

void CGameViewDirector::Shutdown()
{
    if (!IsInitialised())
        return;
    if (m_pLibrary != nullptr)
    {
        m_pLibrary->release();
        m_pLibrary = nullptr;
    }
    // Parked nodes stay under the root scene and go with it.
    m_pools.clear();
    m_preload.clear();
    // Unregistered only while the registered generator is this director's own, because another may
    // have taken its place.
    if (&CFaceGenerationMgr::Get() == &m_faces)
        CFaceGenerationMgr::SetInstance(nullptr);
    m_faces.Clear();
    // Comes last because the parked nodes belong to the root scene: the pools must have forgotten
    // their raw pointers before it goes.
    CSceneDirector::Shutdown();
}

void CGameViewDirector::RegisterLoaders()
{
    if (m_pLibrary != nullptr)
        m_pLibrary->release();
    m_pLibrary = sg2d::extension::SGNodeLoaderLibrary::newDefaultSGNodeLoaderLibrary();
    for (const std::vector<TLayoutClassRow>* pRows : {&CLayoutClassTable::Rows(), &CLayoutClassTable::ExecutableRows()})
        for (const TLayoutClassRow& row : *pRows)
        {
            // Rows without a class, or whose class has no maker in the registry, are skipped, so
            // their names get no loader from this table.
            CLoaderFactories::TFactory factory = row.strClass.empty() ? nullptr : CLoaderFactories::Find(row.strClass);
            if (factory == nullptr)
                continue;
            // The loader is registered under strName, but the maker is handed strNodeName when the
            // row has one. Nodes from the generic loader carry that name, and ReleaseNode looks
            // for their pool under it.
            const std::string& strNodeName = row.strNodeName.empty() ? row.strName : row.strNodeName;
            m_pLibrary->registerSGNodeLoader(row.strName.c_str(), factory(strNodeName.c_str()));
        }
}

CBaseSGBLayer* CGameViewDirector::LoadSGB(const char* szPath, sg2d::SGNode* pParent)
{
    if (szPath == nullptr || m_pLibrary == nullptr)
        return nullptr;
    sg2d::extension::SGData* pData = LayoutData(szPath);
    if (pData == nullptr)
    {
        g_pLogFunc("WARN", "CGameViewDirector::LoadSGB(): layout %s cannot be had", szPath);
        return nullptr;
    }
    auto* pReader = new sg2d::extension::SGBReader(m_pLibrary, nullptr, nullptr, nullptr);
    sg2d::SGNode* pRoot =
        ReadGraph([&]() { return pReader->readNodeGraphFromData(pData, pParent, ContainerSize(pParent)); });
    pReader->release();
    auto* pLayer = dynamic_cast<CBaseSGBLayer*>(pRoot);
    if (pRoot != nullptr && pLayer == nullptr)
        g_pLogFunc("WARN", "CGameViewDirector::LoadSGB(): the root of %s is not a layout-bound layer", szPath);
    return pLayer;
}

template <class TRead> sg2d::SGNode* CGameViewDirector::ReadGraph(TRead read)
{
    // Reads nest, so each one handles only the roots noted above its mark. If an outer read has
    // noted one root, an embedded read starts at mark 1, notes its own at index 1 and cuts the
    // list back to 1; a later failure of the outer read then reclaims index 0 alone. An index is
    // kept because the vector may move as it grows.
    const size_t uMark = m_readRoots.size();
    sg2d::SGNode* pRoot = read();
    // A read that fails after its root adopted the file's manager has the manager let go of the root, whose count
    // had left that hold out.
    if (pRoot == nullptr)
        for (size_t i = uMark; i < m_readRoots.size(); ++i)
            m_readRoots[i]->ReclaimFromManager();
    m_readRoots.resize(uMark);
    return pRoot;
}

void CGameViewDirector::NoteReadRoot(CBaseSGBLayer* pRoot)
{
    if (pRoot != nullptr)
        m_readRoots.push_back(pRoot);
}

std::string CGameViewDirector::SubLayoutPath(const std::string& strName)
{
    // A leading layout folder is stripped first, so full and relative names give the same result:
    // "common/resources/layout/shop/tab.x" and "shop/tab.x" both end as
    // "common/resources/layout/shop/tab.sgbi". The name check runs on what is left.
    std::string strPath = strName;
    if (strPath.rfind(kLayoutFolder, 0) == 0)
        strPath.erase(0, std::string(kLayoutFolder).size());
    if (!sg2d::extension::SGBReader::isBundleFileName(strPath.c_str()))
        return "";
    const size_t uDot = strPath.rfind('.');
    const size_t uSlash = strPath.rfind('/');
    // Only a dot after the last slash starts an extension. "a.b/c" keeps its folder and becomes
    // "a.b/c.sgbi" below the layout folder.
    if (uDot != std::string::npos && (uSlash == std::string::npos || uDot > uSlash))
        strPath.erase(uDot);
    return kLayoutFolder + strPath + ".sgbi";
}

sg2d::SGNode* CGameViewDirector::LoadSubSGB(sg2d::SGNode* pParent, sg2d::extension::SGBReader* pReader)
{
    if (pReader == nullptr)
        return nullptr;
    // The name is read before anything can be refused, so the reader has moved past it even when
    // null is returned.
    const std::string strName = pReader->readCachedString()->getCString();
    const std::string strPath = SubLayoutPath(strName);
    if (strPath.empty())
    {
        g_pLogFunc("WARN", "CGameViewDirector::LoadSubSGB(): refused the sub-layout name \"%s\"", strName.c_str());
        return nullptr;
    }
    sg2d::extension::SGData* pData = LayoutData(strPath);
    if (pData == nullptr)
    {
        g_pLogFunc("WARN", "CGameViewDirector::LoadSubSGB(): sub-layout %s cannot be had", strPath.c_str());
        return nullptr;
    }
    sg2d::extension::SGBReader* pChild = sg2d::extension::SGBReader::SGBReaderCopy(pReader);
    const sg2d::SGSize size = ContainerSize(pParent);
    sg2d::SGNode* pRoot = ReadGraph([&]() { return pChild->readNodeGraphFromDataForSubFile(pData, pParent, size); });
    if (pChild->getAnimationManager() != nullptr)
        pChild->getAnimationManager()->setRootContainerSize(size);
    return pRoot;
}

void CGameViewDirector::RegisterPool(const char* szName, int nMax)
{
    if (szName == nullptr)
        return;
    // Registering a name again discards the nodes parked under it and starts with an empty pool
    // and the new limit.
    auto it = m_pools.find(szName);
    if (it != m_pools.end())
        for (CBaseSGBLayer* pNode : it->second.nodes)
            pNode->removeFromParentAndCleanup(true);
    m_pools[szName] = TPool{szName, nMax, {}};
}

bool CGameViewDirector::ProcessPreload()
{
    if (m_preload.empty())
        return false;
    // Copied, since pop_back destroys the entry. One call builds all nodes of an entry, and
    // because the entry is already gone, a failed load drops the rest of its count for good.
    const TPreloadEntry entry = m_preload.back();
    m_preload.pop_back();
    for (int i = 0; i < entry.count; ++i)
    {
        CBaseSGBLayer* pNode = LoadSGB(entry.path.c_str(), nullptr);
        if (pNode == nullptr)
        {
            g_pLogFunc("WARN", "CGameViewDirector::ProcessPreload(): pool %s has no layout yet: its preload is dropped",
                       entry.name.c_str());
            break;
        }
        (void)ReturnToPool(pNode, entry.name.c_str());
    }
    return !m_preload.empty();
}

CBaseSGBLayer* CGameViewDirector::GetPooledNode(const char* szName)
{
    auto it = szName != nullptr ? m_pools.find(szName) : m_pools.end();
    if (it == m_pools.end() || it->second.nodes.empty())
        return nullptr;
    CBaseSGBLayer* pNode = it->second.nodes.back();
    it->second.nodes.pop_back();
    // The root scene holds the parked node's reference, so leaving it could destroy the node. The
    // retain paired with autorelease keeps it alive for the caller, who must add it to a parent or
    // retain it before the autorelease pool drains.
    pNode->retain();
    pNode->autorelease();
    pNode->removeFromParentAndCleanup(false);
    // The mark is set while a node is out on loan, not while it lies parked; ReturnToPool and
    // DropNode clear it.
    pNode->SetPooled(true);
    return pNode;
}

bool CGameViewDirector::ReturnToPool(CBaseSGBLayer* pNode, const char* szName)
{
    if (pNode == nullptr)
        return false;
    // Cleared before anything can refuse: a refused node must not come back here through its last release.
    pNode->SetPooled(false);
    auto it = szName != nullptr ? m_pools.find(szName) : m_pools.end();
    CGameScene* pRoot = GetRootScene();
    if (it == m_pools.end() || pRoot == nullptr || static_cast<int>(it->second.nodes.size()) >= it->second.max)
        return false;
    // Reached only once the pool is sure to take the node, so a refused one has not had its
    // Release yet and DropNode can give it exactly one.
    pNode->Release();
    GameUtils::ReparentNode(pNode, pRoot, pNode->getZOrder(), true);
    // The next user must not inherit the scale the last one left.
    pNode->setScale(1.0f);
    it->second.nodes.push_back(pNode);
    return true;
}

void CGameViewDirector::ReleaseNode(CBaseSGBLayer* pNode)
{
    if (pNode == nullptr || ReturnToPool(pNode, pNode->GetSGBName().c_str()))
        return;
    DropNode(pNode);
}

void CGameViewDirector::DropNode(CBaseSGBLayer* pNode)
{
    if (pNode == nullptr)
        return;
    pNode->SetPooled(false);
    pNode->Release();
    // A node with a parent loses the parent's reference; one without loses a reference directly,
    // so the caller must own one to give up.
    if (pNode->getParent() != nullptr)
        pNode->removeFromParentAndCleanup(true);
    else
        pNode->release();
}

void CGameViewDirector::ClearPools()
{
    for (auto& [strName, pool] : m_pools)
    {
        // Each list is emptied before its nodes are removed, so nothing that happens during a
        // removal can change the vector being walked or find a dying node in the pool.
        std::vector<CBaseSGBLayer*> nodes;
        nodes.swap(pool.nodes);
        for (CBaseSGBLayer* pNode : nodes)
            pNode->removeFromParentAndCleanup(true);
    }
}

CBaseSGBLayer* CGameViewDirector::CreateNodeByClass(const char* szName, sg2d::SGNode* pParent)
{
    return dynamic_cast<CBaseSGBLayer*>(CreateLayerByClass(szName, pParent));
}

bool CGameViewDirector::HasClass(const char* szName) const
{
    return szName != nullptr && m_pLibrary != nullptr && m_pLibrary->findSGNodeLoader(szName) != nullptr;
}

CSceneLayer* CGameViewDirector::CreateLayerByClass(const char* szName, sg2d::SGNode* pParent)
{
    if (szName == nullptr || m_pLibrary == nullptr)
        return nullptr;
    sg2d::extension::SGNodeLoader* pLoader = m_pLibrary->getSGNodeLoader(sg2d::SGString::create(szName));
    if (pLoader == nullptr)
        return nullptr;
    // The null reader tells a generic loader that no file is being read: it then takes a parked
    // node or loads the class's own layout through the registered director, instead of
    // constructing a bare object.
    return dynamic_cast<CSceneLayer*>(pLoader->loadSGNode(pParent, nullptr));
}

CBaseSGBLayer* CGameViewDirector::GetOrCreateNode(const char* szName, sg2d::SGNode* pParent)
{
    CBaseSGBLayer* pNode = GetPooledNode(szName);
    return pNode != nullptr ? pNode : CreateNodeByClass(szName, pParent);
}
