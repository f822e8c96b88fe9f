/*
 * Fills the popup in one of two modes chosen at Init: a plain list of the box's contents, or an
 * opening that issues the pack command and reveals the gifts row by row. The reveal is a chain of
 * callbacks, not a loop: each step adds a row and hands it to Play with the step to follow, so
 * m_nGiftIndex and m_nextRaffled carry the position between calls. Guaranteed gifts are read from
 * the box definition, raffled ones from the command's result. A failed opening and a completed
 * reveal both end in Finish, which enables the button.
 */
#include "classes/client/view/gui/rewards/CSafetyBoxInfoPopup.h"

#include "classes/client/view/gui/buttons/CNormalButton.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/ScreenCommands.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/rewards/CSafetyBoxInfoPopupSlot.h"
#include "classes/client/view/gui/rewards/CSafetyBoxInfoPopupTitleSlot.h"
#include "classes/client/view/gui/widgets/CBasicPopup.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/client/view/gui/widgets/CVList.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/control/commands/GameCmdUsePack.h"
#include "classes/common/data/CSafetyBoxDef.h"
#include "extensions/SGBReader/SGBAnimationManager.h"
#include "sg2d/actions/SGCallFunc.h"
#include "sg2d/actions/SGMoveTo.h"
#include "sg2d/actions/SGSequence.h"

#include <string>

using WidgetBinding::Slot;

namespace
{
// Time the list's content takes to slide up when NextRaffled brings in a row.
constexpr float kScrollSeconds = 0.2f;

} // namespace

CSafetyBoxInfoPopup::~CSafetyBoxInfoPopup()
{
    CSafetyBoxInfoPopup::Release();
}

bool CSafetyBoxInfoPopup::Init(const CSceneLayer::TInitInfo& info)
{
    const SSBIPInitInfo& popup = WidgetBinding::InfoAs<SSBIPInitInfo>(info);
    // Tested ahead of the base Init, so a refused popup has set nothing up and the later steps can
    // read m_pBox without a test of their own.
    if (popup.safetyBox == nullptr)
    {
        g_pLogFunc("WARN", "CSafetyBoxInfoPopup::Init(): no safety box to show");
        return false;
    }
    if (!CBaseSGBLayer::Init(info))
        return false;
    if (m_pList != nullptr)
    {
        CGenericScrollList::TGLInitInfo list;
        list.touchMode = CScrollList::kTouchScroll;
        (void)m_pList->Init(list);
        // Rows are appended one at a time later on, so the list has to start empty when the popup
        // is initialised again.
        m_pList->RemoveAllSlots();
    }
    // Held as a plain pointer and read again in later callbacks, so the definition must outlive
    // the popup.
    m_pBox = popup.safetyBox;
    m_bInfoOnly = popup.infoOnly;
    m_nGiftIndex = 0;
    m_raffled.clear();
    // clear() invalidates iterators to the map's elements, so the cursor is set again with every
    // reset of the map.
    m_nextRaffled = m_raffled.end();
    m_pRow = nullptr;
    IGameLocalization& texts = IGameLocalization::Get();
    WidgetBinding::SetText(m_pName, texts.Localize(m_pBox->GetName()));
    WidgetBinding::SetText(m_pDescription, texts.Localize(m_pBox->GetDescription()));
    if (m_pIconHolder != nullptr)
    {
        m_pIconHolder->removeAllChildrenWithCleanup(true);
        if (sg2d::SGNode* pIcon = m_pBox->CreateIconSprite())
            m_pIconHolder->addChild(pIcon);
    }
    if (m_pButton != nullptr)
    {
        CNormalButton::SBTInitInfo button;
        button.button =
            CCustomButton::TCustomButtonInitInfo(m_bInfoOnly ? "##IDS_BT_BACK##" : "##IDS_BT_STORE##", true,
                                                 sgcontrol_selector(CSafetyBoxInfoPopup::OnClose), this, nullptr);
        (void)m_pButton->Init(button);
    }
    // Must follow the button's Init: StartOpening disables that button, and a command refused at
    // once has Finish enable it again within this same call.
    if (m_bInfoOnly)
        ShowContents();
    else
        StartOpening();
    return true;
}

void CSafetyBoxInfoPopup::Release()
{
    if (!IsInitialised())
        return;
    // The callback handed to m_open captures this, so it is cancelled before the rows and the map
    // it works on are emptied.
    m_open.Cancel();
    stopAllActions();
    m_pRow = nullptr;
    if (m_pList != nullptr)
    {
        // The slide of NextRaffled runs on the list's container, not on this layer, so the
        // stopAllActions above does not reach it; left running, it would call back into this
        // popup.
        if (m_pList->GetList() != nullptr && m_pList->GetList()->getContainer() != nullptr)
            m_pList->GetList()->getContainer()->stopAllActions();
        m_pList->RemoveAllSlots();
    }
    m_raffled.clear();
    m_nextRaffled = m_raffled.end();
    CBaseSGBLayer::Release();
}

