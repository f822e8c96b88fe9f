/*
 * Proposes a world to a new player and reports the one accepted on Play through a single static
 * result. Show starts that result, sets up the screen and pushes it, after which m_bAnswering
 * marks that this screen owes the answer. Play settles the debt with the world or a failure; a
 * Release that comes first settles it with a failure. Changing the world opens the list popup and
 * waits on its separate result, which only replaces the proposal and never answers for this
 * screen.
 */
#include "classes/client/view/gui/account/CUniverseJoinPopup.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/account/CAccountAssociatePopup.h"
#include "classes/client/view/gui/account/CUniverseSelectPopup.h"
#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/CGameScene.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/scenes/CStartupPopupsDefault.h"
#include "classes/common/IGameLocalization.h"

CUniverseJoinPopup::TResult& CUniverseJoinPopup::Show(const TPopupInitInfo& info)
{
    // Only a result that is not pending is started anew; resetting a pending one would cut off
    // those still waiting for it.
    if (ms_result.GetState() != CKeloLatentObject::STATE_PENDING)
    {
        ms_result.Reset();
        (void)ms_result.Start();
    }
    CGameScene* pScene = CGameViewDirector::CurrentGameScene();
    CUniverseJoinPopup* pPopup = pScene != nullptr ? GetOrCreate(CGameViewDirector::Get(), nullptr) : nullptr;
    // The tests run in this order so that Init is only called on a popup that exists.
    if (pPopup == nullptr || !pPopup->Init(info))
    {
        g_pLogFunc("WARN", "CUniverseJoinPopup::Show(): %s",
                   pScene == nullptr ? "no game scene" : "the welcome screen cannot be had");
        // The scene never received this popup, so it is given back here.
        if (pPopup != nullptr)
            CBaseSGBLayer::ReturnUnheld(pPopup);
        // The screen has not taken on the answer yet, so Show fails the result itself. A caller
        // can therefore receive a result that is already finished and has to check its state
        // before waiting. The test for pending keeps it from being completed twice.
        if (ms_result.GetState() == CKeloLatentObject::STATE_PENDING)
            ms_result.Complete(false, std::string(), -1);
        return ms_result;
    }
    // From here on the screen owes the answer: a push the scene drops ends in its release, which fails it.
    pPopup->m_bAnswering = true;
    pScene->PushLayer(pPopup);
    return ms_result;
}

CUniverseJoinPopup* CUniverseJoinPopup::GetOrCreate(CGameViewDirector* pDirector, sg2d::SGNode* pParent)
{
    return GetOrCreateLayer<CUniverseJoinPopup>(pDirector, pParent);
}

std::string CUniverseJoinPopup::ChooseUniverse(int nLanguage)
{
    return CStartupPopupsDefault::ChooseWorld(nLanguage);
}

CUniverseJoinPopup::~CUniverseJoinPopup()
{
    CUniverseJoinPopup::Release();
}

bool CUniverseJoinPopup::Init(const CSceneLayer::TInitInfo& info)
{
    const TPopupInitInfo& popupInfo = WidgetBinding::InfoAs<TPopupInitInfo>(info);
    // A layer that is already initialised keeps its present world and texts and still reports
    // true.
    if (!CBaseSGBLayer::Init(info))
        return IsInitialised();
    IGameLocalization& texts = IGameLocalization::Get();
    WidgetBinding::SetText(m_pTitle, texts.Localize("##IDS_UNIVERSE_JOIN_TITLE##"));
    WidgetBinding::SetText(m_pDescription, texts.Localize("##IDS_UNIVERSE_JOIN_DESC##"));
    WidgetBinding::SetText(m_pLoginLabel, texts.Localize("##IDS_WELLCOME_LOGIN##"));
    WidgetBinding::SetText(m_pChangeLabel, texts.Localize("##IDS_CHANGE_UNIVERSE##"));
    CCustomButton::Setup(m_pPlay, "##IDS_BT_PLAY##", true, sgcontrol_selector(CUniverseJoinPopup::OnPlay), this);
    CCustomButton::Setup(m_pChange, "", true, sgcontrol_selector(CUniverseJoinPopup::OnChangeUniverse), this);
    CCustomButton::Setup(m_pLogin, "", true, sgcontrol_selector(CUniverseJoinPopup::OnLogin), this);
    // A world given by the caller wins over the choice by language. Both can come out empty; the
    // screen is then shown without a world, and Play ends in a failure.
    m_strUniverse = popupInfo.universe.empty() ? ChooseUniverse(popupInfo.language) : popupInfo.universe;
    ShowUniverse();
    return IsInitialised();
}

