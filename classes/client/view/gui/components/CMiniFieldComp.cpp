/*
 * Draws a formation as chip sprites on the layer. Init and later changes both go through
 * SetFormation, which drops the old chips and builds new ones from the formation's positions and
 * slot colours.
 */
#include "classes/client/view/gui/components/CMiniFieldComp.h"

#include "classes/common/data/CFormationDef.h"
#include "sg2d/sprite_nodes/SGSprite.h"

const char* const CMiniFieldComp::kChipFrame = "GrpEsp_TacticSoccerfieldchipgk@2x.png";

CMiniFieldComp::~CMiniFieldComp()
{
    // Only the pointers are dropped; the chips are children and go with the layer.
    m_chips.clear();
}

bool CMiniFieldComp::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseSGBLayer::Init(info))
        return IsInitialised();
    const auto* pInfo = dynamic_cast<const TMFCInitInfo*>(&info);
    setTouchEnabled(false);
    SetFormation(pInfo != nullptr ? pInfo->pFormation : nullptr);
    return IsInitialised();
}

void CMiniFieldComp::SetFormation(const CFormationDef* pFormation)
{
    m_pFormation = pFormation;
    RemoveChips();
    BuildChips();
}

void CMiniFieldComp::RemoveChips()
{
    for (sg2d::SGSprite* pChip : m_chips)
        pChip->removeFromParentAndCleanup(true);
    m_chips.clear();
}

void CMiniFieldComp::BuildChips()
{
    // Without a formation the pitch stays empty.
    if (m_pFormation == nullptr)
        return;
    const sg2d::SGSize size = getContentSize();
    const auto& positions = m_pFormation->GetPositions();
    for (size_t i = 0; i < positions.size(); ++i)
    {
        sg2d::SGSprite* pChip = sg2d::SGSprite::createWithSpriteFrameName(kChipFrame);
        if (pChip == nullptr)
            return;
        // Positions are percentages of the layer's size: x 50 on a width of 200 gives 100. The
        // size is read now, so a later resize needs another SetFormation.
        pChip->setPosition(sg2d::SGPoint(positions[i].x * size.width / 100.0f, positions[i].y * size.height / 100.0f));
        const SColorRGB colour = m_pFormation->GetSlotColor(static_cast<int>(i));
        pChip->setColor(sg2d::sgc3(colour.r, colour.g, colour.b));
        addChild(pChip);
        m_chips.push_back(pChip);
    }
}
