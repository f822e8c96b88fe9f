/*
 * Changes and draws node trees for the screens, beside a small fixed palette. The exported
 * functions that take a node return at once for a null one, and the tree functions call themselves
 * for the children. The SetSprites* functions differ only in which fields of an STint they fill
 * before TintSprites walks the tree. The two ConvertNode* functions share the placing and
 * restoring of the node and differ in the drawer they pass; ConvertNodeToSprite and SnapshotNode
 * both render through Capture.
 */
#include "classes/client/view/gui/framework/GameUtilsUI.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/framework/CPictureSheet.h"
#include "classes/common/IGameLocalization.h"
#include "extensions/GUI/SGControlButton.h"
#include "extensions/GUI/SGScale9Sprite.h"
#include "sg2d/SGDirector.h"
#include "sg2d/SGLabelProtocol.h"
#include "sg2d/SGRGBAProtocol.h"
#include "sg2d/actions/SGFadeIn.h"
#include "sg2d/actions/SGFadeOut.h"
#include "sg2d/actions/SGFadeTo.h"
#include "sg2d/actions/SGSpawn.h"
#include "sg2d/actions/SGTintTo.h"
#include "sg2d/cocoa/SGArray.h"
#include "sg2d/cocoa/SGString.h"
#include "sg2d/label_nodes/SGLabelTTF.h"
#include "sg2d/layers_scenes_transitions_nodes/SGLayerColor.h"
#include "sg2d/menu_nodes/SGMenuItemImage.h"
#include "sg2d/misc_nodes/SGRenderTexture.h"
#include "sg2d/platform/SGEGLViewProtocol.h"
#include "sg2d/sprite_nodes/SGSprite.h"
#include "sg2d/sprite_nodes/SGSpriteBatchNode.h"

#include <cmath>

using namespace sg2d;
using sg2d::extension::SGControl;
using sg2d::extension::SGControlButton;

namespace GameUtils
{
sgColor3B ColorBrightGreen()
{
    return sgc3(90, 240, 0);
}
sgColor3B ColorBrightRed()
{
    return sgc3(240, 60, 0);
}
sgColor3B ColorDarkRed()
{
    return sgc3(196, 48, 1);
}
sgColor3B ColorOrange()
{
    return sgc3(235, 146, 19);
}
sgColor3B ColorGreen()
{
    return sgc3(103, 193, 37);
}
sgColor3B ColorLightGrey()
{
    return sgc3(217, 221, 221);
}
sgColor3B ColorDarkGrey()
{
    return sgc3(87, 89, 89);
}
sgColor3B ColorBlue()
{
    return sgc3(66, 148, 219);
}

// Rounds up, so halfway from 0 to 255 gives ceil(127.5) = 128. Keep fT within 0 to 1: beyond that
// a channel can leave the 0 to 255 that the cast can hold.
sgColor3B LerpColor(const sgColor3B& from, const sgColor3B& to, float fT)
{
    const auto mix = [fT](uint8_t a, uint8_t b)
    { return static_cast<uint8_t>(std::ceil(fT * static_cast<float>(b) + (1.0f - fT) * static_cast<float>(a))); };
    return sgc3(mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b));
}

void SetVisible(sg2d::SGNode* pNode, bool bVisible)
{
    if (pNode != nullptr)
        pNode->setVisible(bVisible);
}

std::string Localize(const std::string& strTextId)
{
    return IGameLocalization::Get().Localize(strTextId);
}

void ReparentNode(SGNode* pNode, SGNode* pNewParent, int nZ, bool bCleanup)
{
    // With the parent unchanged nZ is not applied either, so this cannot be used to reorder a
    // child.
    if (pNode == nullptr || pNode->getParent() == pNewParent)
        return;
    // The old parent may hold the last reference to the node; this one keeps it alive between the
    // removal and addChild.
    const sg2d::SGRef<SGNode> pKeepAlive(pNode);
    pNode->removeFromParentAndCleanup(bCleanup);
    if (pNewParent != nullptr)
        pNewParent->addChild(pNode, nZ);
}

SGNode* FindVisibleChildByTag(SGNode* pNode, int nTag)
{
    // A hidden node closes its whole branch, so a visible match below a hidden parent is not
    // found.
    if (pNode == nullptr || !pNode->isVisible())
        return nullptr;
    if (pNode->getTag() == nTag)
        return pNode;
    SGARRAY_FOREACH(pNode->getChildren(), pChild)
    {
        if (SGNode* pFound = FindVisibleChildByTag(static_cast<SGNode*>(pChild), nTag))
            return pFound;
    }
    return nullptr;
}

