/*
 * Fills the trophy bubble with a title, a text and, on request, a progress bar with its count. All
 * of the content arrives through Init, which can run again on the same object for another trophy.
 * The bar is drawn by resizing its sprite to a share of its full width, and that width is
 * remembered across calls because the resizing overwrites it.
 */
#include "classes/client/view/gui/profile/CTrophyTooltip.h"

#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/common/data/GameUtils.h"
#include "extensions/GUI/SGScale9Sprite.h"
#include "sg2d/label_nodes/SGLabelTTF.h"

using WidgetBinding::Slot;

CTrophyTooltip::~CTrophyTooltip()
{
    CTrophyTooltip::Release();
}

bool CTrophyTooltip::sgTouchBegan(sg2d::SGTouch*, sg2d::SGEvent*)
{
    return false;
}

bool CTrophyTooltip::Init(const CSceneLayer::TInitInfo& info)
{
    const TTInitInfo& tooltip = WidgetBinding::InfoAs<TTInitInfo>(info);
    if (!CBaseSGBLayer::Init(info))
        return false;
    if (m_pBubble != nullptr)
        m_pBubble->setPosition(tooltip.position);
    WidgetBinding::SetText(m_pTitle, tooltip.title);
    WidgetBinding::SetText(m_pText, tooltip.text);
    if (m_pBarText != nullptr)
        m_pBarText->setVisible(tooltip.showBar);
    // A layout without a bar is accepted: the title and text are already set, so Init still
    // succeeds.
    if (m_pBar == nullptr)
        return true;
    // The laid-out width stands for a full bar; a pooled tooltip keeps the first one it saw.
    if (m_fFullBarWidth < 0.0f)
        m_fFullBarWidth = m_pBar->getContentSize().width;
    m_pBar->setVisible(tooltip.showBar);
    if (!tooltip.showBar)
        return true;
    if (m_pBarText != nullptr)
        m_pBarText->setString(
            (GameUtils::FormatNumber(tooltip.progress, 0) + "/" + GameUtils::FormatNumber(tooltip.goal, 0)).c_str());
    // A goal of 0 has nothing to fill toward: the bar keeps its full size, its fill hidden, instead of dividing by
    // zero into a node size.
    const float fRatio =
        tooltip.goal > 0 ? static_cast<float>(tooltip.progress) / static_cast<float>(tooltip.goal) : 1.0f;
    // Progress above the goal or below zero is held to the range 0 to 1, so the fill can't outgrow
    // its frame or get a negative width.
    const float fClamped = fRatio < 0.0f ? 0.0f : (fRatio > 1.0f ? 1.0f : fRatio);
    // With a full width of 200, progress 3 of 12 gives 0.25 and a bar 50 wide. A later 6 of 12
    // gives 100, because the share is taken of the remembered width and not of the current 50.
    m_pBar->setContentSize(sg2d::SGSize(fClamped * m_fFullBarWidth, m_pBar->getContentSize().height));
    // Overrides the visibility set above: with no progress the fill disappears, while the count,
    // such as 0/12, stays readable.
    m_pBar->setVisible(tooltip.progress > 0 && tooltip.goal > 0);
    return true;
}

CSceneLayer::TLayerInfo CTrophyTooltip::GetLayerInfo()
{
    return WidgetBinding::PopupLayerInfo(kKindPopup);
}

bool CTrophyTooltip::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"tooltip", Slot(m_pBubble)},
                                {"base", Slot(m_pBase)},
                                {"title", Slot(m_pTitle)},
                                {"text", Slot(m_pText)},
                                {"barra", Slot(m_pBar)},
                                {"barratext", Slot(m_pBarText)}});
}

// Reads back what the main label currently holds, or an empty string when the layout bound no
// title.
std::string CTrophyTooltip::GetTitle() const
{
    return m_pTitle != nullptr ? m_pTitle->GetMainLabel()->getString() : std::string();
}

std::string CTrophyTooltip::GetText() const
{
    return m_pText != nullptr ? m_pText->GetMainLabel()->getString() : std::string();
}
