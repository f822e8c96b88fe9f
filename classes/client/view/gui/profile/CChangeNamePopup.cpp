/*
 * Runs the rename dialog from text entry to the server command's end. Init fills the field and
 * buttons, and onEnter picks the tutorial or default look. OnApply rejects forbidden words, closes
 * at once when the name wouldn't change, and otherwise asks the player object to rename the club
 * and waits in m_rename. Close removes the popup and fires OnClosed, whereas OnCancel removes it
 * without the event.
 */
#include "classes/client/view/gui/profile/CChangeNamePopup.h"

#include "classes/client/system/CLocalizationMgr.h"
#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/buttons/CItemsButton.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/CGameScene.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/ScreenArguments.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/kit/ScreenOpeners.h"
#include "classes/client/view/gui/kit/TutorialEvents.h"
#include "classes/client/view/gui/profile/ProfileScreens.h"
#include "classes/client/view/gui/textinput/CSGBTextInput.h"
#include "classes/client/view/gui/widgets/CBasicPopup.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/game/CGamePlayer.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CTutorialMgr.h"
#include "sg2d/cocoa/SGRef.h"

#include <cstdio>

class CListPopUp;

using WidgetBinding::Slot;

// A reference to the tutorial's own event, not a second one: listeners connected through either
// name hear the same Fire.
TEvent<CSceneLayer*>& CChangeNamePopup::OnClosed = TutorialEvents::NameChangeClosed;

CChangeNamePopup::~CChangeNamePopup()
{
    CChangeNamePopup::Release();
}

void CChangeNamePopup::onEnter()
{
    CBaseSGBLayer::onEnter();
    const CTutorialMgr* pTutorial = CGameWorld::GetTutorialMgr();
    const CGamePlayer* pPlayer = ScreenKit::Player();
    // A missing player counts as not yet renamed, so a running tutorial then hides the cancel
    // button too.
    const bool bTutorial =
        pTutorial != nullptr && pTutorial->IsSequenceRunning() && (pPlayer == nullptr || !pPlayer->IsTeamNameChanged());
    if (m_pCancelBtn != nullptr)
        m_pCancelBtn->setVisible(!bTutorial);
    PlayTimeline(bTutorial ? "tuto" : "default");
}

bool CChangeNamePopup::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseSGBLayer::Init(info))
        return false;
    setTouchPriority(3);
    // Drops a rename still followed from an earlier use, so its end can't close the newly opened
    // popup.
    m_rename.Cancel();
    WidgetBinding::SetText(m_pTitle, ProfileScreens::Localize("##IDS_PROFILE_NAME##"));
    // The limit goes in as text, here "20", and the same kMaxLength is given to the input field
    // below, so label and field agree.
    char szLimit[16];
    std::snprintf(szLimit, sizeof(szLimit), "%d", kMaxLength);
    const std::string strRemain = IGameLocalization::Get().LocalizeParam("##IDS_TEAM_NAME_LIMIT##", szLimit);
    WidgetBinding::SetText(m_pRemainLabel, strRemain);
    if (m_pRemainLabel != nullptr)
        m_pRemainLabel->setVisible(true);
    if (m_pApplyBtn != nullptr)
    {
        CItemsButton::SBTInitInfo apply(this, "##IDS_BT_APPLY##", sgcontrol_selector(CChangeNamePopup::OnApply));
        apply.itemId = kRenameItem;
        // One rename item per change.
        apply.price = 1;
        (void)m_pApplyBtn->Init(apply);
    }
    CCustomButton::Setup(m_pCancelBtn, "##IDS_BT_CANCEL##", true, sgcontrol_selector(CChangeNamePopup::OnCancel), this);
    if (m_pNameInput != nullptr)
    {
        const CGamePlayerData* pPlayer = ScreenKit::PlayerData();
        CSGBTextInput::STIInitInfo input;
        // The current club name is the placeholder; OnApply falls back to it when the field is
        // left empty.
        input.placeholder = pPlayer != nullptr ? pPlayer->GetProfile().teamName : std::string();
        input.clearOnBegin = false;
        input.spare = false;
        input.maxLength = kMaxLength;
        input.filterMode = 4;
        (void)m_pNameInput->Init(input);
        m_pNameInput->SetKeyboardVisible(true);
    }
    return true;
}

