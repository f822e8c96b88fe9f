/*
 * Runs rounds of a pick-a-case game: play a key or buy one, choose among the dealt cases, then see
 * the prize. SetState is the hub: it deals on entering kChoose, tells the listeners and redraws
 * the case, key and prize panels. A pick goes from OnSlotOpened through the self-repeating
 * RevealStep to the chosen case's flight; OnSlotArrived then stores its item and moves to kPrize.
 * m_block is held from the pick until the arrival, so Release has to give it back if the group
 * closes in between.
 */
#include "classes/client/view/gui/rewards/CPremiumBoxGroup.h"

#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/ScreenArguments.h"
#include "classes/client/view/gui/kit/ScreenCommands.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/rewards/CPremiumBoxSlot.h"
#include "classes/client/view/gui/widgets/CBasicPopup.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/IGameSound.h"
#include "classes/common/control/commands/GameCmdModifyPlayer.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CItemDef.h"
#include "classes/common/data/CMisteryBoxDef.h"
#include "classes/common/data/CShopPackDef.h"
#include "classes/common/game/CGameRandomizer.h"
#include "extensions/GUI/SGControlButton.h"
#include "extensions/GUI/SGScale9Sprite.h"
#include "sg2d/actions/SGCallFunc.h"
#include "sg2d/actions/SGDelayTime.h"
#include "sg2d/actions/SGFadeTo.h"
#include "sg2d/actions/SGSequence.h"
#include "sg2d/cocoa/SGString.h"
#include "sg2d/layers_scenes_transitions_nodes/SGLayerColor.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

class CPremiumShopPopUp;

using WidgetBinding::Slot;

namespace
{
constexpr float kRevealFadeSeconds = 0.4f;
// Shorter than the fade, so the reveals overlap: with 0.4 s fades started every 0.12 s, up to four
// run at once.
constexpr float kRevealGapSeconds = 0.12f;
constexpr float kShadowFadeSeconds = 0.3f;

// uCount must be above 0, since 0 would pass -1 as the upper bound. Nine entries ask for an index
// from 0 to 8; without a randomizer the first entry is taken.
int RandomIndex(size_t uCount)
{
    CGameRandomizer* pRandom = CGameRandomizer::GetInstance();
    return pRandom != nullptr ? pRandom->GetRandomInt(0, static_cast<int>(uCount) - 1) : 0;
}
} // namespace

CPremiumBoxGroup::~CPremiumBoxGroup()
{
    CPremiumBoxGroup::Release();
}

// The group opens in the state the caller asks for: kPrize with a prizeItemId goes straight to the
// prize panel, kChoose deals at once. SetState comes last because the panels it redraws need the
// kind, the key pack and the saved shadow opacity.
bool CPremiumBoxGroup::Init(const CSceneLayer::TInitInfo& info)
{
    const SPBGInitInfo& groupInfo = WidgetBinding::InfoAs<SPBGInitInfo>(info);
    if (!CBaseSGBLayer::Init(info))
        return false;
    m_nKind = groupInfo.kind;
    m_nState = groupInfo.state;
    m_nPrizeItemId = groupInfo.prizeItemId;
    m_pSelectedSlot = nullptr;
    m_nRevealIndex = 0;
    GameUtils::SetSpritesColor(m_pBackPremium, sg2d::sgColor3B{255, 210, 106}, 0.0f);
    GameUtils::SetSpritesColor(m_pBackNormal, sg2d::sgColor3B{38, 154, 252}, 0.0f);
    CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    // A key item of -1 marks a kind without a key, so neither the lookup nor the warning applies.
    // For the others a missing pack does not stop Init: keys the player already owns can still be
    // played.
    m_pKeyPack = KeyItem() != -1 && pContent != nullptr ? pContent->FindShopPackByObjectId(KeyItem()) : nullptr;
    if (KeyItem() != -1 && m_pKeyPack == nullptr)
        g_pLogFunc("WARN", "CPremiumBoxGroup::Init(): no shop pack sells key %d: no key can be bought", KeyItem());
    WidgetBinding::SetText(m_pPlayKeyLabel, GameUtils::Localize("##IDS_BT_PLAY##"));
    WidgetBinding::SetText(m_pKeysPerGame, "1");
    if (m_pShadow != nullptr)
    {
        // Read before the shadow is made transparent, because RevealStep fades up to this value
        // and Release restores it.
        m_uShadowOpacity = m_pShadow->getOpacity();
        m_bShadowSaved = true;
        m_pShadow->setOpacity(0);
        // Order 1 lies above siblings at 0; RevealStep later raises the chosen case to 2.
        if (m_pShadow->getParent() != nullptr)
            m_pShadow->getParent()->reorderChild(m_pShadow, 1);
    }
    SetupButton(m_pAcceptButton, GameUtils::Localize("##IDS_BT_ACCEPT##").c_str(), nullptr);
    GameUtils::SetVisible(m_pFrameNormal, m_nKind == 0);
    GameUtils::SetVisible(m_pBackNormal, m_nKind == 0);
    GameUtils::SetVisible(m_pFramePremium, m_nKind != 0);
    GameUtils::SetVisible(m_pBackPremium, m_nKind != 0);
    SetState(m_nState);
    return true;
}

