#include "classes/client/view/gui/building/CBuildingGeneral.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/scenes/CCityScene.h"
#include "sg2d/cocoa/SGRef.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/classes/client/view/gui/city/CityGLTestSupport.h"

namespace
{
using city_test::CCityGLTest;

class CScreenKitGLTest : public CCityGLTest
{
protected:
    static const CGameViewDirector::TPool& Pool()
    {
        return CGameViewDirector::Get()->GetPools().at(TLayoutClassName<CBuildingGeneral>::kName);
    }
};

struct SMakeCase
{
    const char* szName;
    std::function<CSceneLayer*(const CSceneLayer::TInitInfo&, sg2d::SGNode*)> make;
};

// A panel made for a building definition the content does not know does not initialise. Made alone, pushed or as a
// page, the kit hands back none and gives the half-made panel back at once: parked undone in its pool, pushed
// nowhere and under no parent.
TEST_F(CScreenKitGLTest, ALayerThatDoesNotInitialiseIsGivenBackAndNoneHandedOut)
{
    const SMakeCase cases[] = {
        {"Make", [](const CSceneLayer::TInitInfo& info, sg2d::SGNode*)
         { return ScreenKit::Make<CBuildingGeneral>(TLayoutClassName<CBuildingGeneral>::kName, info); }},
        {"Open", [](const CSceneLayer::TInitInfo& info, sg2d::SGNode*)
         { return ScreenKit::Open<CBuildingGeneral>(TLayoutClassName<CBuildingGeneral>::kName, info); }},
        {"MakePage", [](const CSceneLayer::TInitInfo& info, sg2d::SGNode* pParent)
         { return ScreenKit::MakePage<CBuildingGeneral>(TLayoutClassName<CBuildingGeneral>::kName, info, pParent); }},
    };
    CBuildingGeneral::TBGInitInifo unknown;
    unknown.buildingDefId = -12345;
    for (const SMakeCase& c : cases)
    {
        SCOPED_TRACE(c.szName);
        // An empty pool with room, so that the panel given back shows there.
        CGameViewDirector::Get()->RegisterPool(TLayoutClassName<CBuildingGeneral>::kName, 4);
        const sg2d::SGRef<sg2d::SGNode> pParent(sg2d::SGNode::create());
        const size_t uStack = City()->GetStackSize();
        EXPECT_EQ(c.make(unknown, pParent.get()), nullptr);
        Frames(2);
        EXPECT_EQ(City()->GetStackSize(), uStack);
        EXPECT_EQ(pParent->getChildrenCount(), 0u);
        ASSERT_EQ(Pool().nodes.size(), 1u);
        EXPECT_FALSE(Pool().nodes.back()->IsInitialised());
        EXPECT_FALSE(Pool().nodes.back()->IsPooled());
    }
}
} // namespace
