#include "classes/client/view/gui/scenes/CScriptTargets.h"

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/CBaseSGBSlot.h"
#include "classes/client/view/gui/framework/CGameScene.h"
#include "classes/client/view/gui/framework/IScriptTargets.h"
#include "classes/client/view/gui/widgets/CGenericScrollList.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "sg2d/SGDirector.h"
#include "sg2d/cocoa/SGArray.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <unordered_set>
#include <utility>
#include <vector>

namespace
{
struct SSegment
{
    std::string strName;
    int nRow = 0; // from 1; 0 for none
};

// "a/b#2/c" -> {a}, {b, 2}, {c}; empty when a part is empty or its row is not a whole number from 1.
std::vector<SSegment> Split(const std::string& strPath)
{
    std::vector<SSegment> segments;
    size_t uStart = 0;
    while (uStart <= strPath.size())
    {
        const size_t uEnd = std::min(strPath.find('/', uStart), strPath.size());
        SSegment segment;
        segment.strName = strPath.substr(uStart, uEnd - uStart);
        const size_t uHash = segment.strName.find('#');
        if (uHash != std::string::npos)
        {
            const std::string strRow = segment.strName.substr(uHash + 1);
            segment.strName.erase(uHash);
            char* pEnd = nullptr;
            const long nRow = std::strtol(strRow.c_str(), &pEnd, 10);
            if (strRow.empty() || *pEnd != '\0' || nRow < 1 || nRow > 100000)
                return {};
            segment.nRow = static_cast<int>(nRow);
        }
        if (segment.strName.empty())
            return {};
        segments.push_back(segment);
        uStart = uEnd + 1;
    }
    return segments;
}

std::vector<sg2d::SGNode*> Children(sg2d::SGNode* pNode)
{
    std::vector<sg2d::SGNode*> children;
    sg2d::SGArray* pChildren = pNode->getChildren();
    for (unsigned int i = 0; pChildren != nullptr && i < pChildren->count(); ++i)
        children.push_back(static_cast<sg2d::SGNode*>(pChildren->objectAtIndex(i)));
    return children;
}

// The nodes a name is looked for in: a layer laid out in code names its own.
std::vector<sg2d::SGNode*> Roots(sg2d::SGNode* pNode)
{
    if (auto* pTargets = dynamic_cast<IScriptTargets*>(pNode))
    {
        std::vector<sg2d::SGNode*> roots = pTargets->GetScriptRoots();
        if (!roots.empty())
            return roots;
    }
    return {pNode};
}

// Every node named so below the root (the root included), in breadth-first order of their owners.
std::vector<sg2d::SGNode*> FindNamed(sg2d::SGNode* pRoot, const std::string& strName)
{
    std::vector<sg2d::SGNode*> order;
    std::deque<sg2d::SGNode*> queue = {pRoot};
    while (!queue.empty())
    {
        sg2d::SGNode* pNode = queue.front();
        queue.pop_front();
        order.push_back(pNode);
        for (sg2d::SGNode* pChild : Children(pNode))
            queue.push_back(pChild);
    }
    // A member noted at read time is used only while it is still below the root.
    const std::unordered_set<sg2d::SGNode*> below(order.begin(), order.end());
    std::vector<sg2d::SGNode*> found;
    for (sg2d::SGNode* pNode : order)
    {
        if (auto* pTargets = dynamic_cast<IScriptTargets*>(pNode))
            if (sg2d::SGNode* pTarget = pTargets->FindScriptTarget(strName))
                found.push_back(pTarget);
        auto* pLayer = dynamic_cast<CBaseSGBLayer*>(pNode);
        if (pLayer == nullptr)
            continue;
        if (pNode != pRoot && pLayer->GetSGBName() == strName)
            found.push_back(pNode);
        for (const auto& [strMember, pMember] : pLayer->GetNamedMembers())
            if (strMember == strName && below.count(pMember) != 0)
                found.push_back(pMember);
    }
    return found;
}

// The K-th row of a list node as it is shown, or null: from the left of a horizontal list, from the top of a vertical
// one. Rows go by where the slots lie, whatever order the list keeps them in.
sg2d::SGNode* Row(sg2d::SGNode* pList, int nRow)
{
    auto* pScroll = dynamic_cast<CScrollList*>(pList);
    if (auto* pGeneric = dynamic_cast<CGenericScrollList*>(pList))
        pScroll = pGeneric->GetList();
    if (pScroll == nullptr || nRow > pScroll->GetSlotCount())
        return nullptr;
    const bool bVertical = pScroll->getDirection() == sg2d::extension::kSGScrollViewDirectionVertical;
    std::vector<std::pair<float, sg2d::SGNode*>> rows;
    for (int i = 0; i < pScroll->GetSlotCount(); ++i)
        if (sg2d::SGNode* pSlot = pScroll->GetSlot(i))
        {
            float x = 0, y = 0;
            CScriptTargets::GetCentre(pSlot, x, y);
            rows.emplace_back(bVertical ? -y : x, pSlot);
        }
    if (nRow > static_cast<int>(rows.size()))
        return nullptr;
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return rows[static_cast<size_t>(nRow - 1)].second;
}

void Resolve(sg2d::SGNode* pRoot, const std::vector<SSegment>& segments, size_t uAt, std::vector<sg2d::SGNode*>& out)
{
    for (sg2d::SGNode* pLookIn : Roots(pRoot))
        for (sg2d::SGNode* pNode : FindNamed(pLookIn, segments[uAt].strName))
        {
            sg2d::SGNode* pTarget = segments[uAt].nRow > 0 ? Row(pNode, segments[uAt].nRow) : pNode;
            if (pTarget == nullptr)
                continue;
            if (uAt + 1 == segments.size())
                out.push_back(pTarget);
            else
                Resolve(pTarget, segments, uAt + 1, out);
        }
}
} // namespace

