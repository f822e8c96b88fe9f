/*
 * Builds a small face-over-kit picture from a card record and a team profile. Init empties the
 * shirt container and then takes one of two paths: a darkened anonymous face and kit when no card
 * definition is found, or the player's own face and kit, with an optional fade out of the dark.
 * ShowFace replaces the face at each call, while AddKit only adds, so the clearing in Init is what
 * keeps a reused icon from piling up kits.
 */
#include "classes/client/view/gui/match/CTeamPlayerIcon.h"

#include "classes/client/view/gui/framework/CFaceGenerationMgr.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/common/data/CCardData.h"
#include "classes/common/data/CCardDef.h"
#include "classes/common/data/CProfileMgr.h"
#include "sg2d/cocoa/SGString.h"

#include <cstring>

namespace
{
const char* const kAnonymousFace = "0-0-0-0-0-0";
const uint8_t kDarkOpacity = 200;
constexpr int kGoalkeeper = 0;
const sg2d::sgColor3B kBlack = {0, 0, 0};
const sg2d::sgColor3B kWhite = {255, 255, 255};
} // namespace

CTeamPlayerIcon* CTeamPlayerIcon::GetOrCreate(CGameViewDirector* pDirector, sg2d::SGNode* pParent)
{
    return GetOrCreateLayer<CTeamPlayerIcon>(pDirector, pParent);
}

bool CTeamPlayerIcon::onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    // Only names assigned to this very object are taken; those meant for another target are left
    // to others.
    if (pTarget != this || pName == nullptr)
        return false;
    const char* szName = pName->getCString();
    for (auto [szMember, ppNode] : {std::pair{"playerImage", &m_pPlayerImage},
                                    {"shirtContainer", &m_pShirtContainer},
                                    {"iconBG", &m_pIconBG},
                                    {"iconBorder", &m_pIconBorder}})
        if (std::strcmp(szName, szMember) == 0)
        {
            *ppNode = pNode;
            return true;
        }
    return false;
}

bool CTeamPlayerIcon::Init(const TIconInitInfo& info)
{
    if (!CBaseSGBLayer::Init(info))
        return IsInitialised();
    setTouchEnabled(false);
    // A missing record and a record without a definition end in the same silhouette.
    const CCardDef* pDef = info.pCardData != nullptr ? info.pCardData->GetCardDef() : nullptr;
    if (m_pShirtContainer != nullptr)
        m_pShirtContainer->removeAllChildrenWithCleanup(true);
    if (pDef == nullptr)
    {
        ShowFace(kAnonymousFace);
        GameUtils::SetSpritesColorAndOpacity(m_pPlayerImage, kBlack, kDarkOpacity, 0.0f);
        GameUtils::SetSpritesColorAndOpacity(AddKit(CProfileMgr::CreateLayerNode(info.teamProfile.shirt)), kBlack,
                                             kDarkOpacity, 0.0f);
        return IsInitialised();
    }
    ShowFace(pDef->GetVisualID());
    // A goalkeeper's kit is built from the shirt id of his card definition, anyone else's from the
    // team profile.
    AddKit(pDef->GetType() != kGoalkeeper ? CProfileMgr::CreateLayerNode(info.teamProfile.shirt)
                                          : CProfileMgr::CreateProfileNodeFromString(pDef->GetShirtId()));
    if (info.bReveal)
    {
        // The dark look is set with zero duration first, so that the second call has something to
        // fade from over kRevealSeconds.
        GameUtils::SetSpritesColorAndOpacity(m_pPlayerImage, kBlack, kDarkOpacity, 0.0f);
        GameUtils::SetSpritesColorAndOpacity(m_pPlayerImage, kWhite, 255, kRevealSeconds);
        // A black copy of the side's kit goes in after the real one and fades to opacity 0. It
        // stays in the container, transparent, until the next Init clears it.
        sg2d::SGNode* pShadow = AddKit(CProfileMgr::CreateLayerNode(info.teamProfile.shirt));
        GameUtils::SetSpritesColor(pShadow, kBlack, 0.0f);
        GameUtils::SetSpritesOpacity(pShadow, 0, kRevealSeconds);
    }
    return IsInitialised();
}

void CTeamPlayerIcon::ShowFace(const std::string& strFace)
{
    if (m_pPlayerImage == nullptr)
        return;
    // The old face goes even if no new one can be made, so the icon ends up empty instead of
    // showing an earlier player.
    m_pPlayerImage->removeAllChildrenWithCleanup(true);
    CGameViewDirector* pDirector = CGameViewDirector::Get();
    sg2d::SGNode* pFace = pDirector != nullptr ? pDirector->GetFaceGenerationMgr().CreateFaceSprite(strFace) : nullptr;
    if (pFace != nullptr)
        m_pPlayerImage->addChild(pFace);
}

// The kit goes in a holder of its own, so that its sprites can be tinted apart from another kit layer.
sg2d::SGNode* CTeamPlayerIcon::AddKit(sg2d::SGNode* pKit)
{
    if (pKit == nullptr || m_pShirtContainer == nullptr)
        return nullptr;
    sg2d::SGNode* pHolder = sg2d::SGNode::create();
    pHolder->addChild(pKit);
    m_pShirtContainer->addChild(pHolder);
    return pHolder;
}
