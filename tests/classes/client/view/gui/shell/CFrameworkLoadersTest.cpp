/*
 * Checks that registering the UI framework's loaders makes its classes known to the shared
 * CLoaderFactories registry, yet leaves a maker the program put there first. The registry outlives
 * a single test, so the fixture swaps one entry through Override and TearDown restores it.
 */
#include "classes/client/view/gui/shell/CFrameworkLoaders.h"

#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/framework/CLoaderFactories.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"
#include "classes/client/view/gui/headers/CHeaderCompMain.h"
#include "classes/client/view/gui/scenes/CSplashScreen.h"
#include "classes/client/view/gui/widgets/CBasicPopup.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Serves only as a recognisable address: the tests compare the pointer and never call it.
sg2d::extension::SGNodeLoader* ProgramMaker(const char*)
{
    return nullptr;
}

// A maker the program registers for one of the framework's classes, put back as it was at the end.
class CFrameworkLoadersTest : public testing::Test
{
protected:
    void TearDown() override
    {
        // m_original stays null when Override was not called or found no maker, and then there is
        // nothing to restore.
        if (m_original != nullptr)
            CLoaderFactories::Add(m_strClass, m_original);
    }

    // Call it at most once per test, since a second call would overwrite the saved maker. The
    // class must already be registered.
    void Override(const std::string& strClass)
    {
        m_strClass = strClass;
        m_original = CLoaderFactories::Find(strClass);
        ASSERT_NE(m_original, nullptr) << strClass;
        CLoaderFactories::Add(strClass, &ProgramMaker);
    }

    std::string m_strClass;
    CLoaderFactories::TFactory m_original = nullptr;
};

TEST_F(CFrameworkLoadersTest, KnowsTheClassesOfEveryFolderOfTheFramework)
{
    CFrameworkLoaders::Register();
    for (const char* szClass : {"sg2d::SGNode", "sg2d::extension::CCustomSoundEvent",
                                TLayoutClassName<CCustomButton>::kClass, TLayoutClassName<CBasicPopup>::kClass,
                                TLayoutClassName<CHeaderCompMain>::kClass, TLayoutClassName<CSplashScreen>::kClass})
        EXPECT_NE(CLoaderFactories::Find(szClass), nullptr) << szClass;
}

TEST_F(CFrameworkLoadersTest, AMakerTheProgramRegisteredStaysWhenTheFrameworksAreAddedAgain)
{
    Override(TLayoutClassName<CBasicPopup>::kClass);
    CFrameworkLoaders::Register();
    EXPECT_EQ(CLoaderFactories::Find(m_strClass), &ProgramMaker);
    // A repeated registration must not replace the program's maker either.
    CFrameworkLoaders::Register();
    EXPECT_EQ(CLoaderFactories::Find(m_strClass), &ProgramMaker);
}
} // namespace
