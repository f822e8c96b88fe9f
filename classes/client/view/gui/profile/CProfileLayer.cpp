/*
 * Runs the club-appearance page around a working copy of the crest and shirt, m_shield and
 * m_shirt. Init fills the copy from the player's profile, the editors change it through
 * OnShieldEdited and OnShirtEdited, and OnApply sends it off in a command. SetDirty keeps the
 * pending flag, the apply button and the header's home button in step. While edits are pending, a
 * tap on home leads to a question in OnHomeTapped instead of leaving. Name, trophies and item
 * count are not part of the copy and are refreshed whenever the player data changes.
 */
#include "classes/client/view/gui/profile/CProfileLayer.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/headers/CHeaderCompMain.h"
#include "classes/client/view/gui/kit/ScreenArguments.h"
#include "classes/client/view/gui/kit/ScreenCommands.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/kit/ScreenOpeners.h"
#include "classes/client/view/gui/profile/CChangeNamePopup.h"
#include "classes/client/view/gui/profile/CProfileKitLayer.h"
#include "classes/client/view/gui/profile/CProfileTrophy.h"
#include "classes/client/view/gui/profile/ProfileScreens.h"
#include "classes/client/view/gui/textinput/CSGBTextInput.h"
#include "classes/client/view/gui/widgets/CConfirmationPopup.h"
#include "classes/common/control/commands/GameCmdChangePlayerProfile.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CPlayerDataEvents.h"
#include "classes/common/data/CProfileItemDef.h"
#include "classes/common/data/CProfileMgr.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <string>

// Only the name is needed, for the call in OnApply. It is declared outside the unnamed namespace
// so that it means the global class and not a new local one.
class CListPopUp;

using WidgetBinding::Slot;

namespace
{
// OnEditShield may start kCrestStep and OnEditShirt kKitStep, both only after kTutorial has
// started.
constexpr int kTutorial = 56000;
constexpr int kCrestStep = 56130;
constexpr int kKitStep = 56136;

// The crest the editors work on always has its four layers, whatever the record held.
std::vector<TProfileItem> FourLayers(std::vector<TProfileItem> layers)
{
    // Missing layers are added at the end as default items, so those present keep their index: two
    // layers gain two more. A longer list is left as it is.
    while (layers.size() < static_cast<size_t>(TTeamProfile::kDefaultShieldLayers))
        layers.push_back(TProfileItem());
    return layers;
}
} // namespace

CProfileLayer::~CProfileLayer()
{
    CProfileLayer::Release();
}

bool CProfileLayer::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseSGBLayer::Init(info))
        return false;
    using ProfileScreens::Localize;
    WidgetBinding::SetText(m_pNameCaption, Localize("##IDS_PROFILE_NAME##"));
    WidgetBinding::SetText(m_pShieldCaption, Localize("##IDS_PROFILE_SHIELD##"));
    WidgetBinding::SetText(m_pShirtCaption, Localize("##IDS_PROFILE_CLOTHES##"));
    WidgetBinding::SetText(m_pTrophyCaption, Localize("##IDS_PROFILE_TROPHY##"));
    WidgetBinding::SetText(m_pTitle, Localize("##IDS_PROFILE_LOOK_HEADER##"));
    WidgetBinding::SetText(m_pPrice, std::string("1"));
    WidgetBinding::SetText(m_pApplyLabel, Localize("##IDS_BT_APPLY##"));
    CCustomButton::Setup(m_pNameBtn, "##IDS_BT_EDIT##", true, sgcontrol_selector(CProfileLayer::OnChangeName), this);
    CCustomButton::Setup(m_pShieldBtn, "", false, sgcontrol_selector(CProfileLayer::OnEditShield), this);
    CCustomButton::Setup(m_pShirtBtn, "", false, sgcontrol_selector(CProfileLayer::OnEditShirt), this);
    CCustomButton::Setup(m_pApply, "", false, sgcontrol_selector(CProfileLayer::OnApply), this);
    SetDirty(false);
    CGamePlayerData* pPlayer = ScreenKit::PlayerData();
    // Without player data a default profile is drawn, so the page opens all the same.
    const TTeamProfile profile = pPlayer != nullptr ? pPlayer->GetProfile() : TTeamProfile();
    // The setters are called directly, not through the OnEdited methods, because loading the
    // stored look must not count as an edit.
    SetShield(profile.shieldLayers);
    SetShirt(profile.shirt);
    for (int i = 0; i < 3; ++i)
    {
        CProfileTrophy::TPTInitInfo trophy;
        trophy.slotIndex = i;
        if (m_trophies[i] != nullptr)
            (void)m_trophies[i]->Init(trophy);
    }
    m_changedListener.Connect(CPlayerDataEvents::Get().OnChanged, this, &CProfileLayer::RefreshFromPlayer);
    // The listener only reports later changes, so the first filling is done by hand. A null player
    // is ignored there.
    RefreshFromPlayer(pPlayer);
    SetDirty(false);
    if (CHeaderCompMain* pHeader = ProfileScreens::Header())
        m_homeListener.Connect(pHeader->OnHomeTapped, this, &CProfileLayer::OnHomeTapped);
    return true;
}

