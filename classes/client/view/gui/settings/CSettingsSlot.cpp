/*
 * Shows a row of the settings' main page and opens what lies behind it: a settings page or, for
 * the account, one of four popups. Init keeps the row id, which decides the icon, the language
 * mark and, in OnTapped, the destination. OpenAccountPopup uses none of the row's state; it
 * chooses from the logged user's authentications and from what the key-value store holds about an
 * unfinished e-mail confirmation.
 */
#include "classes/client/view/gui/settings/CSettingsSlot.h"

#include "KeloFramework/classes/core/CKeloKeyValueStore.h"
#include "KeloFramework/classes/core/KeloLog.h"
#include "KeloFramework/classes/server/CKeloServer.h"
#include "KeloFramework/classes/server/CUserInfo.h"
#include "classes/client/system/CGameService.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/ScreenArguments.h"
#include "classes/client/view/gui/kit/ScreenOpeners.h"
#include "classes/client/view/gui/settings/CSettingsPopup.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CMainData.h"
#include "sg2d/layers_scenes_transitions_nodes/SGLayerGradient.h"
#include "sg2d/sprite_nodes/SGSprite.h"

// Declarations are enough, as these popups serve just as template arguments that tell the openers
// which screen is meant.
class CAccountManagePopup;
class CChangePasswordWithCodePopup;
class CConfirmRegisterPopup;
class CMyAccountPopup;

namespace
{
bool CustomIsTrue(const KeloServer::CUserInfo& user, const char* szKey)
{
    // Custom values are texts, and just the exact "true" counts; a missing key, "True" or "1"
    // gives false.
    const auto it = user.custom.find(szKey);
    return it != user.custom.end() && it->second == "true";
}

// The user id of the user's authentication of the kind; empty when it has none.
std::string AuthenticationId(const KeloServer::CUserInfo& user, const char* szKind)
{
    const auto it = user.authentications.find(szKind);
    return it != user.authentications.end() ? it->second.userId : std::string();
}
} // namespace

const char* CSettingsSlot::IconFrame(int32_t nRowId)
{
    // Account and language share a frame, and the language mark that Init shows tells them apart.
    // An id without a frame gives null, which Init has to handle.
    switch (nRowId)
    {
    case kRowAccount:
    case kRowLanguage:
        return "grpEsp_iconaccountsetting@2x.png";
    case kRowSound:
        return "grpEsp_iconsoundsetting@2x.png";
    case kRowInfo:
        return "grpEsp_iconinfosetting@2x.png";
    case kRowNotifications:
        return "grpEsp_iconnotificationsetting@2x.png";
    case kRowCredits:
        return "grpEsp_iconcreditssettings@2x.png";
    default:
        return nullptr;
    }
}

CSettingsSlot::~CSettingsSlot()
{
    CSettingsSlot::Release();
}

bool CSettingsSlot::Init(const CSceneLayer::TInitInfo& info)
{
    const TSlotInitInfo& slotInfo = WidgetBinding::InfoAs<TSlotInitInfo>(info);
    if (!CBaseSGBSlot::Init(info) || !IsInitialised())
        return IsInitialised();
    m_nRowId = slotInfo.rowId;
    if (m_pLanguageMark != nullptr)
        m_pLanguageMark->setVisible(m_nRowId == kRowLanguage);
    const char* szFrame = IconFrame(m_nRowId);
    // A null frame is kept from the sprite call. The row then goes without an icon but still gets
    // its name.
    sg2d::SGSprite* pIcon = szFrame != nullptr ? sg2d::SGSprite::createWithSpriteFrameName(szFrame) : nullptr;
    if (szFrame == nullptr)
        g_pLogFunc("WARN", "CSettingsSlot::Init(): row %d has no icon", m_nRowId);
    if (pIcon != nullptr && m_pIconContainer != nullptr)
        m_pIconContainer->addChild(pIcon);
    WidgetBinding::SetText(m_pName, IGameLocalization::Get().Localize(slotInfo.textId));
    return true;
}

