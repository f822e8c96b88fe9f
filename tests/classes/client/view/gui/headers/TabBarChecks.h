#pragma once

#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/headers/CHeaderCompTabs.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/NodeBounds.h"

namespace TabBarChecks
{
// The bar offers one tab, its second, standing in the first place (the left half of the screen) with the title
// given; the untitled first tab is hidden.
inline testing::AssertionResult ShowsTheSecondTabAloneFirst(CHeaderCompTabs* pTabs, const std::string& strTitle)
{
    if (pTabs == nullptr || pTabs->GetTabButton(0) == nullptr || pTabs->GetTabButton(1) == nullptr)
        return testing::AssertionFailure() << "no bar with two tabs";
    if (pTabs->GetTabButton(0)->isVisible(true))
        return testing::AssertionFailure() << "the first tab shows";
    if (!pTabs->GetTabButton(1)->isVisible(true))
        return testing::AssertionFailure() << "the second tab is hidden";
    const NodeBounds::SBox tab = NodeBounds::BoxOf(pTabs->GetTabButton(1)->GetControlButton());
    if (!tab.Inside({0, 0, NodeBounds::ScreenBox().fRight / 2, NodeBounds::ScreenBox().fTop}))
        return testing::AssertionFailure() << "the second tab stands at " << tab;
    if (pTabs->GetTabButton(1)->GetTitle() != strTitle)
        return testing::AssertionFailure() << "the second tab reads \"" << pTabs->GetTabButton(1)->GetTitle() << "\"";
    return testing::AssertionSuccess();
}
} // namespace TabBarChecks
