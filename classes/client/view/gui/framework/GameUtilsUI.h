#pragma once

#include "classes/common/data/GameUtils.h"
#include "sg2d/cocoa/SGObject.h"
#include "sg2d/cocoa/SGRef.h"
#include "sg2d/sgTypes.h"

#include <string>
#include <utility>

namespace sg2d
{
class SGMenuItemImage;
class SGNode;
class SGSprite;
namespace extension
{
class SGControlButton;
}
} // namespace sg2d

// The node, colour and capture helpers of the screens; the text and number ones are in GameUtils.h.
namespace GameUtils
{
sg2d::sgColor3B ColorBrightGreen();
sg2d::sgColor3B ColorBrightRed();
sg2d::sgColor3B ColorDarkRed();
sg2d::sgColor3B ColorOrange();
sg2d::sgColor3B ColorGreen();
sg2d::sgColor3B ColorLightGrey();
sg2d::sgColor3B ColorDarkGrey();
sg2d::sgColor3B ColorBlue();
// Each channel ceil(t * to + (1 - t) * from).
sg2d::sgColor3B LerpColor(const sg2d::sgColor3B& from, const sg2d::sgColor3B& to, float fT);

// Shows or hides the node; nothing for a node the layout lacks.
void SetVisible(sg2d::SGNode* pNode, bool bVisible);
// The text of a text id in the player's language.
std::string Localize(const std::string& strTextId);

// Moves the node under the new parent (none: only detaches); nothing when the parent stays the same.
void ReparentNode(sg2d::SGNode* pNode, sg2d::SGNode* pNewParent, int nZ, bool bCleanup);
// Lets go of a layer the holder kept beyond a call: its Init undone, off the stage, the holder's reference dropped
// last (a pooled layer goes back to its pool then). The holder is empty before anything runs.
template <class T> void DropHeldLayer(sg2d::SGRef<T>& held)
{
    const sg2d::SGRef<T> pLayer = std::move(held);
    if (pLayer == nullptr)
        return;
    pLayer->Release();
    pLayer->removeFromParentAndCleanup(true);
}
// Depth first over visible nodes only (by their own flag): the first whose tag matches.
sg2d::SGNode* FindVisibleChildByTag(sg2d::SGNode* pNode, int nTag);
void SetTouchPriority(sg2d::SGNode* pNode, int nPriority);
// Layers (and controls' default priority) take nOwn at the root and nChildren everywhere below.
void SetTouchPriorityRange(sg2d::SGNode* pNode, int nOwn, int nChildren);
void UnscheduleAllRecursive(sg2d::SGNode* pNode);
// Fades the direct children that have colour and opacity in (mode 1) or out.
void FadeChildren(sg2d::SGNode* pNode, float fDuration, int nMode);
// Sprites below the node (not their own children) take the colour and opacity, at once or over the duration.
void SetSpritesColorAndOpacity(sg2d::SGNode* pNode, const sg2d::sgColor3B& color, uint8_t uOpacity, float fDuration);
void SetSpritesColor(sg2d::SGNode* pNode, const sg2d::sgColor3B& color, float fDuration);
void SetSpritesOpacity(sg2d::SGNode* pNode, uint8_t uOpacity, float fDuration);
// The title of every state, then a relayout.
void SetButtonTitle(sg2d::extension::SGControlButton* pButton, const char* szTitle);

// The node drawn whole and upright into a new sprite, whatever clip encloses it; null (logged) for a node
// without a drawable size.
sg2d::SGSprite* ConvertNodeToSprite(sg2d::SGNode* pNode);
// As ConvertNodeToSprite, the picture drawn into a cell of a texture shared by pictures of its size (CPictureSheet),
// so that such pictures drawn one after another go out in one call.
sg2d::SGSprite* ConvertNodeToSheetSprite(sg2d::SGNode* pNode);
// A window-sized capture of the node as it stands, anchored at (0, 0) at the node's position; null (logged)
// when the size is nothing.
sg2d::SGSprite* SnapshotNode(sg2d::SGNode* pNode);
// A green (pressed: red) labelled block for developer screens.
sg2d::SGMenuItemImage* CreateDebugMenuItem(const char* szText, float fWidth, float fHeight, sg2d::SGObject* pTarget,
                                           sg2d::SEL_MenuHandler selector);
} // namespace GameUtils
