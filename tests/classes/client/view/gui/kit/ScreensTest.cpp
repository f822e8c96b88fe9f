#include "classes/client/view/gui/framework/Screens.h"

#include "classes/client/view/gui/framework/CSceneLayer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/KeloFramework/LogCapture.h"

namespace
{
// Screens named by class alone, as a family that does not own them names them, with their info known from a light
// header.
class CDeclaredScreen;
class CNeverRegistered;
struct TDeclaredInfo
{
    int count = 0;
    bool flag = false;
};
struct TOtherInfo
{
    int count = 0;
};

// A screen whose class is complete, opened with the info its own class names.
class CCompleteScreen : public CSceneLayer
{
public:
    struct TCSInitInfo : public CSceneLayer::TInitInfo
    {
        int id = 0;
    };
    using TInfo = TCSInitInfo;
};
// Another screen's info, built on the first one's.
struct TDerivedInfo : public CCompleteScreen::TCSInitInfo
{
    bool more = false;
};
} // namespace

template <> struct TScreenInfoOf<CDeclaredScreen>
{
    using Type = TDeclaredInfo;
};
template <> struct TScreenInfoOf<CNeverRegistered>
{
    using Type = TOtherInfo;
};

namespace
{
// Whether Screens::Open of class T takes an info of type TInfo.
template <class T, class TInfo>
concept Opens = requires(const TInfo& info)
{
    Screens::Open<T>(info);
};

// Only the screen's own info opens it: another screen's (one built on it too), the base every info derives from, or
// none do not compile.
static_assert(Opens<CDeclaredScreen, TDeclaredInfo>);
static_assert(!Opens<CDeclaredScreen, TOtherInfo>);
static_assert(!Opens<CDeclaredScreen, int>);
static_assert(Opens<CCompleteScreen, CCompleteScreen::TCSInitInfo>);
static_assert(!Opens<CCompleteScreen, CSceneLayer::TInitInfo>);
static_assert(!Opens<CCompleteScreen, TDeclaredInfo>);
static_assert(!Opens<CCompleteScreen, TDerivedInfo>);
static_assert(std::is_same_v<decltype(Screens::Open<CDeclaredScreen>(TDeclaredInfo())), CDeclaredScreen*>);

// A screen opens through the opener registered under its class, the last one registered, with the caller's info,
// and hands back what the opener made; a class without an opener, or with
// an empty one, does not open and says so.
TEST(ScreensTest, AScreenOpensThroughTheOpenerRegisteredUnderItsClass)
{
    CLogCapture log;
    EXPECT_EQ(Screens::Open<CNeverRegistered>({}), nullptr);
    EXPECT_TRUE(log.Contains("WARN: Screens::Open(): no opener registered for ?"));

    TDeclaredInfo seen;
    auto* pMade = reinterpret_cast<CDeclaredScreen*>(&seen);
    Screens::Register<CDeclaredScreen>(
        [&](const TDeclaredInfo& info) -> CDeclaredScreen*
        {
            seen = info;
            return info.count > 0 ? pMade : nullptr;
        });
    EXPECT_EQ(Screens::Open<CDeclaredScreen>({3, true}), pMade);
    EXPECT_EQ(seen.count, 3);
    EXPECT_TRUE(seen.flag);
    EXPECT_EQ(Screens::Open<CDeclaredScreen>({0, false}), nullptr);
    EXPECT_EQ(seen.count, 0);

    int nReplacement = 0;
    Screens::Register<CDeclaredScreen>(
        [&nReplacement](const TDeclaredInfo&) -> CDeclaredScreen*
        {
            ++nReplacement;
            return nullptr;
        });
    EXPECT_EQ(Screens::Open<CDeclaredScreen>({5, false}), nullptr);
    EXPECT_EQ(nReplacement, 1);
    EXPECT_EQ(seen.count, 0);

    // Listed once, however often registered.
    std::vector<std::string> registered = Screens::Registered();
    EXPECT_EQ(std::count(registered.begin(), registered.end(), "?"), 1);

    // An empty opener takes the class's away (and the opener held references to this test's locals).
    Screens::Register<CDeclaredScreen>(Screens::TOpener<CDeclaredScreen>());
    EXPECT_EQ(Screens::Open<CDeclaredScreen>({5, false}), nullptr);
    EXPECT_EQ(log.Count("WARN: Screens::Open(): no opener registered for ?"), 2u);
    registered = Screens::Registered();
    EXPECT_EQ(std::count(registered.begin(), registered.end(), "?"), 0);
}
} // namespace