CSceneLayer::TLayerInfo CSafetyBoxInfoPopup::GetLayerInfo()
{
    return WidgetBinding::PopupLayerInfo(kKindPopup);
}

bool CSafetyBoxInfoPopup::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"nombreObjeto_v2", Slot(m_pName)},
                                {"descripcion_v2", Slot(m_pDescription)},
                                {"iconContainer", Slot(m_pIconHolder)},
                                {"btn", Slot(m_pButton)},
                                {"list", Slot(m_pList)}});
}

void CSafetyBoxInfoPopup::OnClose(sg2d::SGObject*, unsigned int)
{
    (void)ScreenKit::RemoveFromCity(this);
}

// Returns null when the layout has no list; Play accepts a null row, so the reveal still moves on.
CBaseSGBSlot* CSafetyBoxInfoPopup::AddHeading(const std::string& strTitle)
{
    CSafetyBoxInfoPopupTitleSlot::TSlotInitInfo heading;
    heading.title = strTitle;
    return m_pList != nullptr ? m_pList->AddSlot(heading, false) : nullptr;
}

CBaseSGBSlot* CSafetyBoxInfoPopup::AddGift(int32_t nItemId, int32_t nAmount)
{
    CSafetyBoxInfoPopupSlot::TSlotInitInfo gift;
    gift.itemId = nItemId;
    gift.amount = nAmount;
    return m_pList != nullptr ? m_pList->AddSlot(gift, false) : nullptr;
}

// A box with two items, three extra items and GetNExtra() of 1 gives seven rows: a heading, two
// gifts, a second heading carrying the "1", three gifts. Without extra items the second heading is
// left out.
void CSafetyBoxInfoPopup::ShowContents()
{
    (void)AddHeading(GameUtils::Localize("##IDS_SB_TITLE_1##"));
    for (const CSafetyBoxDef::SItemAmount& gift : m_pBox->GetItems())
        (void)AddGift(gift.nId, gift.nAmount);
    if (m_pBox->GetExtraItems().empty())
        return;
    (void)AddHeading(IGameLocalization::Get().LocalizeParam("##IDS_SB_TITLE_2##", std::to_string(m_pBox->GetNExtra())));
    for (const CSafetyBoxDef::SItemAmount& gift : m_pBox->GetExtraItems())
        (void)AddGift(gift.nId, gift.nAmount);
}

void CSafetyBoxInfoPopup::StartOpening()
{
    if (m_pButton != nullptr)
        m_pButton->SetEnabled(false);
    CGameCmdUsePack::TInitInfo open;
    open.mode = CGameCommand::kModeSaveSoon;
    open.blockInput = true;
    open.packId = m_pBox->GetID();
    // The city takes no touch, its saving indicator shown, until the box is opened.
    CScreenCommand::TOptions options = CScreenCommand::Quiet();
    options.blockCity = true;
    options.savingIndicator = true;
    // A false from Follow is passed on as a failed opening, so a refusal and a failure share the
    // handling in OnOpened.
    if (!m_open.Follow(
            ScreenCommands::Issue<CGameCmdUsePack>(open),
            [this](bool bDone, CKeloLatentResult* pDone) { OnOpened(bDone, pDone); }, options))
        OnOpened(false, nullptr);
}

void CSafetyBoxInfoPopup::OnOpened(bool bDone, CKeloLatentResult* pResult)
{
    const auto* pGains = ScreenCommands::ResultOf<CGameCmdUsePack::TCmdResult>(pResult);
    // A command reported as done but without a result of the expected type counts as failed too,
    // since there are no gains to read.
    if (!bDone || pGains == nullptr)
    {
        // Nothing is shown as received: the player learns the opening failed and can close the popup.
        g_pLogFunc("WARN", "CSafetyBoxInfoPopup: safety box %d was not opened", m_pBox->GetID());
        Finish();
        // Over this popup, which may not be on the scene yet (a refusal comes during Init).
        runAction(sg2d::SGCallFunc::create(this, SG_CALLFUNC_SELECTOR(CSafetyBoxInfoPopup::ShowOpeningError)));
        return;
    }
    // Copied because the rows appear over many later callbacks, after the command's result may be
    // gone. As a map it yields one row per item id, in ascending id order.
    m_raffled = pGains->randomGains;
    m_nGiftIndex = 0;
    Play(AddHeading(GameUtils::Localize("##IDS_SB_TITLE_1_1##")), "RegalosSegurosAnim",
         SG_CALLFUNC_SELECTOR(CSafetyBoxInfoPopup::NextGuaranteed));
}

