/*
 * Opens a shop's tasks as a popup: Init has CTaskList::FillList build the rows in shop mode, the
 * header takes its name from the building kept there, and the pending result is failed once the
 * popup has closed.
 */
#include "classes/client/view/gui/building/CTaskListShop.h"

#include "classes/client/view/gui/building/CTaskList.h"
#include "classes/client/view/gui/widgets/CVList.h"
#include "classes/common/game/CBuilding.h"

CTaskListShop::~CTaskListShop()
{
    CTaskListShop::Release();
}

bool CTaskListShop::Init(const CSceneLayer::TInitInfo& info)
{
    const TTLInfo& listInfo = WidgetBinding::InfoAs<TTLInfo>(info);
    if (!TResultPopup::Init(info))
        return false;
    m_pBuilding = listInfo.building;
    CTaskList::FillList(m_pList, m_pBuilding, listInfo.plotId, true);
    return true;
}

void CTaskListShop::Release()
{
    // Tested before the base Release runs, so the list is released only for a popup that was
    // initialised and whose layout bound one.
    if (IsInitialised() && m_pList != nullptr)
        m_pList->Release();
    m_pBuilding = nullptr;
    TResultPopup::Release();
}

bool CTaskListShop::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode, {{"list", WidgetBinding::Slot(m_pList)}});
}

CSceneLayer::TLayerInfo CTaskListShop::GetLayerInfo()
{
    return SlidingScreenInfo();
}

void CTaskListShop::OnPopEnd()
{
    // FailsAtPopBegin returns false, so the result is left pending until this point.
    FailPending();
}

THeaderConfig CTaskListShop::GetHeaderConfig()
{
    THeaderConfig config;
    config.bringToFront = true;
    config.visible = true;
    config.mode = THeaderConfig::kModeReduced;
    config.cityName = m_pBuilding ? m_pBuilding->GetDisplayName() : std::string();
    config.boostFooterShown = true;
    config.boostFooterAnimated = true;
    config.eventBadgeVisible = false;
    return config;
}