void CProfileLayer::Release()
{
    // Listeners and running commands go first: their callbacks use this page and must not arrive
    // once it is being taken down.
    m_changedListener.Disconnect();
    m_homeListener.Disconnect();
    m_apply.Cancel();
    m_question.Cancel();
    // Edits dropped with the page no longer hold the header's home button back.
    if (m_bDirty)
        if (CHeaderCompMain* pHeader = ProfileScreens::Header())
            pHeader->SetHomePopsToCity(true);
    // With the flag cleared, a second Release leaves the header's home button alone.
    m_bDirty = false;
    RemovePattern();
    for (CProfileTrophy* pTrophy : m_trophies)
        if (pTrophy != nullptr)
            pTrophy->Release();
    CBaseSGBLayer::Release();
}

bool CProfileLayer::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"nombreEquipo", Slot(m_pName)},
                                {"nombreEquipo_lbl", Slot(m_pNameCaption)},
                                {"escudo", Slot(m_pShieldCaption)},
                                {"equipacion", Slot(m_pShirtCaption)},
                                {"trofeos", Slot(m_pTrophyCaption)},
                                {"titleequipacion", Slot(m_pTitle)},
                                {"price", Slot(m_pPrice)},
                                {"main_lbl", Slot(m_pApplyLabel)},
                                {"quantity", Slot(m_pQuantity)},
                                {"btn_cnombre", Slot(m_pNameBtn)},
                                {"escudoBtn", Slot(m_pShieldBtn)},
                                {"camisetaBtn", Slot(m_pShirtBtn)},
                                {"button", Slot(m_pApply)},
                                {"input", Slot(m_pInput)},
                                {"iconShield", Slot(m_pIconShield)},
                                {"iconEquipo", Slot(m_pIconTeam)},
                                {"camisetaBase", Slot(m_pShirtBase)},
                                {"camisetaMotivo", Slot(m_pShirtPattern)},
                                {"trophy1", Slot(m_trophies[0])},
                                {"trophy2", Slot(m_trophies[1])},
                                {"trophy3", Slot(m_trophies[2])}});
}

void CProfileLayer::OnShieldEdited(const std::vector<TProfileItem>& layers)
{
    // Changes the page's copy only; the player's profile stays as it is until OnApply. An edit
    // that puts the old crest back still counts as pending.
    SetShield(layers);
    SetDirty(true);
}

void CProfileLayer::OnShirtEdited(const TProfileItem& kit)
{
    SetShirt(kit);
    SetDirty(true);
}

// Change the pending state only through here while the page is up. Setting m_bDirty alone would
// leave the apply button and the header's home button in the former state.
void CProfileLayer::SetDirty(bool bDirty)
{
    m_bDirty = bDirty;
    if (m_pApply != nullptr)
        m_pApply->SetEnabled(bDirty);
    if (CHeaderCompMain* pHeader = ProfileScreens::Header())
        pHeader->SetHomePopsToCity(!bDirty);
}