void CPremiumBoxGroup::Release()
{
    // Lets a second call, such as the destructor's after an explicit release, pass without effect.
    if (!IsInitialised())
        return;
    // The purchase callback captures this and the reveal chain runs as an action on this node, so
    // both are stopped before the base releases.
    m_keyPurchase.Cancel();
    m_block.Give();
    stopAllActions();
    if (m_pShadow != nullptr && m_bShadowSaved)
    {
        m_pShadow->stopAllActions();
        m_pShadow->setOpacity(m_uShadowOpacity);
    }
    m_bShadowSaved = false;
    m_pSelectedSlot = nullptr;
    CBaseSGBLayer::Release();
}

bool CPremiumBoxGroup::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    // The layout numbers the cases from 1 and m_slots counts from 0: SGBFileMaletin1 binds to
    // m_slots[0]. Other names go on to the table.
    for (size_t i = 0; i < kCases; ++i)
        if (WidgetBinding::Is(pName, ("SGBFileMaletin" + std::to_string(i + 1)).c_str()))
            return WidgetBinding::Bind(pName, pNode, {{pName->getCString(), Slot(m_slots[i])}});
    return WidgetBinding::Bind(pName, pNode,
                               {{"nodeBackNormal", Slot(m_pBackNormal)},
                                {"nodeBackPremium", Slot(m_pBackPremium)},
                                {"marcoNormal", Slot(m_pFrameNormal)},
                                {"marcoPremium", Slot(m_pFramePremium)},
                                {"shadowLayer", Slot(m_pShadow)},
                                {"SGNodeMaletines", Slot(m_pCases)},
                                {"SGNodeKeys", Slot(m_pKeys)},
                                {"SGSpriteNormalKey", Slot(m_pNormalKey)},
                                {"SGSpritePremiumKey", Slot(m_pPremiumKey)},
                                {"SGLabelKey", Slot(m_pKeyCount)},
                                {"SGNodeJugarKey", Slot(m_pPlayKeyNode)},
                                {"SGButtonJugarKey", Slot(m_pPlayKeyButton)},
                                {"SGLabelJugarKey", Slot(m_pPlayKeyLabel)},
                                {"SGSpriteNormalKeyBtn", Slot(m_pNormalKeyButton)},
                                {"SGSpritePremiumKeyBtn", Slot(m_pPremiumKeyButton)},
                                {"SGLabelNumKey", Slot(m_pKeysPerGame)},
                                {"SGNodeJugarDiamantes", Slot(m_pBuyKeyNode)},
                                {"SGButtonJugarDiamantes", Slot(m_pBuyKeyButton)},
                                {"SGLabelJugarDiamantes", Slot(m_pBuyKeyLabel)},
                                {"SGLabelNumDiamantes", Slot(m_pKeyPrice)},
                                {"recordatorioLbl", Slot(m_pReminder)},
                                {"SGNodePremio", Slot(m_pPrizeNode)},
                                {"SGBFileMaletinPremio", Slot(m_pPrizeSlot)},
                                {"SGLabelPremio", Slot(m_pPrizeName)},
                                {"SGLabelPremio2", Slot(m_pPrizeDescription)},
                                {"SGControlButtonAceptar", Slot(m_pAcceptButton)}});
}