void CUniverseJoinPopup::Release()
{
    // The list's result can outlive this screen, so the listener is taken off before a late choice
    // could call into a released object.
    if (m_pListResult != nullptr)
    {
        m_pListResult->RemoveListenersOf(this);
        m_pListResult = nullptr;
    }
    // A screen let go unanswered (the scene replaced) fails the answer, so that the next Show starts afresh.
    if (m_bAnswering)
    {
        // Cleared before completing, so that a further Release, such as the one in the destructor,
        // does not answer again.
        m_bAnswering = false;
        if (ms_result.GetState() == CKeloLatentObject::STATE_PENDING)
            ms_result.Complete(false, std::string(), -1);
    }
    CBaseSGBLayer::Release();
}

CSceneLayer::TLayerInfo CUniverseJoinPopup::GetLayerInfo()
{
    TLayerInfo info = WidgetBinding::PopupLayerInfo(kKindScreen);
    info.hidesPrevious = true;
    return info;
}

bool CUniverseJoinPopup::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    using WidgetBinding::Slot;
    return WidgetBinding::Bind(pName, pNode,
                               {{"bienvenidos", Slot(m_pTitle)},
                                {"bienvenidostexto", Slot(m_pDescription)},
                                {"servidorActual", Slot(m_pCurrent)},
                                {"servidorCambiar", Slot(m_pChangeLabel)},
                                {"login", Slot(m_pLoginLabel)},
                                {"loginBtn", Slot(m_pLogin)},
                                {"playButton", Slot(m_pPlay)},
                                {"ButtonservidorCambiar", Slot(m_pChange)}});
}

void CUniverseJoinPopup::OnPlay(sg2d::SGObject*, unsigned int)
{
    // A second tap, or one on a screen that was not pushed by Show, finds no debt and does
    // nothing.
    if (!m_bAnswering)
        return;
    // Cleared before the pop, because the Release that may follow would otherwise fail the result
    // before or after the real answer.
    m_bAnswering = false;
    CGameScene* pScene = CGameViewDirector::CurrentGameScene();
    if (m_strUniverse.empty())
    {
        // No world to join: the screen goes first, so that the error shown for the failure stands alone.
        g_pLogFunc("WARN", "CUniverseJoinPopup::OnPlay(): no world to propose");
        if (pScene != nullptr)
            pScene->PopTopLayer();
        if (ms_result.GetState() == CKeloLatentObject::STATE_PENDING)
            ms_result.Complete(false, std::string(), -1);
        return;
    }
    // Another screen sharing the result may have answered already; that first answer stands and
    // this screen just closes.
    if (ms_result.GetState() == CKeloLatentObject::STATE_PENDING)
        ms_result.Complete(true, m_strUniverse, 0);
    if (pScene != nullptr)
        pScene->PopTopLayer();
}

void CUniverseJoinPopup::OnChangeUniverse(sg2d::SGObject*, unsigned int)
{
    // Takes off the listener of an earlier list that has not answered, so one choice does not
    // arrive twice.
    if (m_pListResult != nullptr)
        m_pListResult->RemoveListenersOf(this);
    CKeloLatentResult* pList = CUniverseSelectPopup::Show(CUniverseSelectPopup::TPopupInitInfo());
    // A result that is ready at once has nothing left to announce, so the handler is called
    // directly instead of waiting for an event.
    if (pList->IsReady())
    {
        m_pListResult = nullptr;
        OnUniverseSelected(pList);
        return;
    }
    // Kept so that Release can take the listener off while the list is still open.
    m_pListResult = pList;
    AddListener(pList, this, &CUniverseJoinPopup::OnUniverseSelected);
}

void CUniverseJoinPopup::OnLogin(sg2d::SGObject*, unsigned int)
{
    (void)CAccountAssociatePopup::Show(CAccountAssociatePopup::TPopupInitInfo());
}

void CUniverseJoinPopup::OnUniverseSelected(CKeloLatentResult* pResult)
{
    // This wait is over, so Release has nothing to take off. In the direct call the pointer is
    // already null and the test changes nothing.
    if (pResult == m_pListResult)
        m_pListResult = nullptr;
    // Closing the list fails its result, which leaves the world proposed so far untouched.
    if (pResult == nullptr || pResult->GetState() != CKeloLatentObject::STATE_DONE)
        return;
    // The cast requires a result that holds a string, as the world list's does. The reference
    // points into that result, so the name is copied into the member below.
    const std::string& strWorld = *static_cast<TResult*>(pResult)->GetResult();
    if (strWorld.empty())
        return;
    m_strUniverse = strWorld;
    ShowUniverse();
}

void CUniverseJoinPopup::ShowUniverse()
{
    // The world id comes from the shared list: plain text after the localized lead and a blank, whether proposed or
    // chosen from the list.
    WidgetBinding::SetText(m_pCurrent,
                           IGameLocalization::Get().Localize("##IDS_JOIN_UNIVERSE_NOW##") + " " + m_strUniverse);
}
