#include "classes/client/view/gui/headers/CHeaderCompMain.h"

#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/CGameScene.h"
#include "classes/client/view/gui/widgets/WidgetBinding.h"

#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CGameWorldData.h"

#include "extensions/GUI/SGControlButton.h"
#include "sg2d/actions/SGEaseSineInOut.h"
#include "sg2d/actions/SGMoveTo.h"
#include "sg2d/cocoa/SGString.h"


using namespace sg2d;

namespace
{
// Which nodes each mode shows: main, reduced, title.
struct SModeRow
{
    const char* szName;
    bool abShown[3];
};

const SModeRow kModeRows[] = {
    {"homeBtn", {false, true, true}},        {"iconHome", {false, true, false}},
    {"contextLabel", {false, false, true}},  {"profileBtn", {true, false, false}},
    {"profileNode", {true, false, false}},   {"headerCityComp", {true, false, false}},
    {"premiumBtnNode", {true, true, true}},  {"premiumBtn", {true, true, true}},
    {"iconContainer", {true, false, false}},
};

// The name of the local player's team; empty without a player record.
std::string PlayerTeamName()
{
    const CGameDataMgr* pData = CGameDataMgr::GetInstance();
    const CGameWorldData* pWorld = pData ? pData->GetWorldData() : nullptr;
    const CGamePlayerData* pPlayer = pWorld ? pWorld->GetPlayerData() : nullptr;
    return pPlayer ? pPlayer->GetProfile().teamName : std::string();
}

void SetVisible(SGNode* pNode, bool bVisible)
{
    if (pNode != nullptr)
        pNode->setVisible(bVisible);
}
} // namespace

CHeaderCompMain::~CHeaderCompMain()
{
    CBaseSGBLayer::Release();
}

bool CHeaderCompMain::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseSGBLayer::Init(info) || !IsInitialised())
        return IsInitialised();
    m_bButtonsBlocked = false;
    m_bHomePopsToCity = true;
    CCustomButton::Setup(m_pHomeBtn, "", false, sgcontrol_selector(CHeaderCompMain::OnHomePressed), this);
    CCustomButton::Setup(m_pPremiumBtn, "", false, nullptr, nullptr);
    if (m_pProfileBtn != nullptr)
        (void)SetupButton(m_pProfileBtn, "", nullptr);
    if (m_pFooter != nullptr)
    {
        m_pFooter->stopActionByTag(kFooterSlideTag);
        m_pFooter->setVisible(true);
        m_pFooter->setPositionY(-m_pFooter->getContentSize().height);
    }
    m_bFooterShown = false;
    const std::string strTeam = PlayerTeamName();
    if (!strTeam.empty())
        SetCityName(strTeam.c_str());
    ApplyMode(kModeMain, "");
    SetButtonsEnabled(true);
    return IsInitialised();
}

const char* CHeaderCompMain::GetSGBFile()
{
    return "common/resources/layout/components/headerComps/headerMain.sgbi";
}

bool CHeaderCompMain::onAssignSGBMemberVariable(SGObject* pTarget, SGString* pName, SGNode* pNode)
{
    using WidgetBinding::Slot;
    if (!WidgetBinding::Bind(pName, pNode,
                             {{"header", Slot(m_pHeader)},
                              {"footer", Slot(m_pFooter)},
                              {"headerCityComp", Slot(m_pHeaderCity)},
                              {"iconHome", Slot(m_pIconHome)},
                              {"profileNode", Slot(m_pProfileNode)},
                              {"premiumBtnNode", Slot(m_pPremiumNode)},
                              {"iconContainer", Slot(m_pIconContainer)},
                              {"eventoCompeticion", Slot(m_pEventBadge)},
                              {"cityName_v2", Slot(m_pCityName)},
                              {"contextLabel", Slot(m_pContextLabel)},
                              {"homeBtn", Slot(m_pHomeBtn)},
                              {"premiumBtn", Slot(m_pPremiumBtn)},
                              {"profileBtn", Slot(m_pProfileBtn)}}))
        return CBaseSGBLayer::onAssignSGBMemberVariable(pTarget, pName, pNode);
    m_members[pName->getCString()] = pNode;
    return true;
}