sg2d::extension::SEL_SGControlHandler CPremiumBoxGroup::onResolveSGBSGControlSelector(sg2d::SGObject*,
                                                                                      sg2d::SGString* pName)
{
    if (WidgetBinding::Is(pName, "OnPlay"))
        return sgcontrol_selector(CPremiumBoxGroup::OnPlay);
    if (WidgetBinding::Is(pName, "OnPremiumPlay"))
        return sgcontrol_selector(CPremiumBoxGroup::OnPremiumPlay);
    if (WidgetBinding::Is(pName, "OnPriceAccept"))
        return sgcontrol_selector(CPremiumBoxGroup::OnPriceAccept);
    return nullptr;
}

int CPremiumBoxGroup::KeyItem() const
{
    return CPremiumBoxSlot::KeyOf(m_nKind);
}

// Hides the buttons first, since the panels redrawn at the end show again just those their state
// needs. The state is stored before the listeners are told, so they can read the new one.
void CPremiumBoxGroup::SetState(int nState)
{
    for (sg2d::SGNode* pNode :
         {static_cast<sg2d::SGNode*>(m_pPlayKeyButton), static_cast<sg2d::SGNode*>(m_pBuyKeyButton),
          static_cast<sg2d::SGNode*>(m_pAcceptButton), static_cast<sg2d::SGNode*>(m_pReminder)})
        GameUtils::SetVisible(pNode, false);
    // Dealing before the state is stored means listeners do not hear of a choice without cases: a
    // failed deal shows an error and becomes kKey.
    if (nState == kChoose && !Deal())
    {
        CBasicPopup::TBPInitInfo error;
        error.title = GameUtils::Localize("##IDS_GEN_ERROR##");
        (void)CBasicPopup::Show(error);
        nState = kKey;
    }
    m_nState = nState;
    // A listener may release this group or drop its last outside reference. The extra reference
    // keeps the object alive to the end of the function, and the check after the call skips the
    // panels if it was released.
    const sg2d::SGRef<sg2d::SGObject> pKeepAlive(this);
    OnStateChanged.Fire(this);
    if (IsInitialised())
    {
        UpdateCases();
        UpdateKeyPanel();
        UpdatePrizePanel();
    }
}

// Picks one mystery box by weight, lets it generate prizes and spreads them over the cases at
// random. Returns false before touching a case when no box fits or it gives too few prizes.
bool CPremiumBoxGroup::Deal()
{
    const CGamePlayerData* pPlayer = ScreenKit::PlayerData();
    // Just the daily kind follows the player's level band; other kinds use tier 1, as does a daily
    // deal without player data.
    const int nTier = m_nKind == CPremiumBoxSlot::kDaily ? (pPlayer != nullptr ? pPlayer->GetLevelBand() : 1) : 1;
    m_nRevealIndex = 0;
    m_pSelectedSlot = nullptr;
    std::map<int32_t, float> weights;
    CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    if (pContent != nullptr)
        for (const CMisteryBoxDef* pBox : pContent->GetMisteryBoxesByType(m_nKind))
            if (pBox->GetTier() == nTier && pBox->GetRare() > 0)
                weights[pBox->GetID()] = 100.0f / static_cast<float>(pBox->GetRare());
    CGameRandomizer* pRandom = CGameRandomizer::GetInstance();
    const CMisteryBoxDef* pBox = nullptr;
    if (!weights.empty())
        pBox = CGameContentMgr::FindDef<CMisteryBoxDef>(pRandom != nullptr ? pRandom->GetWeightedRandom(weights)
                                                                           : weights.begin()->first);
    std::vector<int32_t> pool = pBox != nullptr ? pBox->GeneratePrizes() : std::vector<int32_t>();
    if (pool.size() < kCases)
    {
        g_pLogFunc("WARN", "CPremiumBoxGroup::SetState(): no deal for kind %d and tier %d: %s", m_nKind, nTier,
                   pBox == nullptr ? "no mystery box" : "fewer than nine prizes");
        return false;
    }
    CPremiumBoxSlot::SPBSInitInfo slotInfo;
    slotInfo.touchEnabled = true;
    slotInfo.kind = m_nKind;
    slotInfo.targetScale = m_pPrizeSlot != nullptr ? m_pPrizeSlot->getScale() : 1.0f;
    slotInfo.isClosed = true;
    slotInfo.group = this;
    for (CPremiumBoxSlot* pSlot : m_slots)
    {
        // Draws without putting back: from nine prizes the second case chooses among eight and the
        // ninth takes the last, so an item repeats only if the pool holds it more than once. The
        // size check above keeps the pool from running empty. An unbound case still uses up its
        // draw.
        const size_t uIndex = static_cast<size_t>(RandomIndex(pool.size()));
        slotInfo.itemId = pool[uIndex];
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(uIndex));
        if (pSlot != nullptr)
        {
            // Clears actions and scale that an earlier round may have left, before the new target
            // is worked out.
            pSlot->stopAllActions();
            pSlot->setScale(1.0f);
            slotInfo.targetPosition = PrizeSpotFor(pSlot);
            (void)pSlot->Init(slotInfo);
        }
    }
    return true;
}

