/*
 * Binds the avatar row's photo and level labels to their layout nodes and switches touch handling
 * off once the base is set up.
 */
#include "classes/client/view/gui/profile/CAvatarSlot.h"

#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "sg2d/label_nodes/SGLabelTTF.h"

bool CAvatarSlot::Init(const CSceneLayer::TInitInfo& info)
{
    const bool bDone = CBaseSGBSlot::Init(info);
    // Comes after the base Init, so it has the last word on touches; the base's result is returned
    // unchanged.
    setTouchEnabled(false);
    return bDone;
}

bool CAvatarSlot::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"avatarPhoto", WidgetBinding::Slot(m_pAvatarPhoto)},
                                {"levelLabel", WidgetBinding::Slot(m_pLevelLabel)},
                                {"levelNumber", WidgetBinding::Slot(m_pLevelNumber)}});
}
