/*
 * Writes small layouts as text into a temporary bundle, loads them through the director and checks
 * what the generic loader and the base layer make of them. The fixture registers a recording probe
 * class as "hookProbe"; a test writes a layout whose root is that class, calls LoadSGB() and
 * inspects the layer it gets back. The first tests cover binding and reference counts, the later
 * ones reads that fail, bad values and refused names. Classes must be registered and files written
 * before the load, and a log capture must exist before the load whose warning it looks for.
 */
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "extensions/GUI/SGControlButton.h"
#include "extensions/SGBReader/SGBAnimationManager.h"
#include "extensions/SGBReader/SGNodeLoaderLibrary.h"
#include "sg2d/cocoa/SGString.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/classes/client/view/gui/framework/FrameworkTestSupport.h"
#include "tests/extensions/SGBReader/SGBReaderTestSupport.h"

namespace
{
// A layout-bound class that takes two members, answers one callback and records every custom property its
// hooks are offered.
class CHookProbe : public CBaseSGBLayer
{
public:
    // True means that the name was known, not that the member was set: "boton" on a node of
    // another type is still reported as taken, while the failed cast leaves m_pButton null.
    bool onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode) override
    {
        const std::string strName = pName->getCString();
        if (strName == "boton")
            m_pButton = dynamic_cast<sg2d::extension::SGControlButton*>(pNode);
        else if (strName == "panel")
            m_pPanel = pNode;
        else
            return false;
        return true;
    }
    sg2d::extension::SEL_SGControlHandler onResolveSGBSGControlSelector(sg2d::SGObject*, sg2d::SGString* pName) override
    {
        if (std::string(pName->getCString()) == "onTap")
            return sgcontrol_selector(CHookProbe::OnTap);
        return nullptr;
    }
    void OnTap(sg2d::SGObject*, unsigned int) { ++m_nTaps; }

// Writes one override per property type, which notes its own name under the property's name.
// rfind() with position 0 matches only at the start, so names beginning with "custom" are taken
// and others are recorded but declined.
#define PROBE_HOOK(Hook, Type)                                                                                         \
    bool Hook(const char* szName, Type) override                                                                       \
    {                                                                                                                  \
        m_hooks[szName] = #Hook;                                                                                       \
        return std::string(szName).rfind("custom", 0) == 0;                                                            \
    }
    PROBE_HOOK(OnSGBPropertyCheck, bool)
    PROBE_HOOK(OnSGBPropertyInteger, int)
    PROBE_HOOK(OnSGBPropertyFloat, float)
    PROBE_HOOK(OnSGBPropertySize, sg2d::SGSize)
    PROBE_HOOK(OnSGBPropertyIntegerLabeled, int)
    PROBE_HOOK(OnSGBPropertyText, sg2d::SGString*)
    PROBE_HOOK(OnSGBPropertyColor3, sg2d::sgColor3B)
    PROBE_HOOK(OnSGBPropertyByte, unsigned char)
    PROBE_HOOK(OnSGBPropertyPoint, sg2d::SGPoint)
    PROBE_HOOK(OnSGBPropertyFontTTF, sg2d::SGString*)
    PROBE_HOOK(OnSGBPropertyBlendFunc, sg2d::sgBlendFunc)
#undef PROBE_HOOK

    sg2d::extension::SGControlButton* m_pButton = nullptr;
    sg2d::SGNode* m_pPanel = nullptr;
    int m_nTaps = 0;
    // Property name to the name of the hook that was last offered it.
    std::map<std::string, std::string> m_hooks;
};

