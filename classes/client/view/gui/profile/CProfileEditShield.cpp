/*
 * Edits a crest of four layers as a whole. InitEditor takes the crest from the owning
 * CProfileLayer, and each later change, random or from a layer's editor, comes in through
 * SetLayers, which stores it, redraws it and sets m_bChanged. HandUp gives the crest back to the
 * owner if that flag is set. It needs the owner and an initialised layer, so it has to run before
 * Release.
 */
#include "classes/client/view/gui/profile/CProfileEditShield.h"

#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/profile/CProfileLayer.h"
#include "classes/client/view/gui/profile/CProfileShieldItemButton.h"
#include "classes/client/view/gui/profile/ProfileScreens.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CProfileItemDef.h"
#include "classes/common/data/CProfileMgr.h"

#include <string>

using WidgetBinding::Slot;

std::vector<TProfileItem> CProfileEditShield::FourLayers(std::vector<TProfileItem> layers)
{
    // Missing layers become default-built items and extra ones are cut from the end: two layers in
    // give four out, six in also give four. The code that indexes m_layers by layer relies on this
    // size.
    layers.resize(kLayers);
    return layers;
}

CProfileEditShield::~CProfileEditShield()
{
    CProfileEditShield::Release();
}

bool CProfileEditShield::InitEditor(const TProfileInfo& info)
{
    if (!CBaseSGBLayer::Init(info))
        return false;
    const CGamePlayerData* pPlayer = ScreenKit::PlayerData();
    ProfileScreens::SetTexts(m_labels, {{"escudo_lbl", "##IDS_PERS_SIGIL_ACTUAL##"},
                                        {"title_lbl", "##IDS_PERS_SIGIL_SELECTION##"},
                                        {"SGLabelBase", "##IDS_PERS_SIGIL_LAYER_0##"},
                                        {"SGLabelComponente1", "##IDS_PERS_SIGIL_LAYER_1##"},
                                        {"SGLabelComponente2", "##IDS_PERS_SIGIL_LAYER_2##"},
                                        {"SGLabelComponente3", "##IDS_PERS_SIGIL_LAYER_3##"}});
    // The club name is the player's own text: shown as it stands.
    WidgetBinding::SetText(GetLabel("equipo_lbl"), pPlayer != nullptr ? pPlayer->GetProfile().teamName : std::string());
    CCustomButton::Setup(m_pRandomBtn, "##IDS_PERS_RANDOM_BT##", true, sgcontrol_selector(CProfileEditShield::OnRandom),
                         this);
    // Each button learns its layer number and gets a pointer back to this editor. A button the
    // layout did not bind is skipped.
    for (int i = 0; i < kLayers; ++i)
        if (m_buttons[i] != nullptr)
        {
            CProfileShieldItemButton::TProfileInitInfo button;
            button.nLayer = i;
            button.pEditor = this;
            (void)m_buttons[i]->InitProfile(button);
        }
    m_pOwner = info.pProfileLayer;
    // Without an owner the editor starts from four default-built layers.
    SetLayers(m_pOwner != nullptr ? m_pOwner->GetEditedShield() : std::vector<TProfileItem>());
    // SetLayers has just set the flag. It is cleared here because loading the crest is no edit;
    // otherwise leaving the screen untouched would hand the crest up.
    m_bChanged = false;
    return true;
}

bool CProfileEditShield::Init(const CSceneLayer::TInitInfo& info)
{
    const auto* pInfo = dynamic_cast<const TProfileInfo*>(&info);
    // An init info of another type is replaced by a default one, which has no owner, so HandUp
    // then has nobody to give the crest to.
    return InitEditor(pInfo != nullptr ? *pInfo : TProfileInfo());
}

void CProfileEditShield::onExit()
{
    CBaseSGBLayer::onExit();
    HandUp();
}

void CProfileEditShield::HandUp()
{
    // The flag stays set afterwards, so a further call passes the current crest again.
    if (m_bChanged && m_pOwner != nullptr && IsInitialised())
        m_pOwner->OnShieldEdited(m_layers);
}

void CProfileEditShield::Release()
{
    if (!IsInitialised())
        return;
    // With the owner gone, a HandUp after this point does nothing.
    m_pOwner = nullptr;
    m_pShieldNode = nullptr;
    for (CProfileShieldItemButton* pButton : m_buttons)
        if (pButton != nullptr)
            pButton->Release();
    CBaseSGBLayer::Release();
}

