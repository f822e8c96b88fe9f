/*
 * Runs the LED layers of the board and its fading. Init works out how many whole LEDs fit the
 * panel; PlayAnimation and PlayText then fade the board in, add a layer to the panel, start it and
 * record it in m_entries. The scheduled update drops entries whose layer has stopped playing and
 * fades the board out after the last. A column count of zero marks a board that cannot play, and
 * both play methods test it before they touch the panel.
 */
#include "classes/client/view/gui/boardanimation/CDisplayBoard.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/boardanimation/CBoardLedSprite.h"
#include "classes/client/view/gui/components/CTiableSpriteContainer.h"
#include "classes/client/view/gui/components/CTileableSprite.h"
#include "classes/client/view/gui/framework/CBoardAnimationMgr.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/common/data/GameUtils.h"
#include "extensions/GUI/SGScale9Sprite.h"
#include "sg2d/actions/SGFadeTo.h"
#include "sg2d/sprite_nodes/SGSpriteFrame.h"
#include "sg2d/sprite_nodes/SGSpriteFrameCache.h"

#include <cmath>

using WidgetBinding::Slot;

CDisplayBoard::~CDisplayBoard()
{
    CDisplayBoard::Release();
}

bool CDisplayBoard::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseSGBLayer::Init(info))
        return false;
    const auto* pBoard = dynamic_cast<const TDBInitInfo*>(&info);
    // The parts start transparent to match m_bShown being false, so the first Fade(true) has
    // something to fade in.
    for (sg2d::SGNode* pNode : FadedNodes())
        if (auto* pRgba = dynamic_cast<sg2d::SGRGBAProtocol*>(pNode))
            pRgba->setOpacity(0);
    m_bShown = false;
    m_strLedFrame = pBoard != nullptr && pBoard->ledFrameName != nullptr ? pBoard->ledFrameName : "";
    m_nColumns = 0;
    m_nRows = 0;
    sg2d::SGSpriteFrame* pFrame =
        m_strLedFrame.empty()
            ? nullptr
            : sg2d::SGSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(m_strLedFrame.c_str());
    const sg2d::SGSize led = pFrame != nullptr ? pFrame->getRect().size : sg2d::SGSize(0, 0);
    // Without a lit LED of some size the board has no LEDs and plays nothing.
    if (led.width <= 0 || led.height <= 0 || m_pPanel == nullptr)
        g_pLogFunc("ERROR", "CDisplayBoard::Init(): no LED frame \"%s\" or panel: the board shows nothing",
                   m_strLedFrame.c_str());
    else
    {
        // Only whole LEDs count: a panel 250 wide with LEDs 4 wide gets 62 columns, not 62.5.
        m_nColumns = static_cast<int>(std::floor(m_pPanel->getContentSize().width / led.width));
        m_nRows = static_cast<int>(std::floor(m_pPanel->getContentSize().height / led.height));
    }
    scheduleUpdate();
    return IsInitialised();
}

void CDisplayBoard::Release()
{
    if (!IsInitialised())
        return;
    unscheduleUpdate();
    // Entries go while the panel and its layers are still there, before the base layer is
    // released.
    StopAll();
    CBaseSGBLayer::Release();
}

bool CDisplayBoard::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(
        pName, pNode,
        {{"panel", Slot(m_pPanel)}, {"borderTop", Slot(m_pBorderTop)}, {"borderBottom", Slot(m_pBorderBottom)}});
}

std::vector<sg2d::SGNode*> CDisplayBoard::FadedNodes() const
{
    std::vector<sg2d::SGNode*> nodes;
    if (m_pPanel != nullptr && m_pPanel->GetSprite() != nullptr)
        nodes.push_back(m_pPanel->GetSprite());
    for (sg2d::SGNode* pNode : {static_cast<sg2d::SGNode*>(m_pBorderTop), static_cast<sg2d::SGNode*>(m_pBorderBottom)})
        if (pNode != nullptr)
            nodes.push_back(pNode);
    return nodes;
}

void CDisplayBoard::Fade(bool bShow)
{
    // Repeated requests do nothing, so a second text on a lit board does not start the fade again.
    if (bShow == m_bShown)
        return;
    for (sg2d::SGNode* pNode : FadedNodes())
        pNode->runAction(sg2d::SGFadeTo::create(kFadeTime, bShow ? 255 : 0));
    m_bShown = bShow;
}

CBoardLedSprite* CDisplayBoard::CreateLedSprite()
{
    CBoardLedSprite::TLedInfo info;
    info.frameName = m_strLedFrame;
    info.board = this;
    CBoardLedSprite* pSprite = CBoardLedSprite::create(info);
    // The panel is not tested here: callers come only with a positive column count, which Init
    // sets only when there is a panel. Adding the layer also keeps the autoreleased sprite alive.
    if (pSprite != nullptr)
        m_pPanel->addChild(pSprite);
    return pSprite;
}

