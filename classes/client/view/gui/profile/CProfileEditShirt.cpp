/*
 * Edits one kit from a selected item id and two picker colours, and previews it on the shirt
 * sprite. InitElement loads the starting kit from the profile layer. ApplyShirt, used for that kit
 * and for random ones, stores the id, sets the pickers and calls Refresh, which rebuilds the
 * pattern sprite; a picked item goes straight to Refresh, while a colour change only re-tints.
 * User edits set m_bChanged, and HandUp reads the kit back through GetKit when that flag is set.
 */
#include "classes/client/view/gui/profile/CProfileEditShirt.h"

#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/profile/CProfileColorPicker.h"
#include "classes/client/view/gui/profile/CProfileItemSlot.h"
#include "classes/client/view/gui/profile/CProfileLayer.h"
#include "classes/client/view/gui/profile/ProfileScreens.h"
#include "classes/common/data/CProfileItemDef.h"
#include "sg2d/sprite_nodes/SGSprite.h"

using WidgetBinding::Slot;

namespace
{
// Serves both as the locked colour of a kit with its own colours and as the frame colour in
// GetKit.
const SColorRGB kWhite{255, 255, 255};
}

CProfileEditShirt::~CProfileEditShirt()
{
    CProfileEditShirt::Release();
}

bool CProfileEditShirt::Init(const CSceneLayer::TInitInfo& info)
{
    // A record of another type is replaced by a default TProfileInfo, so InitElement finds a null
    // profile layer and starts from a default TProfileItem.
    const auto* pInfo = dynamic_cast<const TProfileInfo*>(&info);
    return InitElement(pInfo != nullptr ? *pInfo : TProfileInfo());
}

void CProfileEditShirt::onExit()
{
    CProfileEditableElement::onExit();
    HandUp();
}

void CProfileEditShirt::HandUp()
{
    // An unchanged kit is not passed on. Release clears m_pProfileLayer, so a call after it does
    // nothing.
    if (m_bChanged && m_pProfileLayer != nullptr && IsInitialised())
        m_pProfileLayer->OnShirtEdited(GetKit());
}

void CProfileEditShirt::Release()
{
    if (!IsInitialised())
        return;
    // The pattern goes first, while the node it was placed on still belongs to an initialised
    // page; the base then tears down the rest.
    RemovePattern();
    m_pProfileLayer = nullptr;
    CProfileEditableElement::Release();
}

CSceneLayer::TLayerInfo CProfileEditShirt::GetLayerInfo()
{
    return SlidingScreenInfo();
}

void CProfileEditShirt::OnItemSelected(CProfileItemSlot* pSlot)
{
    if (pSlot == nullptr)
        return;
    // The colours are left alone here, so a new pattern takes over the current detail colour
    // unless Refresh locks it to white.
    m_bChanged = true;
    m_nSelectedItemId = pSlot->GetItemId();
    Refresh();
}

bool CProfileEditShirt::InitElement(const CBaseSGBLayer::TSGBInitInfo& info)
{
    const auto* pInfo = dynamic_cast<const TProfileInfo*>(&info);
    if (!CProfileEditableElement::InitElement(info))
        return false;
    CCustomButton::Setup(m_pRandomBtn, "##IDS_PERS_RANDOM_BT##", true, sgcontrol_selector(CProfileEditShirt::OnRandom),
                         this);
    WidgetBinding::SetText(m_pKitLabel, ProfileScreens::Localize("##IDS_PERS_SHIRT_SELECTION##"));
    m_pProfileLayer = pInfo != nullptr ? pInfo->pProfileLayer : nullptr;
    // Must be null before ApplyShirt, because Refresh begins by removing whatever pattern this
    // points to.
    m_pPattern = nullptr;
    // Comes before FillList, since each row copies m_nSelectedItemId when it is added.
    ApplyShirt(m_pProfileLayer != nullptr ? m_pProfileLayer->GetEditedShirt() : TProfileItem());
    const CProfileMgr* pProfiles = CProfileMgr::Get();
    FillList(pProfiles != nullptr ? pProfiles->GetItems(kKitCategory, kKitSubcategory) : CProfileMgr::TItemList(),
             false);
    // Cleared last: the pickers' listeners are already connected, so a colour event during the
    // set-up would otherwise count as an edit.
    m_bChanged = false;
    return true;
}

