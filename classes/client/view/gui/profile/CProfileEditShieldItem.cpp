/*
 * Edits one layer of a crest on a private copy of all its layers, so that the preview can show the
 * whole crest. InitElement notes the layer and the owner, LoadLayer copies the crest and sets up
 * the colour pickers, and ShowTab fills the item list. Choosing an item goes through
 * OnItemSelected to SetItem, and choosing a colour arrives in OnColorChanged; both set m_bChanged
 * and redraw the preview. HandUp then gives the copy to the owning CProfileEditShield, which sees
 * nothing of the edits before that.
 */
#include "classes/client/view/gui/profile/CProfileEditShieldItem.h"

#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/headers/CHeaderCompBack.h"
#include "classes/client/view/gui/profile/CProfileColorPicker.h"
#include "classes/client/view/gui/profile/CProfileEditShield.h"
#include "classes/client/view/gui/profile/CProfileItemSlot.h"
#include "classes/client/view/gui/profile/CProfileTabsComponent.h"
#include "classes/client/view/gui/profile/ProfileScreens.h"
#include "classes/client/view/gui/widgets/CGenericScrollList.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/data/CProfileItemDef.h"

using WidgetBinding::Slot;

namespace
{
const SColorRGB kWhite{255, 255, 255};
const sg2d::sgColor3B kEnabledLabel{255, 255, 255};
const sg2d::sgColor3B kDisabledLabel{95, 95, 95};
// Per tab: the subcategory it lists (-1 every crest item).
constexpr int kTabSubcategories[] = {0, 2, 1, -1};
} // namespace

// Tabs and subcategories are numbered differently: subcategory 1 starts on tab 2 and subcategory 2
// on tab 1, matching kTabSubcategories read the other way round. No item, or an unlisted
// subcategory, starts on the extra tab.
int CProfileEditShieldItem::StartTab(const CProfileItemDef* pItem)
{
    if (pItem == nullptr)
        return kTabExtra;
    switch (pItem->GetSubcategory())
    {
    case kBaseSubcategory:
        return kTabBase;
    case kBlazonSubcategory:
        return kTabBlazon;
    case kOrnamentSubcategory:
        return kTabOrnament;
    default:
        return kTabExtra;
    }
}

const char* CProfileEditShieldItem::LayerCaption(int nTab)
{
    static const char* const kCaptions[] = {"##IDS_PERS_SIGIL_LAYER_0##", "##IDS_PERS_SIGIL_LAYER_1##",
                                            "##IDS_PERS_SIGIL_LAYER_2##", "##IDS_PERS_SIGIL_LAYER_3##"};
    // The range check keeps the index inside the four captions; any other tab gets the extra tab's
    // caption.
    return nTab >= kTabBase && nTab <= kTabExtra ? kCaptions[nTab] : kCaptions[kTabExtra];
}

CProfileEditShieldItem::~CProfileEditShieldItem()
{
    CProfileEditShieldItem::Release();
}

bool CProfileEditShieldItem::Init(const CSceneLayer::TInitInfo& info)
{
    const auto* pInfo = dynamic_cast<const TProfileInfo*>(&info);
    return InitElement(pInfo != nullptr ? *pInfo : TProfileInfo());
}

void CProfileEditShieldItem::onExit()
{
    CProfileEditableElement::onExit();
    // Catches an edit that OnPopBegin has not handed up yet. If it has, m_bChanged is already
    // false and this call does nothing.
    HandUp();
}

void CProfileEditShieldItem::OnPopBegin()
{
    CProfileEditableElement::OnPopBegin();
    HandUp();
}

void CProfileEditShieldItem::HandUp()
{
    if (!m_bChanged || m_pOwner == nullptr || !IsInitialised())
        return;
    // Cleared before the hand-over, so that onExit and OnPopBegin together pass one edit on only
    // once. A later edit sets the flag again.
    m_bChanged = false;
    m_pOwner->SetLayers(m_layers);
}

void CProfileEditShieldItem::Release()
{
    if (!IsInitialised())
        return;
    // Once the owner is dropped, HandUp has no effect, so edits have to be handed up before
    // Release.
    m_pOwner = nullptr;
    if (m_pTabs != nullptr)
        m_pTabs->Release();
    if (m_pHeaderBack != nullptr)
        m_pHeaderBack->Release();
    CProfileEditableElement::Release();
}

CSceneLayer::TLayerInfo CProfileEditShieldItem::GetLayerInfo()
{
    return SlidingScreenInfo();
}

void CProfileEditShieldItem::OnItemSelected(CProfileItemSlot* pSlot)
{
    if (pSlot == nullptr)
        return;
    // Choosing a slot counts as an edit even if it holds the item already in use. A slot without
    // an item definition is the empty choice: SetItem gets null and clears the layer.
    m_bChanged = true;
    m_nSelectedItemId = pSlot->GetItemId();
    SetItem(pSlot->GetItemDef());
}

