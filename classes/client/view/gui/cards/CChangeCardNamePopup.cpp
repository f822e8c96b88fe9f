/*
 * Lets the player replace a card's name and surname at the cost of one rename item. Init fills
 * both text fields with the current name as placeholders and connects their change events; from
 * then on each change runs OnTextChanged, which shares the total length between the fields and
 * refreshes the apply button. Applying checks for forbidden words, then for empty fields, cuts the
 * text to length and lets m_modify follow the command that SubmitRename issues. Release cancels
 * that command and drops the card pointer.
 */
#include "classes/client/view/gui/cards/CChangeCardNamePopup.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/system/CLocalizationMgr.h"
#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/buttons/CItemsButton.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/CPopupItemSlot.h"
#include "classes/client/view/gui/kit/ScreenArguments.h"
#include "classes/client/view/gui/kit/ScreenCommands.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/kit/ScreenOpeners.h"
#include "classes/client/view/gui/textinput/CSGBTextInput.h"
#include "classes/client/view/gui/textinput/CTextFilter.h"
#include "classes/client/view/gui/widgets/CBasicPopup.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/control/commands/GameCmdModifyCard.h"
#include "classes/common/data/CCardData.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CItemDef.h"
#include "classes/common/data/GameUtils.h"

// Named only as a template argument of ScreenOpeners::Ask below, so this declaration is enough
// here.
class CListPopUp;

using WidgetBinding::Slot;

CChangeCardNamePopup* CChangeCardNamePopup::GetOrCreate(CGameViewDirector* pDirector, sg2d::SGNode* pParent)
{
    return GetOrCreateLayer<CChangeCardNamePopup>(pDirector, pParent);
}

CChangeCardNamePopup* CChangeCardNamePopup::Open(CCardData* pCard)
{
    TCCNInitInfo info;
    info.card = pCard;
    return Screens::Open<CChangeCardNamePopup>(info);
}

CChangeCardNamePopup::~CChangeCardNamePopup()
{
    // Release returns at once for a popup that was not initialised, so this also suits one whose
    // Init refused the card.
    CChangeCardNamePopup::Release();
}

bool CChangeCardNamePopup::Init(const CSceneLayer::TInitInfo& info)
{
    const TCCNInitInfo& popupInfo = WidgetBinding::InfoAs<TCCNInitInfo>(info);
    // Tested before the base Init, so a popup without a card is refused before any setup has run.
    if (popupInfo.card == nullptr)
    {
        g_pLogFunc("WARN", "CChangeCardNamePopup::Init(): no card to rename");
        return false;
    }
    if (!CBaseSGBLayer::Init(info))
        return false;
    if (m_pApply != nullptr)
    {
        CItemsButton::SBTInitInfo apply(this, "##IDS_BT_APPLY##",
                                        sgcontrol_selector(CChangeCardNamePopup::OnApplyPressed));
        apply.itemId = kRenameItem;
        // One item per rename, the same amount SubmitRename looks for before it issues the
        // command.
        apply.price = 1;
        (void)m_pApply->Init(apply);
    }
    CCustomButton::Setup(m_pCancel, "##IDS_BT_CANCEL##", true,
                         sgcontrol_selector(CChangeCardNamePopup::OnCancelPressed), this);
    IGameLocalization& texts = IGameLocalization::Get();
    WidgetBinding::SetText(m_pTitle, texts.Localize("##IDS_CHANGE_NAME_1##"));
    WidgetBinding::SetText(m_pSubtitle, texts.Localize("##IDS_CHANGE_NAME_2##"));
    // Shows the fixed total of 20 characters; OnTextChanged moves the fields' limits but leaves
    // this label alone.
    WidgetBinding::SetText(m_pRemain, texts.LocalizeParam("##IDS_TEAM_NAME_LIMIT##", std::to_string(kTotalLimit)));
    if (m_pRemain != nullptr)
        m_pRemain->setVisible(true);
    m_pCard = popupInfo.card;
    const std::pair<CSGBTextInput*, std::string> fields[] = {{m_pName, m_pCard->GetName()},
                                                             {m_pSurname, m_pCard->GetSurname()}};
    for (const auto& [pInput, strCurrent] : fields)
    {
        if (pInput == nullptr)
            continue;
        CSGBTextInput::STIInitInfo input;
        // The current name goes in as placeholder, not as text. OnTextChanged counts it for a
        // field that is still empty, while RefreshApply and OnApplyPressed treat that field as not
        // filled in.
        input.placeholder = strCurrent;
        input.maxLength = kFieldLimit;
        input.filterMode = CTextFilter::kModeAny;
        (void)pInput->Init(input);
    }
    // Needs the fields and the apply button set up above, since it reads the first and switches
    // the second. The change events are connected after it, so the setup itself does not run
    // OnTextChanged.
    RefreshApply();
    if (m_pName != nullptr)
        m_nameChanged.Connect(m_pName->m_textChangedEvent, this, &CChangeCardNamePopup::OnTextChanged);
    if (m_pSurname != nullptr)
        m_surnameChanged.Connect(m_pSurname->m_textChangedEvent, this, &CChangeCardNamePopup::OnTextChanged);
    return true;
}