void CProfileEditShirt::OnColorChanged(CProfileColorPicker* pPicker)
{
    m_bChanged = true;
    if (pPicker == m_pPicker1)
        ProfileScreens::Tint(m_pShirtBase, pPicker->GetColor());
    else if (pPicker != nullptr && m_pPattern != nullptr)
        ProfileScreens::Tint(m_pPattern, pPicker->GetColor());
}

THeaderConfig CProfileEditShirt::GetHeaderConfig()
{
    return ProfileScreens::HeaderConfig(ProfileScreens::Localize("##IDS_PERS_SHIRT_NAME##"));
}

bool CProfileEditShirt::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    // The base's names are tried first, and the kit's own names only when those do not match.
    if (BindElementMember(pName, pNode) || WidgetBinding::Bind(pName, pNode,
                                                               {{"btn_random", Slot(m_pRandomBtn)},
                                                                {"SGLabelEquip", Slot(m_pKitLabel)},
                                                                {"camisetaBase", Slot(m_pShirtBase)},
                                                                {"iconEquipo", Slot(m_pTeamIcon)},
                                                                {"camisetaMotivo", Slot(m_pPatternNode)},
                                                                {"centerEquip", Slot(m_pCenterNode)}}))
        return true;
    return false;
}

void CProfileEditShirt::ApplyShirt(const TProfileItem& kit)
{
    m_nSelectedItemId = kit.itemId;
    if (m_pPicker1 != nullptr)
        m_pPicker1->SetColor(CProfileColorPicker::Pack(kit.baseColor));
    if (m_pPicker2 != nullptr)
        m_pPicker2->SetColor(CProfileColorPicker::Pack(kit.detailColor));
    Refresh();
}

void CProfileEditShirt::Refresh()
{
    // Starting state for a shirt without a pattern: the base colour can be chosen, the detail
    // colour cannot. The steps below change this according to the item.
    if (m_pPicker1 != nullptr)
        m_pPicker1->SetPickerEnabled(true);
    if (m_pPicker2 != nullptr)
        m_pPicker2->SetPickerEnabled(false);
    RemovePattern();
    const CProfileItemDef* pItem =
        m_nSelectedItemId != TProfileItem::kNoItem ? CProfileMgr::FindItemDef(m_nSelectedItemId) : nullptr;
    // An id without a definition, or an item without a graphic, leaves the shirt plain.
    if (pItem != nullptr && !pItem->GetGraphicDetail().empty() && m_pPatternNode != nullptr)
    {
        m_pPattern = ProfileScreens::MakeSprite(pItem->GetGraphicDetail());
        ProfileScreens::PlaceOnShirt(m_pPattern, m_pPatternNode, m_pShirtBase);
        if (m_pPicker2 != nullptr)
            m_pPicker2->SetPickerEnabled(!pItem->IsTm());
    }
    // A kit that keeps its own colours is drawn white, both colours locked.
    if (pItem != nullptr && pItem->IsTm())
        for (CProfileColorPicker* pPicker : {m_pPicker1, m_pPicker2})
            if (pPicker != nullptr)
            {
                pPicker->SetColor(CProfileColorPicker::Pack(kWhite));
                pPicker->SetPickerEnabled(false);
            }
    // Tinting comes last so that it uses the white set above for a kit with locked colours.
    if (m_pPattern != nullptr && m_pPicker2 != nullptr)
        ProfileScreens::Tint(m_pPattern, m_pPicker2->GetColor());
    if (m_pPicker1 != nullptr)
        ProfileScreens::Tint(m_pShirtBase, m_pPicker1->GetColor());
}

void CProfileEditShirt::RemovePattern()
{
    if (m_pPattern != nullptr)
        m_pPattern->removeFromParentAndCleanup(true);
    m_pPattern = nullptr;
}

void CProfileEditShirt::OnRandom(sg2d::SGObject*, unsigned int)
{
    TProfileItem kit;
    // Without a profile manager the kit stays a default TProfileItem, and that is what gets
    // applied.
    if (const CProfileMgr* pProfiles = CProfileMgr::Get())
        pProfiles->GenerateRandomShirt(kit);
    ApplyShirt(kit);
    m_bChanged = true;
}

TProfileItem CProfileEditShirt::GetKit() const
{
    // A missing picker leaves that colour at its TProfileItem default.
    TProfileItem kit;
    kit.itemId = m_nSelectedItemId;
    if (m_pPicker1 != nullptr)
        kit.baseColor = m_pPicker1->GetColor();
    if (m_pPicker2 != nullptr)
        kit.detailColor = m_pPicker2->GetColor();
    kit.frameColor = kWhite;
    return kit;
}