SGNode* CHeaderCompMain::GetMember(const char* szName) const
{
    auto it = m_members.find(szName);
    return it != m_members.end() ? it->second : nullptr;
}

bool CHeaderCompMain::IsTouchInside(SGTouch* pTouch)
{
    if (isVisible() && m_pHeader != nullptr && HitTest(m_pHeader, pTouch))
        return true;
    return m_bFooterShown && m_pFooter != nullptr && HitTest(m_pFooter, pTouch);
}

void CHeaderCompMain::Configure(const THeaderConfig& config)
{
    setTouchEnabled(true);
    setVisible(config.visible);
    if (!config.visible)
        return;
    if (config.bringToFront && getParent() != nullptr)
    {
        getParent()->reorderChild(this, 0);
        getParent()->sortAllChildren();
    }
    if (!config.cityName.empty())
        SetCityName(config.cityName.c_str());
    SetShown(config.boostFooterShown, config.boostFooterAnimated);
    if (config.mode >= kModeMain && config.mode <= kModeTitle)
        ApplyMode(config.mode, config.title);
    SetVisible(m_pEventBadge, config.eventBadgeVisible);
}

void CHeaderCompMain::ApplyMode(int nMode, const std::string& strTitle)
{
    m_nMode = nMode;
    for (const SModeRow& row : kModeRows)
        SetVisible(GetMember(row.szName), row.abShown[nMode - 1]);
    // Reduced mode offers the way home; the title mode shows it without letting it work. Blocked buttons stay off.
    if (m_pHomeBtn != nullptr && nMode != kModeMain)
        m_pHomeBtn->SetEnabled(nMode == kModeReduced && !m_bButtonsBlocked);
    if (nMode == kModeTitle && m_pContextLabel != nullptr)
        m_pContextLabel->SetText(strTitle);
}

void CHeaderCompMain::SetShown(bool bShown, bool bAnimated)
{
    if (bShown == m_bFooterShown || m_pFooter == nullptr)
        return;
    m_pFooter->stopActionByTag(kFooterSlideTag);
    const SGPoint target(m_pFooter->getPositionX(), bShown ? 0.0f : -m_pFooter->getContentSize().height);
    if (bAnimated)
    {
        SGAction* pSlide = SGEaseSineInOut::create(SGMoveTo::create(kFooterSlideTime, target));
        pSlide->setTag(kFooterSlideTag);
        m_pFooter->runAction(pSlide);
    }
    else
    {
        m_pFooter->setPosition(target);
    }
    m_bFooterShown = bShown;
}

void CHeaderCompMain::DisableButtons()
{
    m_bButtonsBlocked = true;
    SetButtonsEnabled(false);
}

void CHeaderCompMain::EnableButtons()
{
    m_bButtonsBlocked = false;
    SetButtonsEnabled(true);
}

void CHeaderCompMain::SetButtonsEnabled(bool bEnabled)
{
    if (m_pPremiumBtn != nullptr)
        m_pPremiumBtn->SetEnabled(bEnabled);
    if (m_pProfileBtn != nullptr)
        m_pProfileBtn->setEnabled(bEnabled);
    if (m_pHomeBtn != nullptr)
        m_pHomeBtn->SetEnabled(bEnabled && m_nMode != kModeTitle);
}

void CHeaderCompMain::SetCityName(const char* szText)
{
    if (m_pCityName != nullptr && szText != nullptr)
        m_pCityName->SetString(szText);
}

float CHeaderCompMain::GetHeaderHeight() const
{
    float fHeight = m_pHeader != nullptr ? m_pHeader->getContentSize().height : 0.0f;
    if (m_pHeaderCity != nullptr)
        fHeight += m_pHeaderCity->getContentSize().height;
    return fHeight;
}

void CHeaderCompMain::OnHomePressed(SGObject*, unsigned int)
{
    OnHomeTapped.Fire(this);
    if (m_bHomePopsToCity)
        GoHome();
}

void CHeaderCompMain::GoHome()
{
    m_bHomePopsToCity = true;
    if (CGameScene* pScene = CGameScene::GetRunning())
        pScene->PopToFirstLayer();
    OnReturnedHome.Fire(this);
}