void SetTouchPriority(SGNode* pNode, int nPriority)
{
    // The root stays one step apart from its content: with -10 the root takes -9 and the layers
    // below it -10.
    SetTouchPriorityRange(pNode, nPriority + 1, nPriority);
}

void SetTouchPriorityRange(SGNode* pNode, int nOwn, int nChildren)
{
    if (pNode == nullptr)
        return;
    // Nodes that are not layers have nothing set but are still walked through, so a layer under a
    // plain node is reached.
    if (auto* pLayer = dynamic_cast<SGLayer*>(pNode))
    {
        if (auto* pControl = dynamic_cast<SGControl*>(pLayer))
            pControl->setDefaultTouchPriority(nOwn);
        pLayer->setTouchPriority(nOwn);
    }
    // Passing nChildren twice makes each deeper level use that same value; nOwn is for the root
    // alone.
    SGARRAY_FOREACH(pNode->getChildren(), pChild)
    SetTouchPriorityRange(static_cast<SGNode*>(pChild), nChildren, nChildren);
}

void UnscheduleAllRecursive(SGNode* pNode)
{
    if (pNode == nullptr)
        return;
    // Goes on through the whole subtree, hidden nodes included, since a child's scheduled calls
    // are separate from its parent's.
    pNode->unscheduleAllSelectors();
    SGARRAY_FOREACH(pNode->getChildren(), pChild)
    UnscheduleAllRecursive(static_cast<SGNode*>(pChild));
}

void FadeChildren(SGNode* pNode, float fDuration, int nMode)
{
    if (pNode == nullptr)
        return;
    SGARRAY_FOREACH(pNode->getChildren(), pChild)
    {
        auto* pChildNode = static_cast<SGNode*>(pChild);
        // A fade works on opacity, so a child without this protocol is passed over, and its own
        // children are not tried in its place.
        if (dynamic_cast<SGRGBAProtocol*>(pChildNode) == nullptr)
            continue;
        // Every mode other than 1 fades out.
        if (nMode == 1)
            pChildNode->runAction(SGFadeIn::create(fDuration));
        else
            pChildNode->runAction(SGFadeOut::create(fDuration));
    }
}

namespace
{
// What SetSprites* changes: the colour, the opacity, or both.
struct STint
{
    // A null field leaves that property as it is. Both fields point at the arguments of the
    // SetSprites* call, so an STint must not outlive it; the actions are given the values
    // themselves.
    const sgColor3B* pColor;
    const uint8_t* pOpacity;
};

void TintSprite(SGSprite* pSprite, const STint& tint, float fDuration)
{
    // Exactly 0 sets the values within this call, so they hold before the next frame and no action
    // is started.
    if (fDuration == 0.0f)
    {
        if (tint.pColor != nullptr)
            pSprite->setColor(*tint.pColor);
        if (tint.pOpacity != nullptr)
            pSprite->setOpacity(*tint.pOpacity);
        return;
    }
    SGFiniteTimeAction* pTintTo =
        tint.pColor == nullptr ? nullptr : SGTintTo::create(fDuration, tint.pColor->r, tint.pColor->g, tint.pColor->b);
    SGFiniteTimeAction* pFadeTo = tint.pOpacity == nullptr ? nullptr : SGFadeTo::create(fDuration, *tint.pOpacity);
    // Each SetSprites* function fills at least one field, so there is an action to run here. With
    // both, the spawn runs them side by side over the same duration.
    if (pTintTo != nullptr && pFadeTo != nullptr)
        pSprite->runAction(SGSpawn::createWithTwoActions(pTintTo, pFadeTo));
    else
        pSprite->runAction(pTintTo != nullptr ? pTintTo : pFadeTo);
}

// The node passed in is not tinted itself, even when it is a sprite: the walk starts at its
// children and ends each branch at the first sprite it meets.
void TintSprites(SGNode* pNode, const STint& tint, float fDuration)
{
    if (pNode == nullptr)
        return;
    SGARRAY_FOREACH(pNode->getChildren(), pChild)
    {
        if (auto* pSprite = dynamic_cast<SGSprite*>(pChild))
            TintSprite(pSprite, tint, fDuration);
        else
            TintSprites(static_cast<SGNode*>(pChild), tint, fDuration);
    }
}

// The drawing of the node into a new texture of the size, with no enclosing clip cutting it.
SGRenderTexture* Capture(SGNode* pNode, float fWidth, float fHeight, const char* szWho)
{
    // The fraction is cut off, so 100.7 becomes 100 and 0.9 becomes 0, which is refused below. A
    // mirrored node is refused too: width 80 at scale -1 gives -80.
    const int nWidth = static_cast<int>(fWidth);
    const int nHeight = static_cast<int>(fHeight);
    if (nWidth <= 0 || nHeight <= 0)
    {
        g_pLogFunc("ERROR", "GameUtils::%s(): nothing to capture (%d x %d)", szWho, nWidth, nHeight);
        return nullptr;
    }
    SGRenderTexture* pTexture = SGRenderTexture::create(nWidth, nHeight, kSGTexture2DPixelFormat_RGBA8888);
    if (pTexture == nullptr)
    {
        g_pLogFunc("ERROR", "GameUtils::%s(): no render texture of %d x %d", szWho, nWidth, nHeight);
        return nullptr;
    }
    // A clip set by an ancestor is meant for the screen and would cut the drawing in the texture
    // as well. A default scissor state covers it during the drawing, and the pop must match the
    // push so that the screen's clip returns.
    SGEGLViewProtocol* pView = SGDirector::sharedDirector()->getOpenGLView();
    if (pView != nullptr)
        pView->pushScissor(sgScissorState());
    // Between begin and end the drawing goes to the texture. The node is drawn at its own
    // position, so a caller that wants it in the corner must move it there first.
    pTexture->begin();
    pNode->visit();
    pTexture->end();
    if (pView != nullptr)
        pView->popScissor();
    return pTexture;
}

SGSprite* FlippedSprite(SGRenderTexture* pTexture)
{
    SGSprite* pSprite = SGSprite::createWithTexture(pTexture->getSprite()->getTexture());
    // The rendered picture is stored bottom row first, so it has to be flipped to stand upright.
    pSprite->setFlipY(true);
    return pSprite;
}
} // namespace

