#pragma once

#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "extensions/GUI/SGControlButton.h"
#include "sg2d/base_nodes/SGNode.h"

#include <string>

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

// The layer's member bound under the name; null when it has none.
inline sg2d::SGNode* NamedMember(const CBaseSGBLayer* pLayer, const std::string& strName)
{
    for (const auto& [strMember, pNode] : pLayer->GetNamedMembers())
        if (strMember == strName)
            return pNode;
    return nullptr;
}
} // namespace ScreenChecks
