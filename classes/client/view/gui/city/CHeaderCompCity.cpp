/*
 * Builds a strip of player resources with a ticker below the city header.
 * onAssignSGBMemberVariable stores the list and ticker nodes, which must be in place when the base
 * Init returns, because Init fills the list and starts the ticker straight after it. Either node
 * may be absent, and a child that fails to initialise is logged without failing the strip. Release
 * takes the children down before the base.
 */
#include "classes/client/view/gui/city/CHeaderCompCity.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/city/CBulletinTicker.h"
#include "classes/client/view/gui/city/CHeaderCitySlot.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"
#include "classes/client/view/gui/widgets/CHList.h"
#include "classes/common/data/CGamePlayerData.h"

namespace
{
// Packs one page's resource ids for AddSlot. The last two belong together: the first page passes
// kMembers with kFans as its maximum, the second passes kXP with 0.
CHeaderCitySlot::SHCSInitInfo Page(bool bFirst, int nRow1, int nRow2, int nRow3, int nRow3Max)
{
    CHeaderCitySlot::SHCSInitInfo info;
    info.slotType = TLayoutClassName<CHeaderCitySlot>::kName;
    info.isFirstPage = bFirst;
    info.resource1 = nRow1;
    info.resource2 = nRow2;
    info.resource3 = nRow3;
    info.resource3Max = nRow3Max;
    return info;
}
} // namespace

CHeaderCompCity::~CHeaderCompCity()
{
    CHeaderCompCity::Release();
}

bool CHeaderCompCity::Init(const CSceneLayer::TInitInfo& info)
{
    // The answer is the layer's actual state, so a base Init that returns false on a layer already
    // initialised still reports true.
    if (!CBaseSGBLayer::Init(info) || !IsInitialised())
        return IsInitialised();
    if (m_pList != nullptr)
    {
        CHList::TGLInitInfo listInfo;
        listInfo.touchMode = 1;
        if (m_pList->Init(listInfo))
        {
            using R = CGamePlayerData::EResource;
            (void)m_pList->AddSlot(Page(true, R::kCoins, R::kTickets, R::kMembers, R::kFans), false);
            (void)m_pList->AddSlot(Page(false, R::kPrestige, R::kLeaguePoints, R::kXP, 0), false);
        }
        else
        {
            g_pLogFunc("WARN", "CHeaderCompCity::Init(): the resource list did not initialise");
        }
    }
    if (m_pTicker != nullptr && !m_pTicker->Init(CBaseSGBLayer::TSGBInitInfo()))
        g_pLogFunc("WARN", "CHeaderCompCity::Init(): the ticker did not initialise");
    return IsInitialised();
}

void CHeaderCompCity::Release()
{
    if (IsInitialised())
    {
        if (m_pList != nullptr)
            m_pList->Release();
        if (m_pTicker != nullptr)
            m_pTicker->Release();
    }
    CBaseSGBLayer::Release();
}

bool CHeaderCompCity::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    using WidgetBinding::Slot;
    return WidgetBinding::Bind(pName, pNode, {{"listaRecursos", Slot(m_pList)}, {"ticker", Slot(m_pTicker)}});
}

void CHeaderCompCity::setVisible(bool bVisible)
{
    // Before initialisation the list is left alone, while the strip's own visibility is still set
    // below.
    if (IsInitialised() && m_pList != nullptr)
        m_pList->setVisible(bVisible);
    CBaseSGBLayer::setVisible(bVisible);
}
