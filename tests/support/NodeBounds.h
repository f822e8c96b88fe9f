#pragma once

#include "sg2d/SGDirector.h"
#include "sg2d/SGLabelProtocol.h"
#include "sg2d/base_nodes/SGNode.h"
#include "sg2d/cocoa/SGArray.h"
#include "sg2d/label_nodes/SGLabelTTF.h"
#include "sg2d/layers_scenes_transitions_nodes/SGLayerColor.h"
#include "sg2d/platform/SGTextLayout.h"
#include "sg2d/platform/linux/SGFreeTypeFont.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <algorithm>
#include <ostream>

// Where nodes lie on the screen, in points, for layout checks: a text inside its panel and the screen, a panel
// beside (not over) another.
namespace NodeBounds
{
struct SBox
{
    float fLeft = 0, fBottom = 0, fRight = 0, fTop = 0;

    bool IsEmpty() const { return fRight <= fLeft || fTop <= fBottom; }
    // Within the other box, give or take half a point of rounding.
    bool Inside(const SBox& other) const
    {
        return fLeft >= other.fLeft - 0.5f && fRight <= other.fRight + 0.5f && fBottom >= other.fBottom - 0.5f &&
               fTop <= other.fTop + 0.5f;
    }
    // Sharing more than half a point both ways.
    bool Overlaps(const SBox& other) const
    {
        return fLeft < other.fRight - 0.5f && other.fLeft < fRight - 0.5f && fBottom < other.fTop - 0.5f &&
               other.fBottom < fTop - 0.5f;
    }
    SBox United(const SBox& other) const
    {
        if (IsEmpty())
            return other;
        if (other.IsEmpty())
            return *this;
        return {std::min(fLeft, other.fLeft), std::min(fBottom, other.fBottom), std::max(fRight, other.fRight),
                std::max(fTop, other.fTop)};
    }
};

inline std::ostream& operator<<(std::ostream& out, const SBox& box)
{
    return out << "[" << box.fLeft << ", " << box.fBottom << " .. " << box.fRight << ", " << box.fTop << "]";
}

// The node's content rectangle in screen points, with the position, anchor, scale and rotation of the node and
// its parents applied.
inline SBox BoxOf(sg2d::SGNode* pNode)
{
    const sg2d::SGSize size = pNode->getContentSize();
    SBox box{1e9f, 1e9f, -1e9f, -1e9f};
    for (const sg2d::SGPoint& corner : {sg2d::SGPoint(0, 0), sg2d::SGPoint(size.width, 0),
                                        sg2d::SGPoint(0, size.height), sg2d::SGPoint(size.width, size.height)})
    {
        const sg2d::SGPoint world = pNode->convertToWorldSpace(corner);
        box = {std::min(box.fLeft, world.x), std::min(box.fBottom, world.y), std::max(box.fRight, world.x),
               std::max(box.fTop, world.y)};
    }
    return box;
}

inline SBox ScreenBox()
{
    const sg2d::SGSize size = sg2d::SGDirector::sharedDirector()->getWinSize();
    return {0, 0, size.width, size.height};
}

template <class F> void ForEachNode(sg2d::SGNode* pRoot, const F& visit)
{
    visit(pRoot);
    sg2d::SGArray* pChildren = pRoot->getChildren();
    for (unsigned int i = 0; pChildren != nullptr && i < pChildren->count(); ++i)
        if (auto* pChild = dynamic_cast<sg2d::SGNode*>(pChildren->objectAtIndex(i)))
            ForEachNode(pChild, visit);
}

// The shown labels holding some text at or under the node (a shadowed text is its two labels).
template <class F> void ForEachShownText(sg2d::SGNode* pNode, const F& visit)
{
    ForEachNode(pNode,
                [&visit](sg2d::SGNode* pChild)
                {
                    auto* pLabel = dynamic_cast<sg2d::SGLabelProtocol*>(pChild);
                    if (pLabel != nullptr && pChild->isVisible(true) && pLabel->getString() != nullptr &&
                        *pLabel->getString() != '\0')
                        visit(pChild);
                });
}

// The box of the texts drawn at or under the node; empty when it shows none.
inline SBox TextBox(sg2d::SGNode* pNode)
{
    SBox box{0, 0, 0, 0};
    ForEachShownText(pNode, [&box](sg2d::SGNode* pLabel) { box = box.United(BoxOf(pLabel)); });
    return box;
}

// The box of the pictures and texts drawn at or under the node; empty when it draws none.
inline SBox DrawnBox(sg2d::SGNode* pNode)
{
    SBox box{0, 0, 0, 0};
    ForEachNode(pNode,
                [&box](sg2d::SGNode* pChild)
                {
                    if (dynamic_cast<sg2d::SGSprite*>(pChild) != nullptr && pChild->isVisible(true))
                        box = box.United(BoxOf(pChild));
                });
    return box.United(TextBox(pNode));
}

// The panel a box is drawn on: the smallest shown colour layer under the root that holds the box's centre; the
// screen when there is none.
inline SBox PanelUnder(sg2d::SGNode* pRoot, const SBox& box)
{
    const float fX = (box.fLeft + box.fRight) / 2, fY = (box.fBottom + box.fTop) / 2;
    SBox panel = ScreenBox();
    ForEachNode(pRoot,
                [&](sg2d::SGNode* pNode)
                {
                    if (dynamic_cast<sg2d::SGLayerColor*>(pNode) == nullptr || !pNode->isVisible(true))
                        return;
                    const SBox candidate = BoxOf(pNode);
                    const auto area = [](const SBox& b) { return (b.fRight - b.fLeft) * (b.fTop - b.fBottom); };
                    if (fX >= candidate.fLeft && fX <= candidate.fRight && fY >= candidate.fBottom &&
                        fY <= candidate.fTop && area(candidate) < area(panel))
                        panel = candidate;
                });
    return panel;
}

// Whether a system-font label in a box shows its whole text: no line left out for want of height, nothing cut
// for an ellipsis.
inline bool ShowsWholeText(sg2d::SGLabelTTF* pLabel)
{
    const sg2d::SGSize& box = pLabel->getDimensions();
    if (box.height <= 0.0f)
        return true;
    const float fScale = sg2d::SGDirector::sharedDirector()->getContentScaleFactor();
    auto pFont = sg2d::SGFreeTypeFont::create(pLabel->getFontName(), static_cast<int>(pLabel->getFontSize() * fScale));
    if (pFont == nullptr)
        return false;
    const std::u32string text = sg2d::SGTextLayout::decodeUTF8(pLabel->getString());
    const float fWidth = static_cast<float>(static_cast<int>(box.width * fScale));
    const float fHeight = static_cast<float>(static_cast<int>(box.height * fScale));
    if (pLabel->isTruncateWithEllipsis())
        return fWidth <= 0.0f || sg2d::SGTextLayout::measure(*pFont, text, 0, fHeight).fWidth <= fWidth;
    return sg2d::SGTextLayout::measure(*pFont, text, fWidth, fHeight).lines.size() ==
           sg2d::SGTextLayout::measure(*pFont, text, fWidth, 0).lines.size();
}
} // namespace NodeBounds
