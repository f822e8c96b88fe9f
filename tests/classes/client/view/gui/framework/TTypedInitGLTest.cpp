#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/TTypedInit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/classes/client/view/gui/framework/FrameworkTestSupport.h"

namespace
{
struct TOwnInfo : public CBaseSGBLayer::TSGBInitInfo
{
    int value = 7;
};
struct TOtherInfo : public CBaseSGBLayer::TSGBInitInfo
{
    int other = 3;
};

// Records what its typed Init was given.
template <EOtherInfo eOther> class CProbe : public TTypedInit<CProbe<eOther>, CBaseSGBLayer, eOther>
{
public:
    [[nodiscard]] bool Init(const TOwnInfo& info)
    {
        values.push_back(info.value);
        touchEnabled.push_back(info.touchEnabled);
        return CBaseSGBLayer::Init(info);
    }
    std::vector<int> values;
    std::vector<bool> touchEnabled;
};

// An info of another type does not compile where the class is named; only the base info is checked at run time.
template <class TLayer, class TInfo>
concept InitTakes = requires(TLayer& layer, const TInfo& info)
{
    layer.Init(info);
};
static_assert(InitTakes<CProbe<EOtherInfo::kRefused>, TOwnInfo>);
static_assert(!InitTakes<CProbe<EOtherInfo::kRefused>, TOtherInfo>);
static_assert(!InitTakes<CProbe<EOtherInfo::kRefused>, CSceneLayer::TInitInfo>);

struct Case
{
    const char* name;
    EOtherInfo eOther;
    bool bInitialised;       // after an info of another type
    std::vector<int> values; // what the typed Init was given, the other info first
    const char* szLog;       // the line an info of another type writes, or null
};

class TTypedInitGLTest : public framework_test::FrameworkGLTest, public testing::WithParamInterface<Case>
{
protected:
    template <EOtherInfo eOther> void Run()
    {
        const Case& c = GetParam();
        auto* pLayer = new CProbe<eOther>();
        CSceneLayer* pBase = pLayer;
        CLogCapture log;
        TOtherInfo other;
        other.touchEnabled = true;
        EXPECT_EQ(pBase->Init(other), c.bInitialised);
        EXPECT_EQ(pLayer->IsInitialised(), c.bInitialised);
        EXPECT_EQ(c.szLog != nullptr, log.Contains(c.szLog != nullptr ? c.szLog : "")) << log.Lines().size();
        TOwnInfo own;
        own.value = 42;
        EXPECT_TRUE(pBase->Init(own));
        EXPECT_EQ(pLayer->values, c.values);
        // A default info keeps the base part of the one handed over.
        if (eOther == EOtherInfo::kDefaultsForOthers)
        {
            EXPECT_EQ(pLayer->touchEnabled, (std::vector<bool>{true, false}));
        }
        pLayer->Release();
        pLayer->release();
    }
};

TEST_P(TTypedInitGLTest, TheOwnInfoReachesTheTypedInitAndAnotherIsHandledByThePolicy)
{
    switch (GetParam().eOther)
    {
    case EOtherInfo::kRefused:
        return Run<EOtherInfo::kRefused>();
    case EOtherInfo::kDefaultsForOthers:
        return Run<EOtherInfo::kDefaultsForOthers>();
    case EOtherInfo::kBaseInitForOthers:
        return Run<EOtherInfo::kBaseInitForOthers>();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Policies, TTypedInitGLTest,
    testing::Values(Case{"Refused",
                         EOtherInfo::kRefused,
                         false,
                         {42},
                         "WARN: TTypedInit::Init(): a layer was handed an info of another kind; its Init did not run"},
                    Case{"DefaultsForOthers", EOtherInfo::kDefaultsForOthers, true, {7, 42}, nullptr},
                    Case{"BaseInitForOthers", EOtherInfo::kBaseInitForOthers, true, {42}, nullptr}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });
} // namespace
