/*
 * Runs one tab of the album, a card category or the prizes, and turns a touch on it into a tab
 * selection. A touch raises the tab, dragging off lowers it and dragging back raises it again; the
 * raised flag at the end of the touch decides whether the album is told. The album pointer and
 * index come from Init, and touches are refused until the album is set and while it is in any
 * state but browsing.
 */
#include "classes/client/view/gui/cards/CCardAlbumTab.h"

#include "classes/client/view/gui/cards/CCardAlbum.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/IGameSound.h"
#include "sg2d/actions/SGEaseSineOut.h"
#include "sg2d/actions/SGMoveTo.h"
#include "sg2d/sprite_nodes/SGSprite.h"

using WidgetBinding::Slot;

namespace
{
// Indexed by tab number, in the same order as the sprites bound below: tab 3 takes the GOLD text
// and SGSpriteTabOro.
const char* const kCategoryTexts[CCardAlbumTab::kCategoryCount] = {
    "##IDS_CATEGORY_BASIC_FICHAJES##", "##IDS_CATEGORY_BRONZE_FICHAJES##", "##IDS_CATEGORY_SILVER_FICHAJES##",
    "##IDS_CATEGORY_GOLD_FICHAJES##", "##IDS_CATEGORY_DIAMOND_FICHAJES##"};
// The tab layout carries no caption of its own, so the prize tab names itself.
const char* const kPrizeText = "##IDS_LIGA_PREMIOS##";
constexpr float kRaiseTime = 0.25f;
constexpr float kRaisedY = 6.0f;
} // namespace

CCardAlbumTab::~CCardAlbumTab()
{
    CCardAlbumTab::Release();
}

bool CCardAlbumTab::Init(const CSceneLayer::TInitInfo& info)
{
    const TTabInitInfo& tabInfo = WidgetBinding::InfoAs<TTabInitInfo>(info);
    if (!CBaseSGBLayer::Init(info))
        return false;
    m_pAlbum = tabInfo.album;
    m_nIndex = tabInfo.tabIndex;
    // All category sprites are hidden first, so that only the one matching the index is visible
    // afterwards, whatever the layout had shown.
    for (sg2d::SGSprite* pSprite : m_sprites)
        if (pSprite != nullptr)
            pSprite->setVisible(false);
    if (m_pPrizeSprite != nullptr)
        m_pPrizeSprite->setVisible(tabInfo.prizeTab);
    if (tabInfo.prizeTab)
        WidgetBinding::SetText(m_pLabel, IGameLocalization::Get().Localize(kPrizeText));
    // The range check guards both the text table and the sprite array. A tab outside it that is
    // not the prize tab keeps its caption and shows no sprite.
    if (!tabInfo.prizeTab && m_nIndex >= 0 && m_nIndex < kCategoryCount)
    {
        WidgetBinding::SetText(m_pLabel, IGameLocalization::Get().Localize(kCategoryTexts[m_nIndex]));
        if (sg2d::SGSprite* pSprite = m_sprites[static_cast<size_t>(m_nIndex)])
            pSprite->setVisible(true);
    }
    return true;
}

bool CCardAlbumTab::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"LabelTab", Slot(m_pLabel)},
                                {"rootNode", Slot(m_pRoot)},
                                {"SGSpriteTabBasica", Slot(m_sprites[0])},
                                {"SGSpriteTabBronce", Slot(m_sprites[1])},
                                {"SGSpriteTabPlata", Slot(m_sprites[2])},
                                {"SGSpriteTabOro", Slot(m_sprites[3])},
                                {"SGSpriteTabDiamante", Slot(m_sprites[4])},
                                {"SGSpriteTabPremios", Slot(m_pPrizeSprite)}});
}

bool CCardAlbumTab::sgTouchBegan(sg2d::SGTouch* pTouch, sg2d::SGEvent*)
{
    if (!IsTouchInside(pTouch) || m_pAlbum == nullptr || m_pAlbum->GetState() != CCardAlbum::kBrowsing)
        return false;
    Raise();
    return true;
}

void CCardAlbumTab::sgTouchMoved(sg2d::SGTouch* pTouch, sg2d::SGEvent*)
{
    // Acts only when the touch crosses the tab's edge. Calling Raise or Lower on every move would
    // restart the 0.25 second animation each time.
    const bool bInside = IsTouchInside(pTouch);
    if (bInside && !m_bRaised)
        Raise();
    else if (!bInside && m_bRaised)
        Lower();
}

void CCardAlbumTab::sgTouchEnded(sg2d::SGTouch*, sg2d::SGEvent*)
{
    // A touch released outside has already lowered the tab, so it plays no sound and selects
    // nothing.
    if (!m_bRaised || m_pAlbum == nullptr)
        return;
    IGameSound::Get().PlayEffect("FX_TAB", false);
    m_pAlbum->OnTabSelected(m_nIndex);
}

void CCardAlbumTab::Raise()
{
    m_bRaised = true;
    MoveRoot(kRaisedY);
}

void CCardAlbumTab::Lower()
{
    MoveRoot(0.0f);
    m_bRaised = false;
}

void CCardAlbumTab::MoveRoot(float fY)
{
    if (m_pRoot == nullptr)
        return;
    // Stops a move still running, which would otherwise compete for the position. The target is
    // absolute, so a tab caught at height 3 on its way up still comes back to exactly 0. It also
    // sets x to 0.
    m_pRoot->stopAllActions();
    m_pRoot->runAction(sg2d::SGEaseSineOut::create(sg2d::SGMoveTo::create(kRaiseTime, sg2d::SGPoint(0, fY))));
}