void CProfileLayer::SetShield(const std::vector<TProfileItem>& layers)
{
    // The copy is stored before the widget check because OnApply sends it even when the layout has
    // no icon to draw it in.
    m_shield = FourLayers(layers);
    if (m_pIconShield == nullptr)
        return;
    // The crest is rebuilt from scratch each time. If no node can be made, the icon area stays
    // empty.
    m_pIconShield->removeAllChildrenWithCleanup(true);
    if (sg2d::SGNode* pCrest = CProfileMgr::CreateProfileNode(m_shield))
    {
        const sg2d::SGSize size = m_pIconShield->getContentSize();
        pCrest->setPosition(sg2d::SGPoint(size.width / 2, size.height / 2));
        m_pIconShield->addChild(pCrest);
    }
}

void CProfileLayer::SetShirt(const TProfileItem& kit)
{
    m_shirt = kit;
    ProfileScreens::Tint(m_pShirtBase, kit.baseColor);
    // The old pattern goes before the new one is looked up, so each early return below leaves a
    // plain shirt in the base colour and not the former pattern.
    RemovePattern();
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    // The "none" id is not looked up at all; it simply means a shirt without a pattern.
    const CProfileItemDef* pItem = pContent != nullptr && kit.itemId != TProfileItem::kNoItem
                                       ? pContent->GetDef<CProfileItemDef>(kit.itemId)
                                       : nullptr;
    if (pItem == nullptr || pItem->GetGraphicDetail().empty() || m_pShirtPattern == nullptr)
        return;
    // The sprite is remembered so that RemovePattern can take off exactly this one later.
    m_pPattern = ProfileScreens::MakeSprite(pItem->GetGraphicDetail());
    if (m_pPattern == nullptr)
        return;
    ProfileScreens::Tint(m_pPattern, kit.detailColor);
    ProfileScreens::PlaceOnShirt(m_pPattern, m_pShirtPattern, m_pShirtBase);
}

void CProfileLayer::RemovePattern()
{
    if (m_pPattern != nullptr)
        m_pPattern->removeFromParentAndCleanup(true);
    // Removal may drop the last reference to the sprite, so the pointer must not outlive it.
    m_pPattern = nullptr;
}

void CProfileLayer::RefreshFromPlayer(CGamePlayerData* pPlayer)
{
    // The event can carry any player's data, and only the one the screen kit reports is shown. The
    // crest and shirt are left out on purpose of this refresh: reloading them would overwrite
    // pending edits.
    if (pPlayer == nullptr || pPlayer != ScreenKit::PlayerData())
        return;
    WidgetBinding::SetText(m_pQuantity, ProfileScreens::Localize("##IDS_REQ_HAVE##") + ": " +
                                            std::to_string(pPlayer->GetItemCountById(kChangeItem)));
    WidgetBinding::SetText(m_pName, pPlayer->GetProfile().teamName);
    for (int i = 0; i < 3; ++i)
        if (m_trophies[i] != nullptr)
            m_trophies[i]->SetTrophy(ProfileScreens::TrophyAt(pPlayer->GetProfile(), i));
}

void CProfileLayer::OnChangeName(sg2d::SGObject*, unsigned int)
{
    (void)Screens::Open<CChangeNamePopup>({});
}

void CProfileLayer::OnEditShield(sg2d::SGObject*, unsigned int)
{
    OpenKitLayer(false);
    // Whichever editor is opened first gets its tutorial step. Once the kit step has started or is
    // done, opening the crest editor no longer starts the crest step, and OnEditShirt applies the
    // same test the other way round.
    if (ProfileScreens::IsTutorialStarted(kTutorial) && !ProfileScreens::IsTutorialDone(kKitStep) &&
        !ProfileScreens::IsTutorialStarted(kKitStep))
        ProfileScreens::StartTutorial(kCrestStep);
}

