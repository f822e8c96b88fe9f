#pragma once

#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "extensions/GUI/SGControlButton.h"
#include "sg2d/base_nodes/SGNode.h"

// What screen tests ask of a node or a button; a missing one is neither shown nor enabled.
namespace ScreenChecks
{
inline bool Shown(sg2d::SGNode* pNode)
{
    return pNode != nullptr && pNode->isVisible();
}

inline bool Enabled(sg2d::extension::SGControlButton* pButton)
{
    return pButton != nullptr && pButton->isEnabled();
}

inline bool Enabled(CCustomButton* pButton)
{
    return pButton != nullptr && Enabled(pButton->GetControlButton());
}
} // namespace ScreenChecks