void SetSpritesColorAndOpacity(SGNode* pNode, const sgColor3B& color, uint8_t uOpacity, float fDuration)
{
    TintSprites(pNode, STint{&color, &uOpacity}, fDuration);
}

void SetSpritesColor(SGNode* pNode, const sgColor3B& color, float fDuration)
{
    TintSprites(pNode, STint{&color, nullptr}, fDuration);
}

void SetSpritesOpacity(SGNode* pNode, uint8_t uOpacity, float fDuration)
{
    TintSprites(pNode, STint{nullptr, &uOpacity}, fDuration);
}

void SetButtonTitle(SGControlButton* pButton, const char* szTitle)
{
    // A null title leaves the button as it is; an empty one is set like any other text.
    if (pButton == nullptr || szTitle == nullptr)
        return;
    // The controls have no state of their own for "selected": the highlighted title serves it.
    for (const int nState :
         {extension::SGControlStateNormal, extension::SGControlStateHighlighted, extension::SGControlStateDisabled})
        pButton->setTitleForState(SGString::create(szTitle), nState);
    // Asked for once, after all the titles are in, because the new text can need a different size.
    pButton->needsLayout();
}

namespace
{
// The node drawn whole and upright by the drawer (a node, a width and a height in points, giving a sprite or null),
// from its bottom-left corner, then put back; the sprite takes the node's place, so that it covers the node.
template <class TDraw> SGSprite* ConvertNode(SGNode* pNode, TDraw draw)
{
    if (pNode == nullptr)
        return nullptr;
    // A node with neither width nor height would leave nothing to capture, so it becomes 80 x 80
    // with a centred anchor and its direct children all move to (40, 40). These changes stay after
    // the call. A node with just one side at zero is not resized, and its capture gives null.
    if (pNode->getContentSize().width == 0.0f && pNode->getContentSize().height == 0.0f)
    {
        pNode->setContentSize(SGSize(80, 80));
        pNode->setAnchorPoint(SGPoint(0.5f, 0.5f));
        SGARRAY_FOREACH(pNode->getChildren(), pChild)
        static_cast<SGNode*>(pChild)->setPosition(pNode->getAnchorPointInPoints());
    }
    const SGPoint position = pNode->getPosition();
    SGNode* pParent = pNode->getParent();
    // A node placed by its corner (a layer) draws from its corner, whatever its anchor: its copy stands where it
    // stands only when anchored at that corner too.
    const bool bByCorner = pNode->isIgnoreAnchorPointForPosition();
    // Puts the node's bottom-left corner at the origin of the picture. At scale 1, a 100 x 40 node
    // anchored at its middle goes to (50, 20), so its corner lands on (0, 0).
    pNode->setPosition(bByCorner ? SGPoint(0, 0) : pNode->getAnchorPointInPoints());
    // Only the pointer is cleared: the node stays in its parent's list of children, so nothing is
    // cleaned up or reordered. It has to be set back before other code sees the node.
    pNode->setParent(nullptr);
    // The size includes the node's scale: 100 x 40 at scale 0.5 asks for a picture of 50 x 20.
    SGSprite* pSprite = draw(pNode, pNode->getContentSize().width * pNode->getScaleX(),
                             pNode->getContentSize().height * pNode->getScaleY());
    // Restored before the result is looked at, so a failed drawing also leaves the node where it
    // was.
    pNode->setParent(pParent);
    pNode->setPosition(position);
    if (pSprite == nullptr)
        return nullptr;
    // The scale is already in the picture's size, so none is set on the sprite. The position is in
    // the coordinates of the node's parent; the sprite has no parent yet, and adding it there is
    // up to the caller.
    pSprite->setAnchorPoint(bByCorner ? SGPoint(0, 0) : pNode->getAnchorPoint());
    pSprite->setPosition(position);
    return pSprite;
}
} // namespace