void CSafetyBoxInfoPopup::ShowOpeningError()
{
    CBasicPopup::TBPInitInfo error;
    error.title = GameUtils::Localize("##IDS_GEN_ERROR##");
    (void)CBasicPopup::Show(error);
}

// The row is stored first because the step may run inside this call and replace it. A null row or
// a missing timeline calls the step directly, so several such rows in succession nest their calls
// down to Finish.
void CSafetyBoxInfoPopup::Play(CBaseSGBSlot* pRow, const char* szTimeline, sg2d::SEL_CallFunc step)
{
    m_pRow = pRow;
    sg2d::extension::SGBAnimationManager* pManager = pRow != nullptr ? pRow->GetAnimationManager() : nullptr;
    if (pManager != nullptr && pManager->getSequenceId(szTimeline) != -1)
        pRow->PlayAnimation(szTimeline, this, step);
    else
        (this->*step)();
}

void CSafetyBoxInfoPopup::NextGuaranteed()
{
    const auto& items = m_pBox->GetItems();
    if (m_nGiftIndex < static_cast<int>(items.size()))
    {
        const CSafetyBoxDef::SItemAmount& gift = items[static_cast<size_t>(m_nGiftIndex)];
        // Advanced before Play, which may re-enter this method at once. With two items, the calls
        // at index 0 and 1 add rows and the call at index 2 goes on to StartRaffled.
        ++m_nGiftIndex;
        Play(AddGift(gift.nId, gift.nAmount), "OfertasAnim", SG_CALLFUNC_SELECTOR(CSafetyBoxInfoPopup::NextGuaranteed));
        return;
    }
    StartRaffled();
}

void CSafetyBoxInfoPopup::StartRaffled()
{
    m_nextRaffled = m_raffled.begin();
    // With nothing raffled, the second heading is skipped as well.
    if (m_raffled.empty())
        return Finish();
    Play(AddHeading(GameUtils::Localize("##IDS_SB_TITLE_1_2##")), "RegalosSorteoAnim",
         SG_CALLFUNC_SELECTOR(CSafetyBoxInfoPopup::NextRaffled));
}

void CSafetyBoxInfoPopup::NextRaffled()
{
    if (m_nextRaffled == m_raffled.end())
        return Finish();
    const auto [nItemId, nAmount] = *m_nextRaffled;
    // Moved on before the row is played, for the same reason as the index in NextGuaranteed: the
    // next call may come from inside Play.
    ++m_nextRaffled;
    m_pRow = AddGift(nItemId, nAmount);
    sg2d::SGNode* pContent =
        m_pList != nullptr && m_pList->GetList() != nullptr ? m_pList->GetList()->getContainer() : nullptr;
    // The slide needs a row and content at a negative Y; otherwise the row is played where it
    // stands, and a null row simply passes to the next gift.
    if (m_pRow == nullptr || pContent == nullptr || pContent->getPositionY() >= 0.0f)
        return Play(m_pRow, "OfertasAnim", SG_CALLFUNC_SELECTOR(CSafetyBoxInfoPopup::NextRaffled));
    // The new row comes in from below: the content moves up over it, the row showing once it is in place.
    pContent->setPositionY(-m_pRow->getContentSize().height);
    m_pRow->stopAllActions();
    GameUtils::SetSpritesOpacity(m_pRow, 0, 0.0f);
    // A row 80 high puts the content at -80, and it reaches 0 after 0.2 seconds. The callback
    // follows the move in the sequence, so the row stays transparent until the slide is over.
    pContent->runAction(sg2d::SGSequence::create(
        sg2d::SGMoveTo::create(kScrollSeconds, sg2d::SGPoint(0, 0)),
        sg2d::SGCallFunc::create(this, SG_CALLFUNC_SELECTOR(CSafetyBoxInfoPopup::OnRaffledRowIn)), nullptr));
}

void CSafetyBoxInfoPopup::OnRaffledRowIn()
{
    if (m_pRow == nullptr)
        return NextRaffled();
    GameUtils::SetSpritesOpacity(m_pRow, 255, 0.0f);
    Play(m_pRow, "OfertasAnim", SG_CALLFUNC_SELECTOR(CSafetyBoxInfoPopup::NextRaffled));
}

void CSafetyBoxInfoPopup::Finish()
{
    m_pRow = nullptr;
    if (m_pButton != nullptr)
        m_pButton->SetEnabled(true);
}