bool CProfileEditShieldItem::InitElement(const CBaseSGBLayer::TSGBInitInfo& info)
{
    const auto* pInfo = dynamic_cast<const TProfileInfo*>(&info);
    if (!CProfileEditableElement::InitElement(info))
        return false;
    // A missing info or a layer outside 0 to 3 falls back to layer 0, so m_nLayer can index
    // m_layers without further checks.
    m_nLayer =
        pInfo != nullptr && pInfo->nLayer >= 0 && pInfo->nLayer < CProfileEditShield::kLayers ? pInfo->nLayer : 0;
    m_pOwner = pInfo != nullptr ? pInfo->pOwner : nullptr;
    // Needs m_nLayer and m_pOwner, both set just above, and fills the m_layers read below.
    LoadLayer();
    const TProfileItem& layer = m_layers[static_cast<size_t>(m_nLayer)];
    const CProfileItemDef* pItem =
        layer.itemId != TProfileItem::kNoItem ? CProfileMgr::FindItemDef(layer.itemId) : nullptr;
    const int nTab = StartTab(pItem);
    const std::string strCaption = ProfileScreens::Localize(LayerCaption(nTab));
    WidgetBinding::SetText(m_pLayerLabel,
                           IGameLocalization::Get().LocalizeParam("##IDS_PERS_SIGIL_LAYER_EDIT##", strCaption));
    if (m_pTabs != nullptr)
    {
        CProfileTabsComponent::TProfileInfo tabs;
        tabs.pOwner = this;
        tabs.nTab = nTab;
        (void)m_pTabs->InitProfile(tabs);
    }
    ShowTab(nTab);
    // Cleared after loading, so that only what the player does from here on is handed up.
    m_bChanged = false;
    if (m_pHeaderBack != nullptr)
    {
        CHeaderCompBack::THCBInitInfo header;
        header.popOnBack = true;
        (void)m_pHeaderBack->Init(header);
    }
    return true;
}

void CProfileEditShieldItem::LoadLayer()
{
    if (m_pCenter != nullptr)
        m_pCenter->setVisible(true);
    // A copy, always four layers long; without an owner all of them are default-built.
    m_layers =
        CProfileEditShield::FourLayers(m_pOwner != nullptr ? m_pOwner->GetLayers() : std::vector<TProfileItem>());
    const TProfileItem& layer = m_layers[static_cast<size_t>(m_nLayer)];
    m_nSelectedItemId = layer.itemId;
    SetLabelEnabled(m_pColor1Label, false);
    SetLabelEnabled(m_pColor2Label, false);
    // The colours are set quietly: loading is no edit.
    m_Picker1Listener.Disconnect();
    m_Picker2Listener.Disconnect();
    // Both pickers start disabled but already hold the layer's colours. That has to come before
    // SetItem, which reads the colours back from the pickers and enables those the item can use.
    for (auto [pPicker, color] : {std::pair{m_pPicker1, layer.baseColor}, std::pair{m_pPicker2, layer.detailColor}})
        if (pPicker != nullptr)
        {
            CProfileColorPicker::TProfileInfo picker;
            picker.color = color;
            picker.bDisabled = true;
            (void)pPicker->InitPicker(picker);
        }
    const CProfileItemDef* pItem =
        layer.itemId != TProfileItem::kNoItem ? CProfileMgr::FindItemDef(layer.itemId) : nullptr;
    // With no item only the preview is drawn. SetItem(nullptr) would replace the stored layer with
    // a default-built one and lose its colours.
    if (pItem != nullptr)
        SetItem(pItem);
    else
        RedrawPreview();
    // Connected only now that the layer is loaded, so that OnColorChanged hears later choices and
    // not the setup.
    if (m_pPicker1 != nullptr)
        m_Picker1Listener.Connect(m_pPicker1->ColorChangedEvent, this, &CProfileEditShieldItem::OnColorChanged);
    if (m_pPicker2 != nullptr)
        m_Picker2Listener.Connect(m_pPicker2->ColorChangedEvent, this, &CProfileEditShieldItem::OnColorChanged);
}

void CProfileEditShieldItem::ShowTab(int nTab)
{
    if (m_pList != nullptr)
        m_pList->RemoveAllSlots();
    const CProfileMgr* pProfiles = CProfileMgr::Get();
    if (pProfiles == nullptr)
        return;
    // Tab 1 lists subcategory 2 and tab 2 lists subcategory 1. Tab 3 and any number outside the
    // table give -1, which lists the whole crest category.
    const int nSubcategory = nTab >= 0 && nTab < 4 ? kTabSubcategories[nTab] : -1;
    FillList(nSubcategory < 0 ? pProfiles->GetCategoryItems(kCrestCategory)
                              : pProfiles->GetItems(kCrestCategory, nSubcategory),
             m_nLayer != 0);
}