void CProfileLayer::OnEditShirt(sg2d::SGObject*, unsigned int)
{
    OpenKitLayer(true);
    if (ProfileScreens::IsTutorialStarted(kTutorial) && !ProfileScreens::IsTutorialDone(kCrestStep) &&
        !ProfileScreens::IsTutorialStarted(kCrestStep))
        ProfileScreens::StartTutorial(kKitStep);
}

void CProfileLayer::OpenKitLayer(bool bKit)
{
    CProfileKitLayer::SPKInitInfo info;
    // The editors get this page as their owner. The flag picks the tab shown first: false for the
    // crest, true for the kit.
    info.pProfileLayer = this;
    info.bOpenKitTab = bKit;
    (void)Screens::Open<CProfileKitLayer>(info);
}

void CProfileLayer::OnApply(sg2d::SGObject*, unsigned int)
{
    CGamePlayerData* pPlayer = ScreenKit::PlayerData();
    // A second tap while the command is running is dropped, so one change is not issued twice.
    if (pPlayer == nullptr || m_apply.IsRunning())
        return;
    // Applying takes at least one change item. Without one the shop list opens and the method
    // ends, with the edits still pending and the apply button still enabled.
    if (pPlayer->GetItemCountById(kChangeItem) < 1)
    {
        (void)ScreenOpeners::Ask<CListPopUp, TShopListArgs>(
            ProfileScreens::ChangeItemShopList(ProfileScreens::Localize("##IDS_PROFILE_SHIELD##")));
        return;
    }
    CGameCmdChangePlayerProfile::TInitInfo change;
    change.mode = CGameCommand::kModeLocal;
    // The change starts from the profile as it is now and replaces only crest and shirt. A team
    // name changed since the page opened is therefore kept.
    change.profile = pPlayer->GetProfile();
    change.profile.shieldLayers = m_shield;
    change.profile.shirt = m_shirt;
    change.profileItemId = kChangeItem;
    change.questValue = kLookChange;
    // A refused command leaves the edits pending, to be tried again.
    (void)m_apply.Follow(
        ScreenCommands::Issue<CGameCmdChangePlayerProfile>(change),
        [this](bool bDone, CKeloLatentResult*) { OnApplied(bDone); }, CScreenCommand::Quiet());
}

void CProfileLayer::OnApplied(bool bDone)
{
    // Only a change that was stored clears the edits; after a failure home still asks before dropping them.
    if (!bDone)
        return;
    SetDirty(false);
    const CGamePlayerData* pPlayer = ScreenKit::PlayerData();
    // The number logged is how many change items the player holds after the command, or 0 without
    // player data.
    g_pLogFunc("INFO", "profile: applied %d", pPlayer != nullptr ? pPlayer->GetItemCountById(kChangeItem) : 0);
}

void CProfileLayer::OnHomeTapped(CHeaderCompMain*)
{
    // With nothing pending there is nothing to ask, as SetDirty has already let the header go to
    // the city by itself. A question still open is not asked twice.
    if (!m_bDirty || m_question.IsRunning())
        return;
    CConfirmationPopup::TBPInitInfo question;
    question.title = ProfileScreens::Localize("##IDS_WARNING_CHANGES_HEADER##");
    question.text = ProfileScreens::Localize("##IDS_WARNING_CHANGES_BODY##");
    question.acceptText = "##IDS_BT_BACK##";
    question.cancelText = "##IDS_WARNING_CHANGES_BUTTON##";
    (void)m_question.Follow(
        CConfirmationPopup::Show(question),
        [this](bool bDone, CKeloLatentResult* pResult)
        {
            auto* pAnswer = dynamic_cast<CConfirmationPopup::TResult*>(pResult);
            // Only an explicit false, the cancel button that drops the changes, goes on.
            // Accepting, or a popup that ends without an answer, keeps the page and its edits.
            if (!bDone || pAnswer == nullptr || pAnswer->GetResult() == nullptr || *pAnswer->GetResult())
                return;
            // The edits must be cleared before GoHome, because this is what lifts the hold on the
            // header's home button.
            SetDirty(false);
            if (CHeaderCompMain* pHeader = ProfileScreens::Header())
                pHeader->GoHome();
        },
        CScreenCommand::Quiet());
}