void CSettingsSlot::Release()
{
    // Takes out the icon that Init added, so a row initialised again does not collect a second
    // one. It runs before the base Release, while the initialised state can still be checked.
    if (IsInitialised() && m_pIconContainer != nullptr)
        m_pIconContainer->removeAllChildrenWithCleanup(true);
    CBaseSGBSlot::Release();
}

bool CSettingsSlot::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    using WidgetBinding::Slot;
    // The highlight goes to SetHighlight and not to a member, so it is handled ahead of the table.
    if (WidgetBinding::Is(pName, "pressedEffect"))
    {
        SetHighlight(pNode);
        return true;
    }
    return WidgetBinding::Bind(
        pName, pNode,
        {{"name_v2", Slot(m_pName)}, {"iconContainer", Slot(m_pIconContainer)}, {"iconIdioma", Slot(m_pLanguageMark)}});
}

void CSettingsSlot::OnTapped()
{
    // Tested first, because the account row's id does not lead to a settings page.
    if (m_nRowId == kRowAccount)
    {
        OpenAccountPopup(true);
        return;
    }
    // The range check and the assignment below rely on the row ids running on without gaps and
    // equalling the page numbers: the language row, built with 3, opens page 3.
    if (m_nRowId < kRowSound || m_nRowId > kRowCredits)
        return;
    TSettingsArgs page;
    page.page = m_nRowId;
    (void)Screens::Open<CSettingsPopup>(page);
}

void CSettingsSlot::OpenAccountPopup(bool bFromSettings)
{
    KeloServer::CKeloServer* pServer = KeloServer::CKeloServer::GetInstance();
    const KeloServer::CUserInfo* pUser = pServer != nullptr ? pServer->GetLoggedUser() : nullptr;
    const bool bEmail = pUser != nullptr && pUser->authentications.count("email") != 0;
    // Both halves of the condition need a user, so pUser can be dereferenced in this block.
    if (bEmail || (pUser != nullptr && CustomIsTrue(*pUser, "TBAccountByLogin")))
    {
        TMyAccountArgs info;
        // The e-mail authentication wins when the user has both; an account by login falls back to
        // the internal id, which may be empty.
        info.accountName = AuthenticationId(*pUser, bEmail ? "email" : "internal");
        if (!bEmail && info.accountName.empty())
            g_pLogFunc("WARN", "CSettingsSlot::OpenAccountPopup(): an account by login without an internal "
                               "authentication: its name is left empty");
        CGameDataMgr* pData = CGameDataMgr::GetInstance();
        const CMainData* pMain = pData != nullptr ? pData->GetMainData() : nullptr;
        info.nick = pMain != nullptr ? pMain->GetNick() : std::string();
        info.slideIn = bFromSettings;
        (void)Screens::Open<CMyAccountPopup>(info);
        return;
    }
    CGameService* pService = CGameService::GetInstance();
    CKeloKeyValueStore* pStore = pService != nullptr ? pService->GetKeyValueStore() : nullptr;
    // Empty means no confirmation is waiting or there is no store. A text that is not empty
    // therefore proves that pStore is set, which the next condition depends on.
    const std::string strPending = pStore != nullptr ? pStore->GetString("emailConfirmationPending", "") : "";
    if (strPending.empty())
    {
        // No known account and nothing pending, so the player gets the general account popup.
        TAccountManageArgs info;
        info.slideIn = bFromSettings;
        (void)Screens::Open<CAccountManagePopup>(info);
    }
    else if (pStore->GetBool("passwordConfirmationPending", false))
    {
        TConfirmRegisterArgs info;
        info.email = strPending;
        // Without a logged user this is false.
        info.noCommercial = pUser != nullptr && CustomIsTrue(*pUser, "noCommercial");
        info.reopenCreate = true;
        info.slideBoth = bFromSettings;
        (void)ScreenOpeners::Open<CConfirmRegisterPopup, TConfirmRegisterArgs>(info);
    }
    else
    {
        // An address is pending but the password flag is not set, so the popup for the code opens
        // with that address.
        TPasswordCodeArgs info;
        info.email = strPending;
        info.slide = bFromSettings;
        (void)ScreenOpeners::Open<CChangePasswordWithCodePopup, TPasswordCodeArgs>(info);
    }
}