SGSprite* ConvertNodeToSprite(SGNode* pNode)
{
    return ConvertNode(pNode,
                       [](SGNode* pDrawn, float fWidth, float fHeight) -> SGSprite*
                       {
                           SGRenderTexture* pTexture = Capture(pDrawn, fWidth, fHeight, "ConvertNodeToSprite");
                           return pTexture != nullptr ? FlippedSprite(pTexture) : nullptr;
                       });
}

SGSprite* ConvertNodeToSheetSprite(SGNode* pNode)
{
    return ConvertNode(pNode,
                       [](SGNode* pDrawn, float fWidth, float fHeight) -> SGSprite*
                       {
                           // The sheet's sprite is used as it is returned, with no flip added
                           // here.
                           SGSprite* pSprite =
                               CPictureSheet::DrawNode(pDrawn, static_cast<int>(fWidth), static_cast<int>(fHeight));
                           if (pSprite == nullptr)
                               g_pLogFunc("ERROR", "GameUtils::ConvertNodeToSheetSprite(): no picture of %d x %d",
                                          static_cast<int>(fWidth), static_cast<int>(fHeight));
                           return pSprite;
                       });
}

SGSprite* SnapshotNode(SGNode* pNode)
{
    if (pNode == nullptr)
        return nullptr;
    // Takes the window's size instead of the node's content size, so a node that has no size of
    // its own can be captured. With a window of 960 x 640 and scale 0.5 the picture is 480 x 320.
    // Unlike ConvertNode, the node is neither moved nor detached.
    const SGSize window = SGDirector::sharedDirector()->getWinSize();
    SGRenderTexture* pTexture =
        Capture(pNode, window.width * pNode->getScaleX(), window.height * pNode->getScaleY(), "SnapshotNode");
    if (pTexture == nullptr)
        return nullptr;
    SGSprite* pSprite = FlippedSprite(pTexture);
    pSprite->setAnchorPoint(SGPoint(0, 0));
    pSprite->setPosition(pNode->getPosition());
    return pSprite;
}

SGMenuItemImage* CreateDebugMenuItem(const char* szText, float fWidth, float fHeight, SGObject* pTarget,
                                     SEL_MenuHandler selector)
{
    SGMenuItemImage* pItem = SGMenuItemImage::create();
    // Plain colour layers stand for both states, so the item needs no image files.
    pItem->setNormalImage(SGLayerColor::createWithColorAndSize(sgColor4B{10, 200, 10, 255}, fWidth, fHeight));
    pItem->setSelectedImage(SGLayerColor::createWithColorAndSize(sgColor4B{200, 10, 10, 255}, fWidth, fHeight));
    pItem->setTarget(pTarget, selector);
    pItem->setAnchorPoint(SGPoint(0, 0));
    SGLabelTTF* pLabel = SGLabelTTF::create(szText != nullptr ? szText : "", "Helvetica", 15);
    // The middle of the block: (100, 25) for one of 200 x 50.
    pLabel->setPosition(SGPoint(fWidth / 2, fHeight / 2));
    pItem->addChild(pLabel);
    return pItem;
}
} // namespace GameUtils
