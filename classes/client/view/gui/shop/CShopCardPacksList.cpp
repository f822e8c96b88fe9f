/*
 * Fills the layout's pack list with a tile for each available shop pack of one category. Init
 * prepares the list, stores the category and calls Fill, which rebuilds the tiles from the game
 * content; Release empties the list before the base layer goes.
 */
#include "classes/client/view/gui/shop/CShopCardPacksList.h"

#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/shop/CShopCardPackSlot.h"
#include "classes/client/view/gui/widgets/CHList.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CShopPackDef.h"

#include <vector>

CShopCardPacksList::~CShopCardPacksList()
{
    CShopCardPacksList::Release();
}

bool CShopCardPacksList::Init(const CSceneLayer::TInitInfo& info)
{
    const TSCPInitInfo& listInfo = WidgetBinding::InfoAs<TSCPInitInfo>(info);
    if (!CBaseSGBLayer::Init(info))
        return false;
    if (m_pPackList != nullptr)
    {
        CGenericScrollList::TGLInitInfo list;
        list.touchMode = 1;
        (void)m_pPackList->Init(list);
    }
    // Has to be set before Fill, which selects packs by it.
    m_nCategory = listInfo.category;
    Fill();
    return true;
}

void CShopCardPacksList::Release()
{
    if (!IsInitialised())
        return;
    if (m_pPackList != nullptr)
        m_pPackList->RemoveAllSlots();
    CBaseSGBLayer::Release();
}

bool CShopCardPacksList::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode, {{"packList", WidgetBinding::Slot(m_pPackList)}});
}

void CShopCardPacksList::Fill()
{
    if (m_pPackList == nullptr)
        return;
    // Clearing first keeps a repeated Init from showing packs twice.
    m_pPackList->RemoveAllSlots();
    CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    if (pContent == nullptr)
        return;
    std::vector<CShopCardPackSlot::TSlotInitInfo> tiles;
    for (CShopPackDef* pPack : pContent->GetShopPacksByCategory(m_nCategory))
        if (pPack->IsAvailable())
        {
            CShopCardPackSlot::TSlotInitInfo tile;
            tile.order = pPack->GetOrder();
            tile.pack = pPack;
            tiles.push_back(tile);
        }
    // Pointers are taken only once tiles is complete: a push_back may move its elements and would
    // leave earlier pointers dangling. For the same reason tiles has to live until AddSlots
    // returns.
    std::vector<const CBaseSGBSlot::TSlotInitInfoBase*> infos;
    for (const CShopCardPackSlot::TSlotInitInfo& tile : tiles)
        infos.push_back(&tile);
    if (!infos.empty())
        m_pPackList->AddSlots(infos, false);
}