void CPremiumBoxGroup::RaiseCase(CPremiumBoxSlot* pSlot, int nZOrder)
{
    // A briefcase sits in a placeholder of its own: the placeholder takes the order among the shadow's siblings.
    sg2d::SGNode* pNode = pSlot;
    sg2d::SGNode* pLayer = m_pShadow != nullptr ? m_pShadow->getParent() : nullptr;
    // Climbs until the node is a direct child of the shadow's parent, as the order counts among
    // siblings only. Without a shadow, or for a case outside that parent, the climb ends at a node
    // with no parent and nothing is reordered.
    while (pNode != nullptr && pNode->getParent() != nullptr && pNode->getParent() != pLayer)
        pNode = pNode->getParent();
    if (pNode == nullptr || pNode->getParent() == nullptr)
        return;
    pNode->getParent()->reorderChild(pNode, nZOrder);
    pNode->getParent()->sortAllChildren();
}

sg2d::SGPoint CPremiumBoxGroup::PrizeSpotFor(CPremiumBoxSlot* pSlot) const
{
    // The briefcases and the prize briefcase sit in placeholders of their own: the spot in the briefcase's parent.
    if (m_pPrizeSlot == nullptr || pSlot->getParent() == nullptr || m_pPrizeSlot->getParent() == nullptr)
        return pSlot->getPosition();
    // World space links the two parents. If they are unscaled and unrotated, with origins at (300,
    // 200) for the prize and (100, 50) for the case, a prize position of (0, 0) becomes (200,
    // 150).
    const sg2d::SGPoint world = m_pPrizeSlot->getParent()->convertToWorldSpace(m_pPrizeSlot->getPosition());
    return pSlot->getParent()->convertToNodeSpace(world);
}

void CPremiumBoxGroup::UpdateCases()
{
    const bool bShown = m_nState == kChoose || m_nState == kPrize;
    GameUtils::SetVisible(m_pCases, bShown);
    for (CPremiumBoxSlot* pSlot : m_slots)
        if (pSlot != nullptr)
        {
            pSlot->setVisible(bShown);
            // The cases stay on view in kPrize but take part in play only in kChoose.
            pSlot->SetInteractive(m_nState == kChoose);
        }
}

