/*
 * Shows a modifier's power-ups in a popup, opened from code through Show or from a script through
 * OpenFromScript, which checks its argument and then calls Show. Init keeps the modifier, fills
 * the list with one row per sold power-up and turns ticking on, and each Tick then updates the
 * time left. Closing removes the layer from the current scene; Release stops the ticking and drops
 * the modifier.
 */
#include "classes/client/view/gui/building/CPowerupsPopup.h"

#include "classes/client/view/gui/building/BuildingScreens.h"
#include "classes/client/view/gui/components/CTimerComponent.h"
#include "classes/client/view/gui/framework/CGameScene.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/framework/Screens.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/CPopupItemSlot.h"
#include "classes/client/view/gui/scenes/CCityScene.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/client/view/gui/widgets/CVList.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CModifierDef.h"
#include "classes/common/data/CPowerupDef.h"
#include "classes/common/data/CShopPackDef.h"
#include "extensions/GUI/SGControlButton.h"
#include "sg2d/label_nodes/SGLabelTTF.h"

#include <charconv>
#include <memory>

using namespace sg2d;

CPowerupsPopup* CPowerupsPopup::Show(const CModifierDef* pModifier)
{
    TPPInitInfo info;
    info.modifier = pModifier;
    return Screens::Open<CPowerupsPopup>(info);
}

// Reports failures as text and success as an empty string. Any argument count other than one ends
// in the same usage message as an empty id.
std::string CPowerupsPopup::OpenFromScript(const std::vector<std::string>& args)
{
    int32_t nId = -1;
    const std::string strId = args.size() == 1 ? args[0] : std::string();
    const auto [pEnd, error] = std::from_chars(strId.data(), strId.data() + strId.size(), nId);
    // The end pointer must reach the end of the text, so the whole argument has to be a number:
    // "12" passes, while "12a" parses as 12 but stops early and is refused. An id too large for 32
    // bits fails through the error code.
    if (strId.empty() || error != std::errc() || pEnd != strId.data() + strId.size())
        return "CPowerupsPopup takes one modifier id";
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    const CModifierDef* pModifier = pContent != nullptr ? pContent->GetModifierDef(nId) : nullptr;
    if (pModifier == nullptr)
        return "no modifier " + strId;
    return Show(pModifier) != nullptr ? std::string() : "the power-ups popup cannot be opened now";
}

CPowerupsPopup::~CPowerupsPopup()
{
    CPowerupsPopup::Release();
}

// Fills the popup after the base Init has succeeded. Widgets absent from the layout are skipped
// one by one, so the rest still works.
bool CPowerupsPopup::Init(const CSceneLayer::TInitInfo& info)
{
    const TPPInitInfo& popupInfo = WidgetBinding::InfoAs<TPPInitInfo>(info);
    if (!CBaseSGBLayer::Init(info) || !IsInitialised())
        return IsInitialised();
    setTouchPriority(3);
    if (m_pList != nullptr)
    {
        CVList::TGLInitInfo list;
        list.touchMode = CScrollList::kTouchScroll;
        (void)m_pList->Init(list);
    }
    (void)SetupButton(m_pCancel, BuildingScreens::Localize("##IDS_BT_CLOSE##").c_str(), nullptr);
    // Has to precede UpdateTimer and the row loop, which both read it.
    m_pModifier = popupInfo.modifier;
    if (m_pTimer != nullptr)
        (void)m_pTimer->Init(CTimerComponent::STCInitInfo());
    UpdateTimer();
    // Each row info has its own allocation, so the raw pointers collected below stay valid when
    // this vector grows. The infos die when Init returns, so nothing may keep those pointers
    // longer.
    std::vector<std::unique_ptr<CPopupItemSlot::TSlotInitInfo>> rows;
    for (const auto& [pPowerup, pPack] : BuildingScreens::SoldPowerups(m_pModifier, true))
    {
        auto row = std::make_unique<CPopupItemSlot::TSlotInitInfo>();
        row->order = pPack->GetOrder();
        row->item = const_cast<CPowerupDef*>(pPowerup);
        row->price = static_cast<int>(pPack->GetPrice());
        rows.push_back(std::move(row));
    }
    std::vector<const CBaseSGBSlot::TSlotInitInfoBase*> infos;
    for (const auto& row : rows)
        infos.push_back(row.get());
    if (m_pList != nullptr)
        m_pList->AddSlots(infos, false);
    m_ticking.Set(true);
    if (m_pTitle != nullptr)
        m_pTitle->setString(m_pModifier ? BuildingScreens::Localize(m_pModifier->GetName()).c_str() : "");
    return IsInitialised();
}

// Releases the list first, while the popup still counts as initialised. Ticking and the modifier
// are reset outside that test, so this also happens after a failed Init.
void CPowerupsPopup::Release()
{
    if (IsInitialised() && m_pList != nullptr)
        m_pList->Release();
    CBaseSGBLayer::Release();
    m_ticking.Set(false);
    m_pModifier = nullptr;
}

bool CPowerupsPopup::onAssignSGBMemberVariable(SGObject*, SGString* pName, SGNode* pNode)
{
    using WidgetBinding::Slot;
    return WidgetBinding::Bind(pName, pNode,
                               {{"title", Slot(m_pTitle)},
                                {"list", Slot(m_pList)},
                                {"timerComp", Slot(m_pTimer)},
                                {"cancelButton", Slot(m_pCancel)}});
}

extension::SEL_SGControlHandler CPowerupsPopup::onResolveSGBSGControlSelector(SGObject* pTarget, SGString* pName)
{
    // The layout may attach "onClose" to a control button or to a menu item. This resolver serves
    // the first and the next one the second; both end in OnClose.
    if (WidgetBinding::Is(pName, "onClose"))
        return sgcontrol_selector(CPowerupsPopup::OnClose);
    return CBaseSGBLayer::onResolveSGBSGControlSelector(pTarget, pName);
}

SEL_MenuHandler CPowerupsPopup::onResolveSGBSGMenuItemSelector(SGObject* pTarget, SGString* pName)
{
    if (WidgetBinding::Is(pName, "onClose"))
        return SG_MENU_SELECTOR(CPowerupsPopup::OnCloseMenu);
    return CBaseSGBLayer::onResolveSGBSGMenuItemSelector(pTarget, pName);
}

CSceneLayer::TLayerInfo CPowerupsPopup::GetLayerInfo()
{
    return WidgetBinding::PopupLayerInfo(kKindPopup);
}

// Asks for the remaining time anew on each call instead of counting down, so it follows changes
// made elsewhere.
void CPowerupsPopup::UpdateTimer()
{
    if (m_pTimer != nullptr)
        m_pTimer->SetTime(BuildingScreens::ModifierTimeLeft(m_pModifier));
}

// Acts on this popup whatever the sender is, and does nothing when there is no current game scene.
void CPowerupsPopup::OnClose(SGObject*, unsigned int)
{
    if (CGameScene* pScene = CGameViewDirector::CurrentGameScene())
        (void)pScene->RemoveLayer(this);
}
