/*
 * Walks a node tree from the root down and logs a visible label's text when it holds the id mark
 * and has not been reported before. The reported texts last as long as the object, so checking
 * frame after frame does not repeat them.
 */
#include "classes/client/system/platform/linux/CShownTextIds.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "sg2d/SGLabelProtocol.h"
#include "sg2d/base_nodes/SGNode.h"
#include "sg2d/cocoa/SGArray.h"

#include <algorithm>

namespace
{
constexpr const char* kTextIdMark = "##IDS_";
} // namespace

void CShownTextIds::Check(sg2d::SGNode* pRoot)
{
    if (pRoot != nullptr)
        Visit(pRoot);
}

void CShownTextIds::Visit(sg2d::SGNode* pNode)
{
    if (!pNode->isVisible())
        return;
    if (auto* pLabel = dynamic_cast<sg2d::SGLabelProtocol*>(pNode))
    {
        const char* szText = pLabel->getString();
        std::string strText = szText != nullptr ? szText : "";
        // The mark is tested first, so only marked texts enter the set.
        if (strText.find(kTextIdMark) != std::string::npos && m_reported.insert(strText).second)
        {
            // Done after the insert: the set keeps the raw text, while the log entry stays on one
            // line.
            std::replace(strText.begin(), strText.end(), '\n', ' ');
            g_pLogFunc("WARN", "screen: text id shown: %s", strText.c_str());
        }
    }
    sg2d::SGArray* pChildren = pNode->getChildren();
    for (unsigned int i = 0; pChildren != nullptr && i < pChildren->count(); ++i)
        Visit(static_cast<sg2d::SGNode*>(pChildren->objectAtIndex(i)));
}
