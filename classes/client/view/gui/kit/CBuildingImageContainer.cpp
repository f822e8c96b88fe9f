/*
 * Shows either a building's picture or a task's icon inside containers bound from the layout.
 * ShowBuilding resolves the definition and level, picks the container by building type, fits the
 * picture into it and tints the frame; ShowTaskIcon hides the building node and fills the icon
 * container instead. Both can grey the result through a shader. Release empties the four
 * containers before the base class lets the layer go.
 */
#include "classes/client/view/gui/kit/CBuildingImageContainer.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/system/resources/CShaderMgr.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/CBuildingColor.h"
#include "classes/common/data/CBuildingDef.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CTaskDef.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <algorithm>

namespace
{
void Clear(sg2d::SGNode* pNode)
{
    if (pNode != nullptr)
        pNode->removeAllChildrenWithCleanup(true);
}

// Stands the picture at the bottom middle of its container, scaled to fill the room the container's size gives it:
// a building's pictures are drawn at the size of the plot it is meant for, small or large.
void Fit(sg2d::SGSprite* pPicture, sg2d::SGNode* pContainer)
{
    const sg2d::SGSize room = pContainer->getContentSize();
    const sg2d::SGSize size = pPicture->getContentSize();
    pPicture->setAnchorPoint(sg2d::SGPoint(0.5f, 0.0f));
    pPicture->setPosition(sg2d::SGPoint(room.width * 0.5f, 0.0f));
    // The smaller ratio keeps the whole picture inside without distortion: a 100 by 100 picture in
    // a room of 200 by 100 gets min(2, 1) = 1. If any size is zero the scale is left alone, which
    // also avoids dividing by zero.
    if (room.width > 0.0f && room.height > 0.0f && size.width > 0.0f && size.height > 0.0f)
        pPicture->setScale(std::min(room.width / size.width, room.height / size.height));
    pContainer->addChild(pPicture);
}
} // namespace

CBuildingImageContainer::~CBuildingImageContainer()
{
    // Named with its class, since a virtual call in a destructor does not reach a derived override
    // anyway.
    CBuildingImageContainer::Release();
}

bool CBuildingImageContainer::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    using WidgetBinding::Slot;
    return WidgetBinding::Bind(pName, pNode,
                               {{"stadiumContainer", Slot(m_pStadium)},
                                {"buildingContainer", Slot(m_pBuilding)},
                                {"pavillionContainer", Slot(m_pPavilion)},
                                {"taskiconContainer", Slot(m_pTaskIcon)},
                                {"buildingNode", Slot(m_pBuildingNode)},
                                {"marco", Slot(m_pFrame)},
                                {"bg", Slot(m_pBackground)}});
}

bool CBuildingImageContainer::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseSGBLayer::Init(info))
        return false;
    // The picture is only for display, so this layer itself takes no touches.
    setTouchEnabled(false);
    return true;
}

void CBuildingImageContainer::Release()
{
    if (!IsInitialised())
        return;
    // Containers the layout did not bind are null, and Clear skips them.
    for (sg2d::SGNode* pNode : {m_pStadium, m_pBuilding, m_pPavilion, m_pTaskIcon})
        Clear(pNode);
    CBaseSGBLayer::Release();
}

void CBuildingImageContainer::ShowBuilding(int nDefId, int nLevel, bool bColour)
{
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    const CBuildingDef* pDef = pContent != nullptr ? pContent->GetDef<CBuildingDef>(nDefId) : nullptr;
    // A definition without levels is refused too, because the last index below would be -1.
    if (pDef == nullptr || pDef->GetLevelCount() == 0)
    {
        g_pLogFunc("WARN", "CBuildingImageContainer::ShowBuilding(): no building definition %d", nDefId);
        return;
    }
    const int nLast = static_cast<int>(pDef->GetLevelCount()) - 1;
    // Out-of-range levels fall back to the last one. With three levels nLast is 2, so -1 and 5
    // both give 2, while 1 stays 1.
    const int nIndex = nLevel < 0 || nLevel > nLast ? nLast : nLevel;
    sg2d::SGSprite* pPicture = sg2d::SGSprite::createWithSpriteFrameName(pDef->GetLevelVisualID(nIndex).c_str());
    const SColorRGB colour = CBuildingColor::Of(nDefId);
    // Set on every successful lookup, so a frame greyed by an earlier call gets its building
    // colour back; a greyed call overrides it at the end.
    if (m_pFrame != nullptr)
        m_pFrame->setColor(sg2d::sgc3(colour.r, colour.g, colour.b));
    sg2d::SGNode* pContainer = pDef->GetType() == CBuildingDef::kTeam
                                   ? m_pPavilion
                                   : (pDef->GetType() == CBuildingDef::kStadium ? m_pStadium : m_pBuilding);
    // Empties the container before the new picture goes in, so repeated calls do not stack
    // pictures.
    Clear(pContainer);
    if (pPicture != nullptr && pContainer != nullptr)
        Fit(pPicture, pContainer);
    if (bColour)
        return;
    // The picture and the background are greyed by shader, while the frame gets a flat grey in
    // place of the building's colour.
    if (pPicture != nullptr)
        CShaderMgr::Get().SetShader(pPicture, CShaderMgr::kGreyScale, false);
    if (m_pBackground != nullptr)
        CShaderMgr::Get().SetShader(m_pBackground, CShaderMgr::kGreyScale, false);
    if (m_pFrame != nullptr)
        m_pFrame->setColor(sg2d::sgc3(166, 166, 166));
}

void CBuildingImageContainer::ShowTaskIcon(const CTaskDef* pTask, bool bColour)
{
    if (m_pBuildingNode != nullptr)
        m_pBuildingNode->setVisible(false);
    if (pTask == nullptr)
        return;
    sg2d::SGNode* pIcon = pTask->CreateIcon();
    // The old icon goes even when the task yields no new one, which leaves the container empty.
    Clear(m_pTaskIcon);
    if (pIcon == nullptr)
        return;
    if (m_pTaskIcon != nullptr)
        m_pTaskIcon->addChild(pIcon);
    if (!bColour)
        CShaderMgr::Get().SetShader(pIcon, CShaderMgr::kGreyScale, false);
}