void CProfileEditShieldItem::SetItem(const CProfileItemDef* pItem)
{
    TProfileItem element;
    // The edited layer is the target unless the item stands alone, in which case it changes to
    // layer 0 below.
    size_t uTarget = static_cast<size_t>(m_nLayer);
    if (pItem == nullptr)
    {
        for (CProfileColorPicker* pPicker : {m_pPicker1, m_pPicker2})
            if (pPicker != nullptr)
                pPicker->SetPickerEnabled(false);
        SetLabelEnabled(m_pColor1Label, false);
        SetLabelEnabled(m_pColor2Label, false);
    }
    else
    {
        element.itemId = pItem->GetID();
        // The new item takes over the colours the pickers show, so changing the item keeps the
        // player's colours. A picker that is not bound counts as white.
        element.baseColor = m_pPicker1 != nullptr ? m_pPicker1->GetColor() : kWhite;
        element.detailColor = m_pPicker2 != nullptr ? m_pPicker2->GetColor() : kWhite;
        const bool bAlone = pItem->IsTm();
        const bool bDetail = !pItem->GetGraphicDetail().empty();
        SetLabelEnabled(m_pColor1Label, !bAlone);
        if (bAlone)
        {
            // A complete crest stands alone in the base layer, in its own colours.
            element.baseColor = element.detailColor = kWhite;
            // Only the item ids are cleared here; the other layers keep their colours. When layer
            // 2 is being edited, all four layers lose their item and the new one then goes into
            // layer 0, leaving layer 2 empty.
            for (TProfileItem& layer : m_layers)
                layer.itemId = TProfileItem::kNoItem;
            uTarget = 0;
        }
        if (m_pPicker1 != nullptr)
            m_pPicker1->SetPickerEnabled(!bAlone);
        // The second colour can be chosen only if the item has a detail graphic to paint with it.
        if (m_pPicker2 != nullptr)
            m_pPicker2->SetPickerEnabled(!bAlone && bDetail);
        SetLabelEnabled(m_pColor2Label, bDetail);
    }
    // Written last, because the loop above would otherwise wipe the id of the item just placed.
    m_layers[uTarget] = element;
    RedrawPreview();
}

void CProfileEditShieldItem::RedrawPreview()
{
    if (m_pPreview == nullptr)
        return;
    // The old crest goes first, even if no new one can be made; the preview is then left empty.
    m_pPreview->removeAllChildrenWithCleanup(true);
    if (sg2d::SGNode* pCrest = CProfileMgr::CreateProfileNode(m_layers))
    {
        const sg2d::SGSize size = m_pPreview->getContentSize();
        pCrest->setPosition(sg2d::SGPoint(size.width / 2, size.height / 2));
        m_pPreview->addChild(pCrest);
    }
}

void CProfileEditShieldItem::OnColorChanged(CProfileColorPicker* pPicker)
{
    if (pPicker == nullptr)
        return;
    m_bChanged = true;
    // Colours go to the edited layer. SetItem disables both pickers for an item that stands alone,
    // so its white colours are not changed by a tap on them.
    TProfileItem& layer = m_layers[static_cast<size_t>(m_nLayer)];
    // Only two pickers are connected to this method, so one that is not the first must be the
    // detail colour's.
    if (pPicker == m_pPicker1)
        layer.baseColor = pPicker->GetColor();
    else
        layer.detailColor = pPicker->GetColor();
    RedrawPreview();
}

THeaderConfig CProfileEditShieldItem::GetHeaderConfig()
{
    return ProfileScreens::HeaderConfig(ProfileScreens::Localize("##IDS_PERS_SIGIL_NAME##"));
}

bool CProfileEditShieldItem::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    // Taken care of before BindElementMember is asked, so that call never sees this name.
    if (WidgetBinding::Is(pName, "listShield"))
        return WidgetBinding::Bind(pName, pNode, {{"listShield", Slot(m_pList)}});
    if (BindElementMember(pName, pNode) || WidgetBinding::Bind(pName, pNode,
                                                               {{"menuShield", Slot(m_pTabs)},
                                                                {"containerShield", Slot(m_pPreview)},
                                                                {"SGLabelShield", Slot(m_pLayerLabel)},
                                                                {"centerShield", Slot(m_pCenter)},
                                                                {"headerBack", Slot(m_pHeaderBack)}}))
        return true;
    return false;
}

void CProfileEditShieldItem::SetLabelEnabled(CShadowLabel* pLabel, bool bEnabled)
{
    // Only the text colour changes: a disabled label turns grey but stays visible.
    if (pLabel != nullptr)
        pLabel->setColor(bEnabled ? kEnabledLabel : kDisabledLabel);
}