void CChangeCardNamePopup::Release()
{
    if (!IsInitialised())
        return;
    m_nameChanged.Disconnect();
    m_surnameChanged.Disconnect();
    // The command's callback captures this, so it must not stay pending once the popup is
    // released.
    m_modify.Cancel();
    for (CSGBTextInput* pInput : {m_pName, m_pSurname})
        if (pInput != nullptr)
            pInput->Release();
    // The data manager owns the card, so only the pointer is dropped; OnApplyPressed does nothing
    // without it.
    m_pCard = nullptr;
    CBaseSGBLayer::Release();
}

void CChangeCardNamePopup::onEnter()
{
    CBaseSGBLayer::onEnter();
    PlayTimeline("default");
}

CSceneLayer::TLayerInfo CChangeCardNamePopup::GetLayerInfo()
{
    return WidgetBinding::PopupLayerInfo(kKindPopup);
}

bool CChangeCardNamePopup::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    // The strings are the layout's names, so they have to match it: cityName is the field for the
    // name and apellido the one for the surname.
    return WidgetBinding::Bind(pName, pNode,
                               {{"title_v2", Slot(m_pTitle)},
                                {"title_v3", Slot(m_pSubtitle)},
                                {"remainCharsLbl", Slot(m_pRemain)},
                                {"cancelButton", Slot(m_pCancel)},
                                {"cityName", Slot(m_pName)},
                                {"apellido", Slot(m_pSurname)},
                                {"itembtn", Slot(m_pApply)}});
}

// Divides the 20 characters between two fields that may hold 12 each, by working out new maxima
// from the current lengths after each change.
void CChangeCardNamePopup::OnTextChanged(const std::string&)
{
    if (m_pName == nullptr || m_pSurname == nullptr)
        return;
    auto length = [](CSGBTextInput* pInput)
    {
        // An empty field counts with its placeholder: "Ana" typed beside an untouched surname of 9
        // characters makes 12 in total.
        const std::string strText = pInput->GetText();
        return static_cast<int>(CTextFilter::CountChars(strText.empty() ? pInput->GetPlaceholder() : strText));
    };
    const int n = length(m_pName);
    const int s = length(m_pSurname);
    // Both start again from 12 on each change, so deleting text lifts a limit that an earlier
    // change had lowered.
    int nNameMax = kFieldLimit;
    int nSurnameMax = kFieldLimit;
    // With the total used up, neither field may grow: 11 and 9 become the maxima 11 and 9. Below
    // it, a full field leaves the other the rest: 12 and 5 give a surname limit of 8, while 10 and
    // 5 leave both at 12.
    if (n + s == kTotalLimit)
    {
        nNameMax = n;
        nSurnameMax = s;
    }
    else if (n == kFieldLimit)
        nSurnameMax = kTotalLimit - kFieldLimit;
    else if (s == kFieldLimit)
        nNameMax = kTotalLimit - kFieldLimit;
    m_pName->SetMaxLength(nNameMax);
    m_pSurname->SetMaxLength(nSurnameMax);
    RefreshApply();
}

// Reads the typed text and not the placeholder, so a player who wants to change only one half has
// to type the other half again.
void CChangeCardNamePopup::RefreshApply()
{
    const bool bBoth =
        m_pName != nullptr && m_pSurname != nullptr && !m_pName->GetText().empty() && !m_pSurname->GetText().empty();
    if (m_pApply != nullptr && m_pApply->GetButton() != nullptr)
        m_pApply->GetButton()->SetEnabled(bBoth);
}