void CChangeNamePopup::Release()
{
    // Cancelled first because the callback captures this popup and would call Close on it.
    m_rename.Cancel();
    CBaseSGBLayer::Release();
    if (m_pNameInput != nullptr)
        m_pNameInput->Release();
    if (m_pApplyBtn != nullptr)
        m_pApplyBtn->Release();
}

CSceneLayer::TLayerInfo CChangeNamePopup::GetLayerInfo()
{
    return WidgetBinding::PopupLayerInfo(kKindPopup);
}

bool CChangeNamePopup::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"title_v2", Slot(m_pTitle)},
                                {"remainCharsLbl", Slot(m_pRemainLabel)},
                                {"cancelButton", Slot(m_pCancelBtn)},
                                {"cityName", Slot(m_pNameInput)},
                                {"itembtn", Slot(m_pApplyBtn)}});
}

void CChangeNamePopup::OnCancel(sg2d::SGObject*, unsigned int)
{
    // Once the rename is under way, its own end closes the popup; cancelling now would remove it
    // without OnClosed being fired.
    if (m_rename.IsRunning())
        return;
    if (CGameScene* pScene = CGameViewDirector::CurrentGameScene())
        (void)pScene->RemoveLayer(this);
}

void CChangeNamePopup::OnApply(sg2d::SGObject*, unsigned int)
{
    // Ignoring taps while a rename runs prevents a second command, and so a second item being
    // asked for.
    if (m_pNameInput == nullptr || m_rename.IsRunning())
        return;
    std::string strName = m_pNameInput->GetText();
    // Checked before anything else, so a bad name leaves the popup open for another try and no
    // command is sent.
    if (CLocalizationMgr::HasForbiddenWords(strName))
    {
        m_pNameInput->SetText(strName);
        CBasicPopup::TBPInitInfo error;
        error.title = ProfileScreens::Localize("##IDS_GEN_ERROR##");
        error.text = ProfileScreens::Localize("##IDS_FORBIDEN_CHAR##");
        (void)CBasicPopup::Show(error);
        return;
    }
    const std::string strPlaceholder = m_pNameInput->GetPlaceholder();
    // An empty field means the placeholder. If that is the club's current name, the next check
    // closes the popup without a command.
    if (strName.empty())
        strName = strPlaceholder;
    const CGamePlayerData* pRecord = ScreenKit::PlayerData();
    // An empty field or the same name changes nothing, so it costs nothing.
    if (strName.empty() || (pRecord != nullptr && strName == pRecord->GetProfile().teamName))
    {
        Close();
        return;
    }
    CGamePlayer* pPlayer = ScreenKit::Player();
    // Null means that no rename was started, or that there is no player. The shop list for the
    // rename item then opens and this popup stays. With a result, the popup closes when the
    // command ends, whether or not it succeeded.
    CGameCommand::TResult* pResult = pPlayer != nullptr ? pPlayer->ChangeTeamName(strName) : nullptr;
    if (pResult == nullptr)
    {
        (void)ScreenOpeners::Ask<CListPopUp, TShopListArgs>(
            ProfileScreens::ChangeItemShopList(ProfileScreens::Localize("##IDS_PROFILE_NAME##")));
        return;
    }
    (void)m_rename.Follow(
        pResult, [this](bool, CKeloLatentResult*) { Close(); }, CScreenCommand::Quiet());
}

void CChangeNamePopup::Close()
{
    // Held while the listeners run: the pop may let the last reference go.
    const sg2d::SGRef<sg2d::SGObject> pKeepAlive(this);
    if (CGameScene* pScene = CGameViewDirector::CurrentGameScene())
        (void)pScene->RemoveLayer(this);
    // Fired after the removal, so listeners find the popup already taken off the scene.
    OnClosed.Fire(this);
}