bool CDisplayBoard::PlayAnimation(const TAnimInfo& info)
{
    CBoardAnimationMgr* pMgr = CBoardAnimationMgr::GetInstance();
    CBoardAnimation* pAnimation = pMgr != nullptr ? pMgr->FindAnimation(info.name) : nullptr;
    if (pAnimation == nullptr || m_nColumns <= 0)
        return false;
    Fade(true);
    CBoardLedSprite* pSprite = CreateLedSprite();
    if (pSprite == nullptr)
        return false;
    (void)pSprite->Play(pAnimation, info.delay, info.mirrored);
    // Recorded after Play, because update takes an entry whose layer is not playing for a finished
    // one.
    m_entries.push_back({pAnimation, pSprite});
    return true;
}

sg2d::SGRect CDisplayBoard::TextArea(int nArea, bool bSwapSides) const
{
    // Swaps left and right strips: 1 with 2 and 3 with 4. Area 0 and unknown values stay as they
    // are and take the whole board.
    if (bSwapSides && nArea >= 1 && nArea <= 4)
        nArea += nArea % 2 == 1 ? 1 : -1;
    const float fColumns = static_cast<float>(m_nColumns);
    const float fRows = static_cast<float>(m_nRows);
    switch (nArea)
    {
    case 1:
        // Strips are 8 rows high, 3 rows from the board's edge, and leave 25 columns free on one
        // side. On a board of 100 by 40, area 1 covers columns 0 to 74 and rows 29 to 36, and area
        // 2 covers columns 25 to 99.
        return sg2d::SGRect(0, fRows - 11, fColumns - 25, 8);
    case 2:
        return sg2d::SGRect(25, fRows - 11, fColumns - 25, 8);
    case 3:
        return sg2d::SGRect(0, 3, fColumns - 25, 8);
    case 4:
        return sg2d::SGRect(25, 3, fColumns - 25, 8);
    default:
        return sg2d::SGRect(0, 0, fColumns, fRows);
    }
}

int CDisplayBoard::MotionOf(int nScroll)
{
    switch (nScroll)
    {
    case 1:
        return CBoardAnimation::kRise;
    case 2:
        return CBoardAnimation::kFromRight;
    case 3:
        return CBoardAnimation::kFromLeft;
    default:
        return CBoardAnimation::kStatic;
    }
}

bool CDisplayBoard::PlayText(const TTextInfo& info)
{
    CBoardAnimationMgr* pMgr = CBoardAnimationMgr::GetInstance();
    if (pMgr == nullptr || m_nColumns <= 0)
        return false;
    Fade(true);
    CBoardLedSprite* pSprite = CreateLedSprite();
    if (pSprite == nullptr)
        return false;
    CBoardAnimationMgr::TTextInfo text;
    // For a text, mirrored only picks the strip on the other side; the layer is played unmirrored
    // below so that the letters stay readable.
    text.rect = TextArea(info.area, info.mirrored);
    // Whole-board texts are put in capitals, strip texts in small letters.
    text.text = info.area == 0 ? GameUtils::ToUpper(info.text) : GameUtils::ToLower(info.text);
    text.kind = MotionOf(info.scroll);
    text.holdTime = info.duration;
    CBoardTextAnimation* pText = pMgr->CreateTextAnimation(text);
    (void)pSprite->Play(pText, info.delay, false);
    m_entries.push_back({pText, pSprite});
    return true;
}

void CDisplayBoard::DropEntry(const TEntry& entry)
{
    // The layer goes first, since it points into the animation's frames. Only text animations are
    // destroyed: they were created for this one entry, while the named ones are looked up in the
    // manager and can be played again.
    entry.sprite->removeFromParentAndCleanup(true);
    if (dynamic_cast<CBoardTextAnimation*>(entry.animation) != nullptr)
        if (CBoardAnimationMgr* pMgr = CBoardAnimationMgr::GetInstance())
            pMgr->DestroyTextAnimation(entry.animation);
}

void CDisplayBoard::StopAll()
{
    // Taken first: a layer's clean-up may reach the board again.
    std::vector<TEntry> entries;
    entries.swap(m_entries);
    for (const TEntry& entry : entries)
        DropEntry(entry);
}

void CDisplayBoard::StopAndHide()
{
    StopAll();
    Fade(false);
}

void CDisplayBoard::update(float)
{
    for (size_t i = 0; i < m_entries.size();)
    {
        if (m_entries[i].sprite->IsPlaying())
        {
            ++i;
            continue;
        }
        // Copied and erased before the clean-up, as a reference into the vector would not survive
        // the erase. The index stays put because the next entry has moved into its place.
        const TEntry entry = m_entries[i];
        m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(i));
        DropEntry(entry);
    }
    // Checked after the loop, so the board starts to fade out in the same update that drops its
    // last entry.
    if (m_bShown && m_entries.empty())
        Fade(false);
}
