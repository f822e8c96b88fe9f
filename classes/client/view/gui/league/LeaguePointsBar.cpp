/*
 * Works out a points bar in two stages: first the numbers, then the nodes. Range fixes the points
 * at both ends, and Ratio and RedShare turn that range into fractions of the bar. Measure reads
 * the laid-out length, and SizeBars applies a length and a red share to the nodes that Bind
 * collected. Missing nodes are skipped, so a layout may hold only some of them.
 */
#include "classes/client/view/gui/league/LeaguePointsBar.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CLeagueDef.h"
#include "classes/common/data/CSharedProfileData.h"
#include "classes/common/data/GameUtils.h"
#include "classes/common/data/event/CRankingData.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CRankingMgr.h"
#include "extensions/GUI/SGScale9Sprite.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace LeaguePointsBar
{
TRange Range(const CLeagueDef& def, int32_t nPoints, const char* szCaller)
{
    TRange range;
    // The bar starts below the division's own threshold by the relegation points: a threshold of
    // 1000 with 200 relegation points gives a minimum of 800.
    range.minimum = def.GetLeaguePoints() - def.GetRelegationPoints();
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    const CLeagueDef* pNext = pContent != nullptr ? pContent->GetLeagueDef(def.GetNextLeague()) : nullptr;
    // A next division settles the upper end, and the ranking is not consulted; place and ahead
    // then keep their defaults of -1 and null.
    if (pNext != nullptr)
    {
        range.maximum = pNext->GetLeaguePoints();
        return range;
    }
    const CRankingMgr* pRankings = CGameWorld::GetRankingMgr();
    const CRankingData* pRanking = pRankings != nullptr ? pRankings->GetRanking() : nullptr;
    const int nPlace = pRanking != nullptr ? pRanking->GetPositionForPoints(nPoints) : -1;
    // The place is used as an index, so it must lie inside the rows and the row must hold a
    // profile. If any of this fails, the bar falls back to ending at the player's points.
    if (pRanking != nullptr && nPlace >= 0 && nPlace < static_cast<int>(pRanking->GetRows().size()) &&
        pRanking->GetRows()[static_cast<size_t>(nPlace)].first != nullptr)
    {
        range.place = nPlace;
        // Borrowed from the ranking's rows, not owned by the range, so it should not be kept
        // beyond them.
        range.ahead = pRanking->GetRows()[static_cast<size_t>(nPlace)].first;
        range.maximum = range.ahead->GetLeaguePoints();
        return range;
    }
    g_pLogFunc("WARN", "%s: no ranking entry ahead of %d points: the bar ends there", szCaller,
               static_cast<int>(nPoints));
    range.maximum = nPoints;
    return range;
}

float Ratio(const TRange& range, int32_t nPoints)
{
    const int32_t nRange = range.maximum - range.minimum;
    // Also keeps the division below from dividing by zero. With both ends at 800, 800 points give
    // a full bar and 799 an empty one.
    if (nRange <= 0)
        return nPoints >= range.minimum ? 1.0f : 0.0f;
    // On a bar from 800 to 1300, 1050 points give 250 / 500 = 0.5; 700 points would be negative
    // and are held at 0.
    return GameUtils::ClampFloat(static_cast<float>(nPoints - range.minimum) / static_cast<float>(nRange), 0.0f, 1.0f);
}

float RedShare(const CLeagueDef& def, const TRange& range)
{
    if (def.GetLeagueType() == 0)
        return 0.0f;
    const int32_t nRelegation = def.GetRelegationPoints();
    const int32_t nRange = range.maximum - range.minimum;
    if (nRange <= 0)
        return nRelegation > 0 ? kMaxRedShare : 0.0f;
    // 200 relegation points on a range of 1000 give 0.2; on a range of 500 they would give 0.4 and
    // are cut to 0.3. Below the cap, the red part ends where Ratio places the division's own
    // threshold.
    return std::clamp(static_cast<float>(nRelegation) / static_cast<float>(nRange), 0.0f, kMaxRedShare);
}

void Measure(sg2d::extension::SGScale9Sprite* pRed, sg2d::extension::SGScale9Sprite* pGreen, float& fLeft,
             float& fLength)
{
    // The anchor is a fraction of the width, so a red bar at x 100, 40 wide and anchored at 0.5,
    // starts at 80. Without a red bar the left end is 0.
    fLeft = pRed != nullptr ? pRed->getPositionX() - pRed->getContentSize().width * pRed->getAnchorPoint().x : 0.0f;
    // The green bar may be laid out from either end: its right edge holds whatever its anchor.
    const float fRight = pGreen != nullptr ? pGreen->getPositionX() +
                                                 pGreen->getContentSize().width * (1.0f - pGreen->getAnchorPoint().x)
                                           : fLeft;
    // Without a green bar the right end equals the left and the length is 0; the lower bound also
    // catches a green edge lying left of the red one.
    fLength = std::max(fRight - fLeft, 0.0f);
}

bool Bind(TBarNodes& nodes, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    using WidgetBinding::Slot;
    return WidgetBinding::Bind(pName, pNode,
                               {{"SGSpriteMarcador", Slot(nodes.marker)},
                                {"SGSpriteRedGreen", Slot(nodes.joint)},
                                {"SGSpriteRed0", Slot(nodes.redCap)},
                                {"SGSpriteGreen0B", Slot(nodes.greenCap)},
                                {"SGSpriteGreenScale", Slot(nodes.greenBar)},
                                {"SGSpriteRedScale", Slot(nodes.redBar)},
                                {"SGScale9SpriteBackBarra", Slot(nodes.back)}});
}

sg2d::SGNode* Node(const TBarNodes& nodes, const char* szName)
{
    // These names repeat the ones in Bind, and a change to one list has to be made in the other.
    const std::pair<const char*, sg2d::SGNode*> named[] = {
        {"SGSpriteMarcador", nodes.marker},     {"SGSpriteRedGreen", nodes.joint},
        {"SGSpriteRed0", nodes.redCap},         {"SGSpriteGreen0B", nodes.greenCap},
        {"SGSpriteGreenScale", nodes.greenBar}, {"SGSpriteRedScale", nodes.redBar},
        {"SGScale9SpriteBackBarra", nodes.back}};
    for (const auto& [szNode, pNode] : named)
        if (std::strcmp(szNode, szName) == 0)
            return pNode;
    return nullptr;
}

// Anchors and widths change here but the positions of the two bars do not: red grows rightwards
// from its x and green leftwards from its own. For a length of 200 and a share of 0.3, red gets
// 60, the joint sits 60 right of red's x and green gets the remaining 140.
void SizeBars(int nLeagueType, float fBarLength, float fRedShare, const TBarNodes& nodes)
{
    float fGreenWidth = fBarLength;
    // In the basic division, or without a red bar, green keeps the full length.
    if (nLeagueType != 0 && nodes.redBar != nullptr)
    {
        const float fRedWidth = fBarLength * fRedShare;
        nodes.redBar->setAnchorPoint(sg2d::SGPoint(0.0f, 0.5f));
        nodes.redBar->setContentSize(sg2d::SGSize(fRedWidth, nodes.redBar->getContentSize().height));
        if (nodes.joint != nullptr)
            nodes.joint->setPositionX(nodes.redBar->getPositionX() + fRedWidth);
        fGreenWidth = fBarLength - fRedWidth;
    }
    if (nodes.greenBar != nullptr)
    {
        nodes.greenBar->setAnchorPoint(sg2d::SGPoint(1.0f, 0.5f));
        nodes.greenBar->setContentSize(sg2d::SGSize(fGreenWidth, nodes.greenBar->getContentSize().height));
    }
    // The casts give the list one common type. Visibility is set both ways, so nodes hidden for
    // the basic division show again when the same bar is sized for another one.
    for (sg2d::SGNode* pNode : {static_cast<sg2d::SGNode*>(nodes.redCap), static_cast<sg2d::SGNode*>(nodes.redBar),
                                static_cast<sg2d::SGNode*>(nodes.joint)})
        if (pNode != nullptr)
            pNode->setVisible(nLeagueType != 0);
    if (nodes.greenCap != nullptr)
        nodes.greenCap->setVisible(nLeagueType == 0);
}
} // namespace LeaguePointsBar
