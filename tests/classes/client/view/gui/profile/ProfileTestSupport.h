/*
 * Gives GL tests of the profile screens a shared fixture and a check that two nodes cover the same
 * box. A test opens the profile through the header's own button handler, reaches the first page
 * through the returned tabs, and builds crest layers or kit items to put into the player's record.
 * The fixture adds no state of its own: its helpers act on the city and player reached through the
 * base fixture.
 */
#pragma once

#include "classes/client/view/gui/headers/CHeaderCompMain.h"
#include "classes/client/view/gui/profile/CProfileLayer.h"
#include "classes/client/view/gui/profile/CProfileTabs.h"
#include "classes/client/view/gui/tabs/CTabsContainer.h"
#include "classes/common/data/CProfileMgr.h"

#include <cmath>
#include <string>
#include <vector>

#include "tests/classes/client/view/gui/shop/ShopTestSupport.h"
#include "tests/support/NodeBounds.h"

namespace profile_test
{
// Whether a kit picture lies over the screen's shirt: the same box, give or take a point.
inline testing::AssertionResult OverTheShirt(sg2d::SGNode* pPicture, sg2d::SGNode* pShirt)
{
    if (pPicture == nullptr || pShirt == nullptr)
        return testing::AssertionFailure() << "no picture or no shirt";
    const NodeBounds::SBox picture = NodeBounds::BoxOf(pPicture), shirt = NodeBounds::BoxOf(pShirt);
    // Each edge is compared on its own, so a shift and a change of size both count: left edges at
    // 100 and 101 match, at 100 and 102 they do not.
    const bool bSame = std::abs(picture.fLeft - shirt.fLeft) <= 1 && std::abs(picture.fRight - shirt.fRight) <= 1 &&
                       std::abs(picture.fBottom - shirt.fBottom) <= 1 && std::abs(picture.fTop - shirt.fTop) <= 1;
    if (bSame)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the picture " << picture << " is not over the shirt " << shirt;
}

// A fresh game at the city with the profile opened as the header's button opens it.
class ProfileGLTest : public shop_test::ShopGLTest
{
protected:
    static constexpr int32_t kChangeItem = CProfileLayer::kChangeItem;

    CProfileTabs* OpenProfile()
    {
        Header()->OnProfilePressed(nullptr, 0);
        // The screen has to settle before the top layer is read as the tabs.
        Settle();
        return TopAs<CProfileTabs>();
    }
    static std::vector<std::string> LinesWith(const CLogCapture& log, const std::string& strPart)
    {
        return log.LinesContaining(strPart);
    }
    static CHeaderCompMain* Header() { return City()->GetHeader(); }
    static CProfileLayer* Appearance(CProfileTabs* pTabs)
    {
        // Null tabs, an empty page list or a first page of another type all give nullptr, so
        // callers check the result.
        return pTabs != nullptr && !pTabs->GetTabs()->GetPages().empty()
                   ? dynamic_cast<CProfileLayer*>(pTabs->GetTabs()->GetPages()[0])
                   : nullptr;
    }
    // The player's items of a kind set to the count.
    static void SetItems(int32_t nItem, int32_t nCount)
    {
        // ChangeResource takes a difference: with 3 held and 10 wanted it gets 7, with 10 held and
        // 3 wanted -7.
        Player().ChangeResource(nItem, nCount - Player().GetItemCountById(nItem));
    }
    // A crest of four layers from the catalogue's items.
    static std::vector<TProfileItem> Crest(std::initializer_list<int32_t> items)
    {
        std::vector<TProfileItem> layers;
        for (int32_t nItem : items)
        {
            TProfileItem layer;
            layer.itemId = nItem;
            layer.baseColor = {200, 20, 20};
            layer.detailColor = {20, 60, 200};
            layers.push_back(layer);
        }
        // Two items give two coloured layers and two default ones; more than four items are kept,
        // not cut.
        while (layers.size() < 4)
            layers.push_back(TProfileItem());
        return layers;
    }
    static TProfileItem Kit(int32_t nItem, SColorRGB base = {20, 60, 200}, SColorRGB detail = {250, 200, 0})
    {
        TProfileItem kit;
        kit.itemId = nItem;
        kit.baseColor = base;
        kit.detailColor = detail;
        return kit;
    }
};
} // namespace profile_test
