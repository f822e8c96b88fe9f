/*
 * Creates a CNewsDuelosSlot through the view director, initialises it under its layout class name
 * and compares its two texts with the localized strings.
 */
#include "classes/client/view/gui/components/CCustomBMFontLabel.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/duel/CNewsDuelosSlot.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"
#include "classes/common/IGameLocalization.h"
#include "sg2d/label_nodes/SGLabelTTF.h"

#include <gtest/gtest.h>

#include "tests/classes/client/view/gui/city/CityGLTestSupport.h"

namespace
{
using CNewsDuelosSlotGLTest = city_test::CCityGLTest;

TEST_F(CNewsDuelosSlotGLTest, ALayoutNamingTheRowMakesItWithTheCompetitionTitleAndItsOwnDescription)
{
    auto* pSlot = GetOrCreateLayer<CNewsDuelosSlot>(CGameViewDirector::Get(), nullptr);
    ASSERT_NE(nullptr, pSlot);
    // The test's own reference, which keeps the row alive through the checks below.
    pSlot->retain();
    CBaseSGBSlot::TSlotInitInfoBase info;
    info.slotType = TLayoutClassName<CNewsDuelosSlot>::kName;
    ASSERT_TRUE(pSlot->Init(info));
    IGameLocalization& texts = IGameLocalization::Get();
    ASSERT_NE(nullptr, pSlot->GetTitle());
    EXPECT_EQ(texts.Localize("##IDS_DUELS_COMPETITION_TITLE##"), pSlot->GetTitle()->GetText());
    ASSERT_NE(nullptr, pSlot->GetText());
    EXPECT_EQ(texts.Localize("##IDS_DUELS_COMPETITION_DESC##"), pSlot->GetText()->GetMainLabel()->getString());
    // The info button has a text of its own, which must not turn up as the description.
    EXPECT_NE(texts.Localize("##IDS_DUELS_INFO_BTN##"), pSlot->GetText()->GetMainLabel()->getString());
    // Two different calls: the lower-case release gives back the reference taken above and comes
    // last, so the object still exists while Release runs.
    pSlot->Release();
    pSlot->release();
}
} // namespace