void CPremiumBoxGroup::UpdateKeyPanel()
{
    const bool bShown = m_nState == kKey && m_nKind != CPremiumBoxSlot::kDaily;
    GameUtils::SetVisible(m_pKeys, bShown);
    if (!bShown)
        return;
    // Must run before the branches below: it decides which of the two nodes is visible, and they
    // read that visibility instead of counting keys again.
    RefreshKeyCount();
    GameUtils::SetVisible(m_pReminder, true);
    if (m_pPlayKeyNode != nullptr && m_pPlayKeyNode->isVisible())
    {
        GameUtils::SetVisible(m_pPlayKeyButton, true);
        WidgetBinding::SetText(m_pPlayKeyLabel, GameUtils::Localize("##IDS_BT_PLAY##"));
        GameUtils::SetVisible(m_pNormalKeyButton, m_nKind != CPremiumBoxSlot::kPremium);
        GameUtils::SetVisible(m_pPremiumKeyButton, m_nKind == CPremiumBoxSlot::kPremium);
        WidgetBinding::SetText(m_pKeysPerGame, "1");
        WidgetBinding::SetText(m_pReminder, GameUtils::Localize("##IDS_REMEMBER_KEY_2##"));
    }
    else if (m_pBuyKeyNode != nullptr && m_pBuyKeyNode->isVisible())
    {
        WidgetBinding::SetText(m_pReminder, GameUtils::Localize("##IDS_REMEMBER_KEY##"));
        GameUtils::SetVisible(m_pBuyKeyButton, true);
        WidgetBinding::SetText(m_pBuyKeyLabel, GameUtils::Localize("##IDS_BT_PLAY##"));
        // m_pKeyPack needs no test here, because RefreshKeyCount shows the buying node only when a
        // pack was found.
        WidgetBinding::SetText(m_pKeyPrice, std::to_string(static_cast<int>(m_pKeyPack->GetPrice())));
    }
}

// Offers playing or buying, not both: 2 keys show the play node, 0 keys the buying one. Missing
// player data counts as 0 keys.
void CPremiumBoxGroup::RefreshKeyCount()
{
    if (m_nKind == CPremiumBoxSlot::kDaily)
        return;
    GameUtils::SetVisible(m_pNormalKey, m_nKind != CPremiumBoxSlot::kPremium);
    GameUtils::SetVisible(m_pPremiumKey, m_nKind == CPremiumBoxSlot::kPremium);
    const CGamePlayerData* pPlayer = ScreenKit::PlayerData();
    const int nKeys = pPlayer != nullptr ? pPlayer->GetItemCountById(KeyItem()) : 0;
    WidgetBinding::SetText(m_pKeyCount, GameUtils::Localize("##IDS_REQ_HAVE##") + ": " + std::to_string(nKeys));
    // The state test keeps the button hidden when OnSlotOpened refreshes the count during a
    // choice.
    GameUtils::SetVisible(m_pPlayKeyButton, m_nState == kKey && nKeys > 0);
    GameUtils::SetVisible(m_pPlayKeyNode, nKeys > 0);
    // Without a pack that sells the key, the buying part stays hidden.
    GameUtils::SetVisible(m_pBuyKeyNode, nKeys == 0 && m_pKeyPack != nullptr);
}

void CPremiumBoxGroup::UpdatePrizePanel()
{
    const bool bShown = m_nState == kPrize;
    GameUtils::SetVisible(m_pPrizeNode, bShown);
    if (!bShown)
    {
        if (m_pShadow != nullptr)
            m_pShadow->setOpacity(0);
        return;
    }
    if (m_pPrizeSlot != nullptr)
    {
        CPremiumBoxSlot::SPBSInitInfo prize;
        prize.touchEnabled = true;
        prize.itemId = m_nPrizeItemId;
        prize.kind = m_nKind;
        prize.isClosed = false;
        prize.group = this;
        m_pPrizeSlot->setVisible(true);
        (void)m_pPrizeSlot->Init(prize);
    }
    const CItemDef* pPrize = CGameContentMgr::FindDef<CItemDef>(m_nPrizeItemId);
    WidgetBinding::SetText(m_pPrizeName, pPrize != nullptr ? GameUtils::Localize(pPrize->GetName().c_str()) : "");
    WidgetBinding::SetText(m_pPrizeDescription,
                           pPrize != nullptr ? GameUtils::Localize(pPrize->GetDescription().c_str()) : "");
    GameUtils::SetVisible(m_pAcceptButton, true);
    // Set outright, so the panel also looks right when Init opens it in kPrize without the fade
    // from RevealStep.
    if (m_pShadow != nullptr)
        m_pShadow->setOpacity(m_uShadowOpacity);
}

