#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/profile/CAvatarSlot.h"
#include "sg2d/label_nodes/SGLabelTTF.h"

#include "tests/classes/client/view/gui/profile/ProfileTestSupport.h"

namespace
{
using CAvatarSlotGLTest = profile_test::ProfileGLTest;

// Made by its registered name, the slot shows its layout's photo and level and takes no touches, also when
// initialised again from the pool.
TEST_F(CAvatarSlotGLTest, TheSlotShowsItsLayoutAndTakesNoTouches)
{
    for (int nRound = 0; nRound < 2; ++nRound)
    {
        SCOPED_TRACE(nRound);
        auto* pSlot = ScreenKit::Make<CAvatarSlot>(CAvatarSlot::TSlotInitInfo());
        ASSERT_NE(pSlot, nullptr);
        EXPECT_NE(pSlot->GetPhoto(), nullptr);
        ASSERT_NE(pSlot->GetLevelLabel(), nullptr);
        ASSERT_NE(pSlot->GetLevelNumber(), nullptr);
        EXPECT_STREQ(pSlot->GetLevelNumber()->getString(), "1");
        EXPECT_FALSE(pSlot->isTouchEnabled());
        pSlot->OnTapped();
        pSlot->Release();
        CBaseSGBLayer::ReturnUnheld(pSlot);
    }
}
} // namespace