class CGenericLoaderGLTest : public framework_test::FrameworkGLTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, since the registration below needs its director.
        framework_test::FrameworkGLTest::SetUp();
        m_bundle = sg2d_test::UseNewTempBundle();
        // The first name is what layouts write after "node"; the one given to the loader is
        // expected back from the layer's GetSGBName().
        m_pDirector->GetLoaderLibrary()->registerSGNodeLoader("hookProbe",
                                                              CGenericLoader<CHookProbe>::loader("hookProbe"));
    }
    void TearDown() override
    {
        sg2d::SGFileUtils::setBundlePath("");
        framework_test::FrameworkGLTest::TearDown();
    }

    // Writes the layout under the layout folder; returns its bundle path.
    std::string Write(const std::string& strName, const std::string& strText)
    {
        // The folder goes in front, so "probe/row.sgbi" is returned as
        // "common/resources/layout/probe/row.sgbi", the form LoadSGB() is given.
        const std::string strPath = std::string(CGameViewDirector::kLayoutFolder) + strName;
        // Names may carry a folder of their own, and an output stream does not create missing
        // directories.
        std::filesystem::create_directories((m_bundle / strPath).parent_path());
        const std::vector<uint8_t> bytes = sgb_test::LayoutBytes(strText);
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete before a test loads it.
        std::ofstream(m_bundle / strPath, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return strPath;
    }

    std::filesystem::path m_bundle;
};

TEST_F(CGenericLoaderGLTest, BindsMembersCallbacksAndEveryHookedPropertyType)
{
    // Names and types are crossed on purpose: "boton" is a plain node, where the probe wants a
    // button, and "panel" is the button, where any node will do.
    const std::string strPath = Write("probe/hooks.sgbi", R"(sequence 0 "in" 0.2
node hookProbe {
    Check customCheck true
    Integer customInt 3
    FloatScale customFloat 2 absolute
    ScaleLock customScale 4 4 absolute
    Size customSize 2 3 absolute
    IntegerLabeled customLabeled 1
    Text customText "t"
    Color3 customColor 1 2 3
    Byte customByte 9
    Point customPoint 1 2
    FontTTF customFont "Arial"
    BlendFunc customBlend one zero
    String soundEvent "in,0.1,FX_IN"
    node SGNode member root "boton" {
    }
    node SGControlButton member root "panel" {
        BlockSGControl sgControl "onTap" root touchUpInside
    }
}
)");
    auto* pProbe = dynamic_cast<CHookProbe*>(m_pDirector->LoadSGB(strPath.c_str(), nullptr));
    ASSERT_NE(pProbe, nullptr);
    EXPECT_EQ(pProbe->GetSGBName(), "hookProbe");
    // A member whose node has another type stays null; the other takes its node.
    EXPECT_EQ(pProbe->m_pButton, nullptr);
    ASSERT_NE(pProbe->m_pPanel, nullptr);
    // FloatScale and ScaleLock both arrive at the float hook, while Text and FontTTF have the same
    // argument type but keep separate hooks.
    const std::map<std::string, std::string> expected = {
        {"customCheck", "OnSGBPropertyCheck"},  {"customInt", "OnSGBPropertyInteger"},
        {"customFloat", "OnSGBPropertyFloat"},  {"customScale", "OnSGBPropertyFloat"},
        {"customSize", "OnSGBPropertySize"},    {"customLabeled", "OnSGBPropertyIntegerLabeled"},
        {"customText", "OnSGBPropertyText"},    {"customColor", "OnSGBPropertyColor3"},
        {"customByte", "OnSGBPropertyByte"},    {"customPoint", "OnSGBPropertyPoint"},
        {"customFont", "OnSGBPropertyFontTTF"}, {"customBlend", "OnSGBPropertyBlendFunc"}};
    // A hook that was never called leaves no entry, and operator[] then gives an empty string, so
    // the miss shows as a mismatch with the property's name.
    for (const auto& [strName, strHook] : expected)
        EXPECT_EQ(pProbe->m_hooks[strName], strHook) << strName;
    // The value "in,0.1,FX_IN" is split into timeline, time and sound.
    ASSERT_EQ(pProbe->GetSoundEvents().size(), 1u);
    EXPECT_EQ(pProbe->GetSoundEvents()[0].sound, "FX_IN");
    EXPECT_FLOAT_EQ(pProbe->GetSoundEvents()[0].time, 0.1f);
    // The layout makes "panel" an SGControlButton, which is what allows the static cast.
    auto* pButton = static_cast<sg2d::extension::SGControlButton*>(pProbe->m_pPanel);
    // Sending the event by hand runs the whole chain: the layout's "onTap" was resolved to
    // OnTap(), and the root is its target.
    pButton->sendActionsForControlEvents(sg2d::extension::SGControlEventTouchUpInside);
    EXPECT_EQ(pProbe->m_nTaps, 1);
}