CSceneLayer::TLayerInfo CProfileEditShield::GetLayerInfo()
{
    return SlidingScreenInfo();
}

THeaderConfig CProfileEditShield::GetHeaderConfig()
{
    return ProfileScreens::HeaderConfig(ProfileScreens::Localize("##IDS_PERS_SIGIL_NAME##"));
}

bool CProfileEditShield::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    if (WidgetBinding::Bind(pName, pNode, {{"iconShield", Slot(m_pIconShield)}, {"btn_random", Slot(m_pRandomBtn)}}))
        return true;
    if (ProfileScreens::BindLabel(m_labels,
                                  {"equipo_lbl", "escudo_lbl", "title_lbl", "SGLabelBase", "SGLabelComponente1",
                                   "SGLabelComponente2", "SGLabelComponente3"},
                                  pName, pNode))
        return true;
    // The layout counts from one and the array from zero: "element1" fills m_buttons[0] and
    // "element4" fills m_buttons[3]. A node of another type leaves a null entry, which is why the
    // loops over the buttons check for null.
    for (int i = 0; i < kLayers; ++i)
        if (WidgetBinding::Is(pName, ("element" + std::to_string(i + 1)).c_str()))
        {
            m_buttons[i] = dynamic_cast<CProfileShieldItemButton*>(pNode);
            return true;
        }
    return false;
}

void CProfileEditShield::SetLayers(const std::vector<TProfileItem>& layers)
{
    m_layers = FourLayers(layers);
    m_bChanged = true;
    if (m_pIconShield != nullptr)
    {
        // Takes the old crest out before the new one goes in, so that crests do not pile up.
        // m_pShieldNode is replaced at once, because it pointed to the removed node.
        m_pIconShield->removeAllChildrenWithCleanup(true);
        m_pShieldNode = CProfileMgr::CreateProfileNode(m_layers);
        if (m_pShieldNode != nullptr)
        {
            const sg2d::SGSize size = m_pIconShield->getContentSize();
            // Half the holder's size is its centre: a holder of 200 by 100 puts the crest at 100,
            // 50.
            m_pShieldNode->setPosition(sg2d::SGPoint(size.width / 2, size.height / 2));
            m_pIconShield->addChild(m_pShieldNode);
        }
    }
    // Index of a layer whose item reports IsTm, or -1 for none. If there are several, the last one
    // counts.
    int nAlone = -1;
    for (int i = 0; i < kLayers; ++i)
    {
        const TProfileItem& layer = m_layers[static_cast<size_t>(i)];
        const CProfileItemDef* pItem =
            layer.itemId != TProfileItem::kNoItem ? CProfileMgr::FindItemDef(layer.itemId) : nullptr;
        if (pItem != nullptr && pItem->IsTm())
            nAlone = i;
        if (m_buttons[i] != nullptr)
            m_buttons[i]->SetIcon(CProfileMgr::CreateLayerNode(layer), i);
    }
    // A second loop is needed because nAlone is known only once all layers have been looked at.
    // With nAlone 0 only the first button stays enabled; with -1 all of them are.
    for (int j = 0; j < kLayers; ++j)
        if (m_buttons[j] != nullptr)
            m_buttons[j]->SetButtonEnabled(nAlone < 0 || j == nAlone);
}

void CProfileEditShield::OnRandom(sg2d::SGObject*, unsigned int)
{
    // Works on a copy that SetLayers then stores. Without a profile manager the copy is unchanged,
    // yet the crest still counts as changed.
    std::vector<TProfileItem> layers = m_layers;
    if (const CProfileMgr* pProfiles = CProfileMgr::Get())
        pProfiles->GenerateRandomShield(layers);
    SetLayers(layers);
}

CProfileShieldItemButton* CProfileEditShield::GetLayerButton(int nLayer) const
{
    // A layer number outside 0 to 3 gives null instead of reading past the array.
    return nLayer >= 0 && nLayer < kLayers ? m_buttons[static_cast<size_t>(nLayer)] : nullptr;
}

CShadowLabel* CProfileEditShield::GetLabel(const std::string& strName) const
{
    return ProfileScreens::FindLabel(m_labels, strName);
}
