/*
 * Runs one modifier's row in the power-up list, from layout binding to opening and closing. Init
 * takes the modifier from the init info, writes the texts and icon, clears unseen counts, and
 * lastly connects the listener for lost resources. After that, Tick refreshes the time left, the
 * unseen badge and the active effect, while the held total is recounted on a resource loss or when
 * child rows are built. Expand fills the container just when it is empty, and Collapse reverses
 * the background swap and the turn of the plus.
 */
#include "classes/client/view/gui/building/CPowerupDisplaySlot.h"

#include "classes/client/view/gui/building/BuildingScreens.h"
#include "classes/client/view/gui/building/CPowerupSelectionSlot.h"
#include "classes/client/view/gui/components/CCounterNotifier.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/components/CTimerComponent.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/widgets/CExpandableSlotContainer.h"
#include "classes/common/IGameGraphics.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CModifierDef.h"
#include "classes/common/data/CPowerupDef.h"
#include "classes/common/data/CShopPackDef.h"
#include "classes/common/game/CGamePlayer.h"
#include "extensions/GUI/SGScale9Sprite.h"
#include "sg2d/actions/SGRotateBy.h"
#include "sg2d/sprite_nodes/SGSprite.h"

using namespace sg2d;

namespace
{
// Tags of the two sprites behind the icon. They must differ from each other and from kIconTag
// (-100), because parts are looked up and removed by tag.
constexpr int kBaseTag = -101;
constexpr int kFrameTag = -102;
// Degrees the plus turns on opening. Closing turns it back by the same amount, so its angle goes
// 0, 45, 0.
constexpr float kPlusTurn = 45.0f;
constexpr float kPlusTime = 0.5f;

// Adds one sprite under the icon node unless a child with that tag is there already, so repeated
// calls do not stack copies. A missing node or sprite leaves the icon as it was.
void AddIconPart(SGNode* pIcon, const char* szFrame, int nTag, bool bTinted)
{
    if (pIcon == nullptr || pIcon->getChildByTag(nTag) != nullptr)
        return;
    SGNode* pSprite = IGameGraphics::Get().CreateSprite(szFrame);
    if (pSprite == nullptr)
        return;
    // 96 of 255 in each channel darkens the base to a grey shade; the frame keeps its own colours.
    if (bTinted)
        IGameGraphics::Get().SetColor(pSprite, SColorRGB{96, 96, 96});
    pIcon->addChild(pSprite, 0, nTag);
}
} // namespace

// The qualified call names this class's Release, which is also the one that runs here: a virtual
// call in a destructor does not reach a derived class.
CPowerupDisplaySlot::~CPowerupDisplaySlot()
{
    CPowerupDisplaySlot::Release();
}

// Adds the base and frame at z-order 0, so the modifier's icon, added by Init at z-order 1, is
// drawn above them.
void CPowerupDisplaySlot::SetSGBName(const char* szName)
{
    CExpandableSlot::SetSGBName(szName);
    AddIconPart(m_pIcon, "grpEsp_iconbasepowerup@2x.png", kBaseTag, true);
    AddIconPart(m_pIcon, "grpEsp_iconframepowerup@2x.png", kFrameTag, false);
}

// Needs the layout members bound, as the texts, timer and notifier are filled here. If the base
// Init fails, nothing of this row is set up.
bool CPowerupDisplaySlot::Init(const CSceneLayer::TInitInfo& info)
{
    const TSlotInitInfo& slotInfo = WidgetBinding::InfoAs<TSlotInitInfo>(info);
    if (!CExpandableSlot::Init(info) || !IsInitialised())
        return IsInitialised();
    setTouchEnabled(true);
    SetAnimated(true);
    GameUtils::SetVisible(m_pBackCollapsed, true);
    GameUtils::SetVisible(m_pBackExpanded, false);
    m_ticking.Set(true);
    if (m_pTimer != nullptr)
        (void)m_pTimer->Init(CTimerComponent::STCInitInfo());
    if (m_pNotifier != nullptr)
    {
        CCounterNotifier::SCNInitInfo notifier;
        notifier.look = CCounterNotifier::kLookColoured;
        (void)m_pNotifier->Init(notifier);
    }
    // Must be set before ShowHeld and UpdateState, which both work from m_pModifier. A null
    // modifier gives empty texts and no icon.
    m_pModifier = slotInfo.modifier;
    WidgetBinding::SetText(m_pName, m_pModifier ? BuildingScreens::Localize(m_pModifier->GetName()) : "");
    WidgetBinding::SetText(m_pDescription, m_pModifier ? BuildingScreens::Localize(m_pModifier->GetDesc()) : "");
    if (m_pIcon != nullptr && m_pModifier != nullptr)
        if (SGNode* pIcon = IGameGraphics::Get().CreateSprite(m_pModifier->GetIcon()))
            m_pIcon->addChild(pIcon, 1, kIconTag);
    // Showing the row shows its power-ups: none counts as new any more.
    if (CGamePlayer* pPlayer = BuildingScreens::Player())
        for (const auto& [pPowerup, pPack] : BuildingScreens::SoldPowerups(m_pModifier, true))
            pPlayer->ResetPowerupCount(pPowerup->GetID());
    ShowHeld();
    UpdateState();
    // The turns in Expand and Collapse are relative, so the angle has to start from a known zero.
    if (m_pPlus != nullptr)
        m_pPlus->setRotation(0.0f);
    m_spentListener.Connect(CPlayerDataEvents::Get().OnResourceLost, this, &CPowerupDisplaySlot::OnItemSpent);
    return IsInitialised();
}