// The root adopts its file's timelines; the manager's hold on it is given back, so the count tells the other
// owners only, and the layer dies with its last one.
TEST_F(CGenericLoaderGLTest, TheRootsCountLeavesOutItsManager)
{
    const std::string strPath = Write("probe/count.sgbi", R"(sequence 0 "in" 0.2
node hookProbe {
    node hookProbe {
    }
}
)");
    CBaseSGBLayer* pRoot = m_pDirector->LoadSGB(strPath.c_str(), nullptr);
    ASSERT_NE(pRoot, nullptr);
    ASSERT_NE(pRoot->GetAnimationManager(), nullptr);
    auto* pInner = static_cast<CBaseSGBLayer*>(pRoot->getChildren()->objectAtIndex(0));
    // The inner node has the same class but is not the root of the file, so it gets no manager.
    EXPECT_EQ(pInner->GetAnimationManager(), nullptr);
    auto* pHolder = sg2d::SGNode::create();
    // Holds the holder itself through the frame, which would otherwise free it together with the
    // root.
    pHolder->retain();
    pHolder->addChild(pRoot);
    Frame();
    // The load's autoreleased reference went with the frame and the manager's is not counted, so
    // the 1 is the holder's.
    EXPECT_EQ(pRoot->retainCount(), 1u);
    pHolder->removeChild(pRoot, true);
    pHolder->release();
}

// A loader that makes no node: the read fails after the root was made and adopted the file's manager.
class CNoNodeLoader : public sg2d::extension::SGNodeLoader
{
public:
    SG_STATIC_NEW_AUTORELEASE_OBJECT_METHOD(CNoNodeLoader)

protected:
    sg2d::SGNode* createSGNode(sg2d::SGNode*, sg2d::extension::SGBReader*) override { return nullptr; }
};

// A read that fails after the root was made gives null; the root, whose count left out the manager's hold, is
// freed once with the frame's drain, neither early nor twice.
TEST_F(CGenericLoaderGLTest, ARootMadeBeforeTheReadFailsDiesOnceWithTheFrame)
{
    // Registered here and not in the fixture, as only this test needs a loader that fails.
    m_pDirector->GetLoaderLibrary()->registerSGNodeLoader("noNode", CNoNodeLoader::loader());
    // The failing node lies two levels down, so the root and a child already exist when the read
    // breaks off.
    const std::string strPath = Write("probe/fails.sgbi", R"(sequence 0 "in" 0.2
node hookProbe {
    node SGNode {
        node noNode {
        }
    }
}
)");
    Write("probe/failsInside.sgbi", R"(node hookProbe {
    node SGBFile {
        SGBFile sgbFile "probe/fails.sgbi"
    }
}
)");
    EXPECT_EQ(m_pDirector->LoadSGB(strPath.c_str(), nullptr), nullptr);
    // The drain frees the abandoned root here, before the second load begins.
    Frame();
    // Failing inside a sub-layout leaves the outer root whole, its placeholder empty.
    auto* pHolder = sg2d::SGNode::create();
    pHolder->retain();
    CBaseSGBLayer* pOuter = m_pDirector->LoadSGB("common/resources/layout/probe/failsInside.sgbi", pHolder);
    ASSERT_NE(pOuter, nullptr);
    pHolder->addChild(pOuter);
    Frame();
    EXPECT_EQ(pOuter->retainCount(), 1u);
    ASSERT_EQ(pOuter->getChildrenCount(), 1u);
    // The child that is left is the SGBFile node itself, with nothing loaded into it.
    EXPECT_EQ(static_cast<sg2d::SGNode*>(pOuter->getChildren()->objectAtIndex(0))->getChildrenCount(), 0u);
    pHolder->release();
}

struct BadSoundEventCase
{
    const char* name;
    const char* szValue;
};