std::vector<sg2d::SGNode*> CScriptTargets::FindAll(sg2d::SGNode* pRoot, const std::string& strPath)
{
    std::vector<sg2d::SGNode*> found;
    const std::vector<SSegment> segments = Split(strPath);
    if (pRoot != nullptr && !segments.empty())
        Resolve(pRoot, segments, 0, found);
    return found;
}

void CScriptTargets::GetCentre(sg2d::SGNode* pNode, float& x, float& y)
{
    const sg2d::SGSize size = pNode->getContentSize();
    const sg2d::SGPoint centre = pNode->convertToWorldSpace(sg2d::SGPoint(size.width * 0.5f, size.height * 0.5f));
    x = centre.x;
    y = centre.y;
}

bool CScriptTargets::IsShown(sg2d::SGNode* pNode)
{
    for (sg2d::SGNode* pAt = pNode; pAt != nullptr; pAt = pAt->getParent())
        if (!pAt->isVisible())
            return false;
    float x = 0, y = 0;
    GetCentre(pNode, x, y);
    const sg2d::SGSize window = sg2d::SGDirector::sharedDirector()->getWinSize();
    return x >= 0 && y >= 0 && x <= window.width && y <= window.height;
}

sg2d::SGNode* CScriptTargets::Find(CGameScene* pScene, const std::string& strPath, std::string& strWhy)
{
    if (pScene == nullptr || pScene->GetTopLayer() == nullptr)
    {
        strWhy = "no screen is shown";
        return nullptr;
    }
    if (Split(strPath).empty())
    {
        strWhy = "'" + strPath + "' is not a name (NAME, NAME/NAME, NAME#K with K from 1)";
        return nullptr;
    }
    // The popups over everything first (the newest on top), then the top layer, then what the scene keeps outside
    // its stack (the header).
    std::vector<sg2d::SGNode*> roots;
    if (sg2d::SGNode* pOverlay = pScene->GetOverlayNode())
    {
        const std::vector<sg2d::SGNode*> popups = Children(pOverlay);
        roots.assign(popups.rbegin(), popups.rend());
    }
    roots.push_back(pScene->GetTopLayer());
    // A tutorial layer explains the screen below it: a script looks through it.
    for (CSceneLayer* pLayer = pScene->GetTopLayer();
         pLayer != nullptr && pLayer->GetLayerInfo().kind == CSceneLayer::kKindTutorial;)
    {
        pLayer = pScene->GetLayerBelow(pLayer);
        if (pLayer != nullptr)
            roots.push_back(pLayer);
    }
    if (sg2d::SGLayer* pScreens = pScene->GetScreensLayer())
        for (sg2d::SGNode* pChild : Children(pScreens))
            if (auto* pLayer = dynamic_cast<CSceneLayer*>(pChild); pLayer != nullptr && !pScene->IsInStack(pLayer))
                roots.push_back(pLayer);
    bool bFound = false;
    for (sg2d::SGNode* pRoot : roots)
        for (sg2d::SGNode* pNode : FindAll(pRoot, strPath))
        {
            if (IsShown(pNode))
                return pNode;
            bFound = true;
        }
    strWhy = bFound ? strPath + " is hidden or off screen" : "no member " + strPath + " on the screen shown";
    return nullptr;
}
