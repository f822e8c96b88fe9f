/*
 * Pairs layout nodes by name and renders each source into a sprite under its target.
 * onAssignSGBMemberVariable fills the two arrays from the layout's node names, and onEnter then
 * walks them index by index. Nodes must therefore be assigned before the layer enters the stage.
 */
#include "classes/client/view/gui/components/CTestConvertSprite.h"

#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "sg2d/cocoa/SGString.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <cstring>

using namespace sg2d;

namespace
{
// The index 0 to 7 of "<prefix>1" to "<prefix>8"; -1 for any other name.
int IndexOf(const char* szName, const char* szPrefix)
{
    const size_t uLength = std::strlen(szPrefix);
    // Exactly one character may follow the prefix: "node3" gives 2, while "node", "node10" and
    // "node9" give -1.
    if (std::strncmp(szName, szPrefix, uLength) != 0 || std::strlen(szName) != uLength + 1)
        return -1;
    const char c = szName[uLength];
    return c >= '1' && c < '1' + CTestConvertSprite::kNodeCount ? c - '1' : -1;
}
} // namespace

CTestConvertSprite::~CTestConvertSprite()
{
    if (IsInitialised())
        CTestConvertSprite::Release();
}

bool CTestConvertSprite::Init(const CSceneLayer::TInitInfo& info)
{
    static_cast<void>(CBaseSGBLayer::Init(info));
    return IsInitialised();
}

void CTestConvertSprite::Release()
{
    if (IsInitialised())
        CBaseSGBLayer::Release();
}

void CTestConvertSprite::onEnter()
{
    CBaseSGBLayer::onEnter();
    for (int i = 0; i < kNodeCount; ++i)
    {
        // A layout may lack either half of a pair; that index is passed over and the others still
        // convert.
        if (m_sources[i] == nullptr || m_targets[i] == nullptr)
            continue;
        if (SGSprite* pSprite = GameUtils::ConvertNodeToSprite(m_sources[i]))
            m_targets[i]->addChild(pSprite);
    }
}

bool CTestConvertSprite::onAssignSGBMemberVariable(SGObject*, SGString* pName, SGNode* pNode)
{
    if (pName == nullptr)
        return false;
    const char* szName = pName->getCString();
    // The order of the two tests does not matter, as "rnode3" does not begin with "node".
    if (const int i = IndexOf(szName, "node"); i >= 0)
        m_sources[i] = pNode;
    else if (const int j = IndexOf(szName, "rnode"); j >= 0)
        m_targets[j] = pNode;
    else
        return false;
    return true;
}