// A press while a rename is still running is ignored, so one item pays for one command. Of the two
// cuts to the total, the name's comes first and the surname gets what is left: a name of 12
// characters leaves it 8.
void CChangeCardNamePopup::OnApplyPressed(sg2d::SGObject*, unsigned int)
{
    if (m_pCard == nullptr || m_pName == nullptr || m_pSurname == nullptr || m_modify.IsRunning())
        return;
    std::string strName = m_pName->GetText();
    std::string strSurname = m_pSurname->GetText();
    // The surname is not checked once the name has failed. Both fields are then set from the local
    // strings before the message shows.
    if (CLocalizationMgr::HasForbiddenWords(strName) || CLocalizationMgr::HasForbiddenWords(strSurname))
    {
        m_pName->SetText(strName);
        m_pSurname->SetText(strSurname);
        ShowMessage("##IDS_GEN_ERROR##", "##IDS_FORBIDEN_CHAR##");
        return;
    }
    // The button is disabled for empty fields, but this method can also be called directly, so
    // they are checked again; with both empty, the missing name is the one reported.
    if (strName.empty() || strSurname.empty())
    {
        ShowMessage("##IDS_CHANGE_NAME_NOTNAME_TITLE##",
                    strName.empty() ? "##IDS_CHANGE_NAME_NOTNAME##" : "##IDS_CHANGE_NAME_NOTSURNAME##");
        return;
    }
    // The fields hold their limits as typed; text set some other way is cut to them before it is stored.
    (void)GameUtils::CutUtf8(strName, kFieldLimit, false);
    (void)GameUtils::CutUtf8(strSurname, kFieldLimit, false);
    (void)GameUtils::CutUtf8(
        strSurname, static_cast<size_t>(kTotalLimit - static_cast<int>(CTextFilter::CountChars(strName))), false);
    // The city stays blocked until the rename is stored.
    CScreenCommand::TOptions options = CScreenCommand::Quiet();
    options.blockCity = true;
    // The callback ignores the outcome and closes the popup on failure too. When Follow returns
    // false, as for a player without a rename item, the shop list for such items is opened
    // instead.
    if (!m_modify.Follow(
            SubmitRename(m_pCard, strName, strSurname), [this](bool, CKeloLatentResult*) { Close(); }, options))
        (void)ScreenOpeners::Ask<CListPopUp, TShopListArgs>(
            {IGameLocalization::Get().Localize("##IDS_PLAYER_CARD_NAME##"), CItemDef::kCategoryObjects,
             CItemDef::kSubcatRename, CPopupItemSlot::kBuyRow});
}

// Looks for the item before building the command, so the caller can tell from null to offer the
// shop. The card is used unchecked; OnApplyPressed has tested it.
CKeloLatentResult* CChangeCardNamePopup::SubmitRename(CCardData* pCard, const std::string& strName,
                                                      const std::string& strSurname)
{
    const CGamePlayerData* pPlayer = ScreenKit::PlayerData();
    if (pPlayer == nullptr || pPlayer->GetItemCountById(kRenameItem) < 1)
        return nullptr;
    CGameCmdModifyCard::TGCMCInitInfo info;
    info.mode = CGameCommand::kModeLocal;
    info.blockInput = false;
    info.cardDataID = pCard->GetDataID();
    info.name = strName;
    info.surname = strSurname;
    info.costItemID = kRenameItem;
    return ScreenCommands::Issue<CGameCmdModifyCard>(info);
}

void CChangeCardNamePopup::OnCancelPressed(sg2d::SGObject*, unsigned int)
{
    Close();
}

void CChangeCardNamePopup::Close()
{
    (void)ScreenKit::RemoveFromCity(this);
}

// Takes localisation keys, not finished text.
void CChangeCardNamePopup::ShowMessage(const char* szTitle, const char* szText)
{
    CBasicPopup::TBPInitInfo info;
    info.title = IGameLocalization::Get().Localize(szTitle);
    info.text = IGameLocalization::Get().Localize(szText);
    (void)CBasicPopup::Show(info);
}