// Each row breaks one rule: exactly three fields, a sound that is not empty, a time that is a
// number, a sound name without a folder. "in,0,../FX_IN" has three fields and a good time, so only
// its path can be the reason.
const BadSoundEventCase kBadSoundEvents[] = {
    {"twoFields", "in,0.1"},        {"emptySound", "in,0.1,"},
    {"notATime", "in,soon,FX_IN"},  {"soundInAFolder", "in,0,../FX_IN"},
    {"fourFields", "in,0,FX_IN,x"},
};

// Takes WithParamInterface and not TestWithParam, because the fixture already derives from
// ::testing::Test and a second such base would be ambiguous.
class BadSoundEventTest : public CGenericLoaderGLTest, public ::testing::WithParamInterface<BadSoundEventCase>
{
};

TEST_P(BadSoundEventTest, IsRefusedWithALogLine)
{
    // The case's name goes into the file name, so each value has a layout of its own.
    const std::string strPath =
        Write(std::string("probe/sound_") + GetParam().name + ".sgbi",
              std::string("node hookProbe {\n    String soundEvent \"") + GetParam().szValue + "\"\n}\n");
    CLogCapture log;
    CBaseSGBLayer* pLayer = m_pDirector->LoadSGB(strPath.c_str(), nullptr);
    // A bad value costs the event only; the layer itself still loads.
    ASSERT_NE(pLayer, nullptr);
    EXPECT_TRUE(pLayer->GetSoundEvents().empty());
    EXPECT_TRUE(log.Contains(std::string("WARN: CBaseSGBLayer::OnSGBPropertyString(): soundEvent \"") +
                             GetParam().szValue + "\" is not timeline,time,sound: dropped"));
}

INSTANTIATE_TEST_SUITE_P(Values, BadSoundEventTest, ::testing::ValuesIn(kBadSoundEvents),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CGenericLoaderGLTest, AMissingOrEmptyLayoutGivesNullAndALogLine)
{
    // Written straight into the bundle's root without Write(): the file exists but has no bytes,
    // and gets the same answer as one that is missing.
    std::ofstream(m_bundle / "empty.sgbi").close();
    CLogCapture log;
    EXPECT_EQ(m_pDirector->LoadSGB("missing.sgbi", nullptr), nullptr);
    EXPECT_EQ(m_pDirector->LoadSGB("empty.sgbi", nullptr), nullptr);
    EXPECT_TRUE(log.Contains("WARN: CGameViewDirector::LoadSGB(): layout missing.sgbi cannot be had"));
    EXPECT_TRUE(log.Contains("WARN: CGameViewDirector::LoadSGB(): layout empty.sgbi cannot be had"));
}

TEST_F(CGenericLoaderGLTest, SubLayoutsAreReadThroughTheCacheAndAStrayNameIsRefused)
{
    // The outer layout refers to this file by its short name, which is looked up under the layout
    // folder.
    Write("probe/row.sgbi", "node hookProbe {\n    node SGNode {\n    }\n}\n");
    const std::string strPath = Write("probe/outer.sgbi", R"(node hookProbe {
    node SGBFile {
        SGBFile sgbFile "probe/row.sgbi"
    }
    node SGBFile {
        SGBFile sgbFile "../../etc/row.sgbi"
    }
}
)");
    CLogCapture log;
    CBaseSGBLayer* pOuter = m_pDirector->LoadSGB(strPath.c_str(), nullptr);
    ASSERT_NE(pOuter, nullptr);
    // At least one, so that the count does not depend on what is left of the refused second entry.
    ASSERT_GE(pOuter->getChildrenCount(), 1u);
    // The first child is the row's own root, so a sub-layout that loads takes the place of its
    // SGBFile node instead of hanging below it.
    EXPECT_NE(dynamic_cast<CHookProbe*>(static_cast<sg2d::SGNode*>(pOuter->getChildren()->objectAtIndex(0))), nullptr);
    EXPECT_TRUE(
        log.Contains("WARN: CGameViewDirector::LoadSubSGB(): refused the sub-layout name \"../../etc/row.sgbi\""));
}
} // namespace
