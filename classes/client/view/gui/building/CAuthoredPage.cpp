/*
 * Walks the layout's node tree on Init, giving each shadow label found its own authored text in
 * localized form, and walks it again on Release to release the same labels before the base layer
 * goes.
 */
#include "classes/client/view/gui/building/CAuthoredPage.h"

#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "sg2d/cocoa/SGArray.h"
#include "sg2d/label_nodes/SGLabelTTF.h"

namespace
{
template <class F> void ForEachLabel(sg2d::SGNode* pNode, const F& visit)
{
    sg2d::SGArray* pChildren = pNode->getChildren();
    for (unsigned int i = 0; pChildren != nullptr && i < pChildren->count(); ++i)
    {
        auto* pChild = dynamic_cast<sg2d::SGNode*>(pChildren->objectAtIndex(i));
        // A label is visited but not searched further, so labels nested inside another label are
        // not reached.
        if (auto* pLabel = dynamic_cast<CShadowLabel*>(pChild))
            visit(pLabel);
        else if (pChild != nullptr)
            ForEachLabel(pChild, visit);
    }
}
} // namespace

bool CAuthoredPage::Init(const CSceneLayer::TInitInfo& info)
{
    // If the base Init returns false on a layer that is initialised, the result is still true and
    // the labels are left alone.
    if (!CBaseSGBLayer::Init(info) || !IsInitialised())
        return IsInitialised();
    ForEachLabel(this,
                 [](CShadowLabel* pLabel)
                 {
                     CShadowLabel::TShadowLabelInitInfo labelInfo;
                     labelInfo.bUseLayoutText = true;
                     if (!pLabel->Init(labelInfo) || pLabel->GetMainLabel() == nullptr)
                         return;
                     // The authored text serves as the localization key.
                     const char* szText = pLabel->GetMainLabel()->getString();
                     pLabel->SetText(GameUtils::Localize(szText != nullptr ? szText : ""));
                 });
    return true;
}

void CAuthoredPage::Release()
{
    if (IsInitialised())
        ForEachLabel(this, [](CShadowLabel* pLabel) { pLabel->Release(); });
    CBaseSGBLayer::Release();
}

bool CAuthoredPage::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString*, sg2d::SGNode*)
{
    return false;
}
