/*
 * Draws a card's level badge from two numbers, the category and the XP. Init, SetCard and SetXP
 * store them, and Refresh looks the XP up in the level table and sets frame, label, pips and ring
 * from the entry found. Init itself does not refresh; its values reach the widgets in onEnter.
 * SetSGBName must have run with the layout's ring image bound for there to be a ring, and Refresh
 * passes over widgets that are null.
 */
#include "classes/client/view/gui/kit/CCardLevel.h"

#include "classes/client/view/gui/components/CCustomLabelTTF.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/data/CCardData.h"
#include "classes/common/data/CCardDef.h"
#include "classes/common/data/CCardLevelsDef.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/game/CCard.h"
#include "sg2d/misc_nodes/SGProgressTimer.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <string>

using WidgetBinding::Slot;

CCardLevel* CCardLevel::GetOrCreate(CGameViewDirector* pDirector, sg2d::SGNode* pParent)
{
    return GetOrCreateLayer<CCardLevel>(pDirector, pParent);
}

CCardLevel::~CCardLevel()
{
    CCardLevel::Release();
}

// The order of the frames is the category number, which Refresh and GetFrame use as the index; the
// pips likewise fill from index 0.
bool CCardLevel::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"standardCardNivel", Slot(m_frames[0])},
                                {"bronzeCardNivel", Slot(m_frames[1])},
                                {"silverCardNivel", Slot(m_frames[2])},
                                {"goldCardNivel", Slot(m_frames[3])},
                                {"diamondCardNivel", Slot(m_frames[4])},
                                {"nivel01", Slot(m_pips[0])},
                                {"nivel02", Slot(m_pips[1])},
                                {"nivel03", Slot(m_pips[2])},
                                {"nivel04", Slot(m_pips[3])},
                                {"progresoNivel", Slot(m_pRingImage)},
                                {"numNivel", Slot(m_pLevel)},
                                {"xpLbl", Slot(m_pXPEarned)}});
}

void CCardLevel::SetSGBName(const char* szName)
{
    CBaseSGBLayer::SetSGBName(szName);
    // Checked after the base's call, when the image can be bound. An existing ring is kept, so a
    // repeated call does not add a second one.
    if (m_pRingImage == nullptr || m_pRing != nullptr || m_pRingImage->getParent() == nullptr)
        return;
    // The ring draws the layout's image radially; the image itself leaves the tree.
    sg2d::SGNode* pParent = m_pRingImage->getParent();
    m_pRing = sg2d::SGProgressTimer::create(m_pRingImage);
    m_pRing->setType(sg2d::kSGProgressTimerTypeRadial);
    m_pRing->setAnchorPoint(sg2d::SGPoint(0.5f, 0.5f));
    m_pRing->setPosition(m_pRingImage->getPosition());
    m_pRing->setPercentage(0);
    // The ring takes over the image's z-order, so it keeps the same layer among its siblings.
    pParent->addChild(m_pRing, m_pRingImage->getZOrder());
    pParent->sortAllChildren();
    // Removed last, because the parent, position and z-order above are all read from the image
    // while it is still in place.
    m_pRingImage->removeFromParentAndCleanup(false);
}

bool CCardLevel::Init(const TCLInitInfo& levelInfo)
{
    if (!CBaseSGBLayer::Init(levelInfo))
        return false;
    m_nCategory = levelInfo.nCategory;
    m_nXP = levelInfo.nXP;
    // Sets the text even when the line is hidden; bShowXPEarned alone decides here whether it is
    // seen.
    SetXPEarned(levelInfo.nXPEarned);
    if (m_pXPEarned != nullptr)
        m_pXPEarned->setVisible(levelInfo.bShowXPEarned);
    return true;
}

void CCardLevel::Release()
{
    if (!IsInitialised())
        return;
    CBaseSGBLayer::Release();
}

void CCardLevel::onEnter()
{
    CBaseSGBLayer::onEnter();
    Refresh();
}

// A null card leaves the badge as it was. A card without a definition gets category -1, which
// hides all frames, and one without a record counts as having 0 XP.
void CCardLevel::SetCard(const CCard* pCard)
{
    if (pCard == nullptr)
        return;
    const CCardDef* pDef = pCard->GetCardDef();
    const CCardData* pData = pCard->GetCardData();
    m_nCategory = pDef != nullptr ? pDef->GetCategory() : -1;
    m_nXP = pData != nullptr ? pData->GetXP() : 0;
    Refresh();
}

void CCardLevel::SetXP(int nXP)
{
    m_nXP = nXP;
    Refresh();
}

// Changes only the text of the earned line, not the XP behind the level and ring, so no Refresh is
// needed.
void CCardLevel::SetXPEarned(int nAmount)
{
    WidgetBinding::SetText(m_pXPEarned,
                           IGameLocalization::Get().LocalizeParam("##IDS_CARD_XP_EARNED##", std::to_string(nAmount)));
}

void CCardLevel::PlayAnim()
{
    PlayAnimation("anim", nullptr, nullptr);
}

sg2d::SGSprite* CCardLevel::GetFrame(int nCategory) const
{
    // Null for a category outside 0 to 4, and also for a frame the layout did not bind.
    return nCategory >= 0 && nCategory < kCategoryCount ? m_frames[nCategory] : nullptr;
}

sg2d::SGSprite* CCardLevel::GetPip(int nPip) const
{
    return nPip >= 0 && nPip < kPipCount ? m_pips[nPip] : nullptr;
}

void CCardLevel::Refresh()
{
    // At most one frame stays visible, and none if the category lies outside the array.
    for (int i = 0; i < kCategoryCount; ++i)
        if (m_frames[i] != nullptr)
            m_frames[i]->setVisible(i == m_nCategory);
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    const CCardLevelsDef* pTable = pContent != nullptr ? pContent->GetCardLevelsDef() : nullptr;
    const CCardLevelsDef::SCardLevel* pEntry = pTable != nullptr ? pTable->GetLevelForXP(m_nXP) : nullptr;
    // Without a level table the badge shows an empty level, no pips and an empty ring.
    if (m_pLevel != nullptr)
        m_pLevel->setString(pEntry != nullptr ? std::to_string(pEntry->nLevel).c_str() : "");
    for (int k = 0; k < kPipCount; ++k)
        if (m_pips[k] != nullptr)
            m_pips[k]->setVisible(pEntry != nullptr && pEntry->nVisual > k + 1);
    float fPercent = 0;
    if (pEntry != nullptr)
    {
        const CCardLevelsDef::SCardLevel* pNext = pTable->GetNext(pEntry);
        // Full is the value for the last level, which has no next entry. It also stands when two
        // entries share the same XP, where the division below would be by zero.
        fPercent = 100.0f;
        // The share of the way from this level's XP to the next: with levels at 100 and 300, an XP
        // of 150 gives 50 / 200, a ring of 25 percent. The casts keep the division from being cut
        // to whole numbers.
        if (pNext != nullptr && pNext->nXP != pEntry->nXP)
            fPercent = static_cast<float>(m_nXP - pEntry->nXP) / static_cast<float>(pNext->nXP - pEntry->nXP) * 100.0f;
    }
    if (m_pRing != nullptr)
    {
        m_pRing->setPercentage(fPercent);
        m_pRing->setVisible(true);
    }
}