void CPremiumBoxGroup::OnSlotOpened(CPremiumBoxSlot* pSlot)
{
    // The prize slot has this group as its owner too, so a pick counts only if it comes from
    // m_slots. The null test below is still needed: an unbound entry would match a null pSlot.
    const bool bOurs = std::find(m_slots.begin(), m_slots.end(), pSlot) != m_slots.end();
    if (m_nState == kChoose && bOurs && pSlot != nullptr && m_pSelectedSlot == nullptr)
    {
        m_pSelectedSlot = pSlot;
        m_block.Take();
        for (CPremiumBoxSlot* pCase : m_slots)
            if (pCase != nullptr)
                pCase->SetInteractive(false);
        pSlot->ShowGift(kRevealFadeSeconds);
        pSlot->StartCineticsWithoutParticles();
        RevealStep();
    }
    RefreshKeyCount();
}

// Opens the next unchosen case and schedules itself again, keeping its place in m_nRevealIndex.
// With nine bound cases the other eight open from 0 to 0.84 s, and the call at 0.96 s finds none
// left and starts the flight. The chosen case and unbound ones are skipped without a pause.
void CPremiumBoxGroup::RevealStep()
{
    while (m_nRevealIndex < kCases)
    {
        CPremiumBoxSlot* pSlot = m_slots[static_cast<size_t>(m_nRevealIndex)];
        ++m_nRevealIndex;
        if (pSlot == nullptr || pSlot == m_pSelectedSlot)
            continue;
        IGameSound::Get().PlayEffect("FX_SUITCASE_OTHERS", false);
        pSlot->ShowGift(kRevealFadeSeconds);
        runAction(sg2d::SGSequence::create(
            sg2d::SGDelayTime::create(kRevealGapSeconds),
            sg2d::SGCallFunc::create(this, SG_CALLFUNC_SELECTOR(CPremiumBoxGroup::RevealStep)), nullptr));
        return;
    }
    if (m_pSelectedSlot == nullptr)
        return;
    const int nShadowZ = m_pShadow != nullptr ? m_pShadow->getZOrder() : 0;
    RaiseCase(m_pSelectedSlot, nShadowZ + 1);
    if (m_pShadow != nullptr)
        m_pShadow->runAction(sg2d::SGFadeTo::create(kShadowFadeSeconds, m_uShadowOpacity));
    IGameSound::Get().PlayEffect("FX_SUITCASE_PRIZE", false);
    m_pSelectedSlot->FlyToTarget();
}

void CPremiumBoxGroup::OnSlotArrived(CPremiumBoxSlot* pSlot)
{
    if (pSlot == nullptr || pSlot != m_pSelectedSlot)
        return;
    m_block.Give();
    // Stored before the state changes, because UpdatePrizePanel reads this member while SetState
    // runs.
    m_nPrizeItemId = pSlot->GetItemId();
    SetState(kPrize);
}

void CPremiumBoxGroup::OnPlay(sg2d::SGObject*, unsigned int)
{
    // Does not count keys itself: the button is shown only in kKey with at least one key.
    SetState(kChoose);
}

void CPremiumBoxGroup::OnPremiumPlay(sg2d::SGObject*, unsigned int)
{
    if (m_pKeyPack == nullptr || m_keyPurchase.IsRunning())
        return;
    CGameCmdModifyPlayer::TInitInfo buy;
    // One command carries both sides of the trade: at a price of 5, premium changes by -5 and the
    // key count by +1.
    buy.premium = -static_cast<int32_t>(m_pKeyPack->GetPrice());
    buy.items[m_pKeyPack->GetObjectId()] = 1;
    CGameCommand::TResult* pResult = ScreenCommands::Issue<CGameCmdModifyPlayer>(buy);
    if (pResult == nullptr)
    {
        (void)Screens::Open<CPremiumShopPopUp>({});
        return;
    }
    (void)m_keyPurchase.Follow(
        pResult,
        [this](bool bDone, CKeloLatentResult*)
        {
            // A failed purchase leaves the state as it was, so the player can try again.
            if (bDone)
                SetState(kChoose);
        },
        CScreenCommand::Quiet());
}

void CPremiumBoxGroup::OnPriceAccept(sg2d::SGObject*, unsigned int)
{
    CPremiumBoxSlot* pSelected = m_pSelectedSlot;
    SetState(kKey);
    // Undoes the raise from RevealStep: at order 0 the case lies below the shadow's 1 again, ready
    // for the next round.
    if (pSelected != nullptr)
        RaiseCase(pSelected, 0);
}