// Undoes what Init set up and ends in the base Release. The block is skipped for a row that was
// not initialised, so calling it from the destructor after a failed Init is harmless to these
// members.
void CPowerupDisplaySlot::Release()
{
    if (IsInitialised())
    {
        m_spentListener.Disconnect();
        // Takes away the modifier's icon alone, so a later Init does not lay a second one over it;
        // the base and frame stay, as they have other tags.
        if (m_pIcon != nullptr)
            m_pIcon->removeChildByTag(kIconTag, true);
        m_ticking.Set(false);
        if (m_pNotifier != nullptr)
            m_pNotifier->Release();
        m_pModifier = nullptr;
    }
    CExpandableSlot::Release();
}

bool CPowerupDisplaySlot::onAssignSGBMemberVariable(SGObject*, SGString* pName, SGNode* pNode)
{
    using WidgetBinding::Slot;
    return WidgetBinding::Bind(pName, pNode,
                               {{"nombre_v2", Slot(m_pName)},
                                {"descripcion_v2", Slot(m_pDescription)},
                                {"cantidad_v2", Slot(m_pHeld)},
                                {"icon", Slot(m_pIcon)},
                                {"tiempo_v2", Slot(m_pTimer)},
                                {"notifier", Slot(m_pNotifier)},
                                {"activofx", Slot(m_pActive)},
                                {"SGScale9BackNoSelect", Slot(m_pBackCollapsed)},
                                {"SGScale9BackSelect", Slot(m_pBackExpanded)},
                                {"SGSpritePlus", Slot(m_pPlus)}});
}

// Adds up the items held over the modifier's packs: 2 of one and 3 of another show as 5. Items are
// counted by the pack's object id; without player data the total is 0.
void CPowerupDisplaySlot::ShowHeld()
{
    const CGamePlayerData* pData = BuildingScreens::PlayerData();
    int nHeld = 0;
    for (const auto& [pPowerup, pPack] : BuildingScreens::SoldPowerups(m_pModifier, false))
        nHeld += pData != nullptr ? pData->GetItemCountById(pPack->GetObjectId()) : 0;
    WidgetBinding::SetText(m_pHeld, BuildingScreens::Localize("##IDS_REQ_HAVE##") + ": " + std::to_string(nHeld));
}

// Recomputes everything from the player and the modifier on each call, so a missed tick leaves no
// lasting error. Unseen counts are keyed by the power-up's own id.
void CPowerupDisplaySlot::UpdateState()
{
    const int nLeft = BuildingScreens::ModifierTimeLeft(m_pModifier);
    if (m_pTimer != nullptr)
        m_pTimer->SetTime(nLeft);
    int nNew = 0;
    if (const CGamePlayer* pPlayer = BuildingScreens::Player())
        for (const auto& [pPowerup, pPack] : BuildingScreens::SoldPowerups(m_pModifier, false))
            nNew += pPlayer->GetPowerupCount(pPowerup->GetID());
    if (m_pNotifier != nullptr)
        m_pNotifier->SetCount(nNew);
    // The effect shows while time remains and goes out on the first update that finds 0.
    GameUtils::SetVisible(m_pActive, nLeft > 0);
}

// Runs for any lost resource and ignores which one it was: a full recount needs no details from
// the event.
void CPowerupDisplaySlot::OnItemSpent(const CPlayerDataEvents::SResourceEvent&)
{
    ShowHeld();
}

// Creates the child rows on the first opening and reuses them as long as the container still holds
// them.
void CPowerupDisplaySlot::Expand()
{
    CExpandableSlotContainer* pContainer = GetContainer();
    if (pContainer != nullptr && pContainer->GetChildren().empty())
    {
        CGamePlayer* pPlayer = BuildingScreens::Player();
        const auto sold = BuildingScreens::SoldPowerups(m_pModifier, false);
        // Walks the packs from last to first; each row also carries its pack's order value.
        for (auto it = sold.rbegin(); it != sold.rend(); ++it)
        {
            if (pPlayer != nullptr)
                pPlayer->ResetPowerupCount(it->first->GetID());
            CPowerupSelectionSlot::TSlotInitInfo row;
            row.order = it->second->GetOrder();
            row.item = const_cast<CShopPackDef*>(it->second);
            (void)AddChildSlot(row);
        }
        ShowHeld();
    }
    CExpandableSlot::Expand();
    GameUtils::SetVisible(m_pBackCollapsed, false);
    GameUtils::SetVisible(m_pBackExpanded, true);
    if (m_pPlus != nullptr)
        m_pPlus->runAction(SGRotateBy::create(kPlusTime, kPlusTurn));
}

// Passes the choice of clearing the children to the base. If the container ends up empty, the next
// Expand builds the rows again.
void CPowerupDisplaySlot::Collapse(bool bClearChildren)
{
    CExpandableSlot::Collapse(bClearChildren);
    GameUtils::SetVisible(m_pBackCollapsed, true);
    GameUtils::SetVisible(m_pBackExpanded, false);
    if (m_pPlus != nullptr)
        m_pPlus->runAction(SGRotateBy::create(kPlusTime, -kPlusTurn));
}
