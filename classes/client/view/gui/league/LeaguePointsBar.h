#pragma once

#include <cstdint>

class CLeagueDef;
class CSharedProfileData;

namespace sg2d
{
class SGNode;
class SGSprite;
class SGString;
namespace extension
{
class SGScale9Sprite;
}
} // namespace sg2d

// The league points bar the league screen and the season's end share: from the division's relegation line to the
// next division's threshold (in the top division, the points of the ranking entry just ahead of the player).
namespace LeaguePointsBar
{
// The relegation zone never takes more of the bar than this.
constexpr float kMaxRedShare = 0.3f;

struct TRange
{
    int32_t minimum = 0;
    int32_t maximum = 0;
    // The top division's place in the ranking (0-based) and the entry just ahead; -1 and null without one.
    int place = -1;
    const CSharedProfileData* ahead = nullptr;
};

// The bar's nodes, as both layouts name them.
struct TBarNodes
{
    sg2d::SGSprite* marker = nullptr;
    sg2d::SGSprite* joint = nullptr;
    sg2d::SGSprite* redCap = nullptr;
    sg2d::SGSprite* greenCap = nullptr;
    sg2d::extension::SGScale9Sprite* greenBar = nullptr;
    sg2d::extension::SGScale9Sprite* redBar = nullptr;
    sg2d::extension::SGScale9Sprite* back = nullptr;
};

// Claims the bar's members of a layout; false for any other name.
bool Bind(TBarNodes& nodes, sg2d::SGString* pName, sg2d::SGNode* pNode);
// The bar's node under its layout name; null for any other name.
sg2d::SGNode* Node(const TBarNodes& nodes, const char* szName);

// The bar of the division for the points. Without a next division or a ranking entry ahead the bar ends at the
// points themselves (logged under the caller's name).
TRange Range(const CLeagueDef& def, int32_t nPoints, const char* szCaller);
// Where the points stand on the bar, 0 to 1. A bar without a range is full at or above its minimum, else empty.
float Ratio(const TRange& range, int32_t nPoints);
// The share of the bar the relegation zone takes: none in the basic division, the cap on a bar without a range.
float RedShare(const CLeagueDef& def, const TRange& range);
// The bar's left end (the red bar's left edge) and its length to the green bar's right edge, as laid out.
void Measure(sg2d::extension::SGScale9Sprite* pRed, sg2d::extension::SGScale9Sprite* pGreen, float& fLeft,
             float& fLength);
// The red bar from the bar's left end for its share, the joint at its end, the green bar filling the rest from the
// right end; the red parts hidden and the green cap shown in the basic division.
void SizeBars(int nLeagueType, float fBarLength, float fRedShare, const TBarNodes& nodes);
} // namespace LeaguePointsBar
