/*
 * Writes a layout given as text into a temporary bundle, loads it through the view director and
 * checks which class each node name produced. Plain casts decide the result: a node made by the
 * wrong loader gives null.
 */
#include "classes/client/view/gui/components/CCustomLabelTTF.h"
#include "classes/client/view/gui/components/CCustomParticleSystem.h"
#include "classes/client/view/gui/components/CFoilNode.h"
#include "classes/client/view/gui/components/CScissorNode.h"
#include "classes/client/view/gui/components/CTearableNode.h"
#include "sg2d/cocoa/SGArray.h"
#include "sg2d/platform/SGFileUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/classes/client/view/gui/framework/FrameworkTestSupport.h"
#include "tests/extensions/SGBReader/SGBReaderTestSupport.h"

namespace
{
class ComponentLoadersGLTest : public framework_test::FrameworkGLTest
{
protected:
    void SetUp() override
    {
        framework_test::FrameworkGLTest::SetUp();
        m_bundle = sg2d_test::UseNewTempBundle();
    }
    void TearDown() override
    {
        sg2d::SGFileUtils::setBundlePath("");
        framework_test::FrameworkGLTest::TearDown();
    }
    CBaseSGBLayer* Load(const std::string& strText)
    {
        // The same relative path serves both for writing below the bundle and for loading, so the
        // director finds the file just written.
        const std::string strPath = std::string(CGameViewDirector::kLayoutFolder) + "fixture/components.sgbi";
        std::filesystem::create_directories((m_bundle / strPath).parent_path());
        const std::vector<uint8_t> bytes = sgb_test::LayoutBytes(strText);
        // The stream is a temporary: it is flushed and closed at the end of this statement, before
        // LoadSGB reads the file.
        std::ofstream(m_bundle / strPath, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return m_pDirector->LoadSGB(strPath.c_str(), nullptr);
    }

    std::filesystem::path m_bundle;
};

// An index past the end gives null, which the casts pass on, so a missing child fails an
// expectation instead of crashing. The node itself must not be null, hence the assertions on the
// parents before their children are asked for.
sg2d::SGNode* Child(sg2d::SGNode* pNode, unsigned int i)
{
    return pNode->getChildrenCount() > i ? static_cast<sg2d::SGNode*>(pNode->getChildren()->objectAtIndex(i)) : nullptr;
}

TEST_F(ComponentLoadersGLTest, TheRegistryMakesTheEffectsNodesAndTheGameVersionsOfEngineNodes)
{
    CBaseSGBLayer* pRoot = Load(R"(node scissorNode {
    Size contentSize 200 100 absolute
    node tearableNode {
        Size contentSize 120 80 absolute
        node SGLabelTTF {
            FontTTF fontName "common/resources/fonts/DINPro-Bold.ttf"
            FloatScale fontSize 12 absolute
            Text string "Paquete"
        }
    }
    node FoilNode {
        Size contentSize 40 40 absolute
    }
    node customParticleSystem {
        Integer totalParticles 10
    }
}
)");
    ASSERT_NE(nullptr, dynamic_cast<CScissorNode*>(pRoot));
    auto* pPack = dynamic_cast<CTearableNode*>(Child(pRoot, 0));
    ASSERT_NE(nullptr, pPack);
    EXPECT_NE(nullptr, dynamic_cast<CCustomLabelTTF*>(Child(pPack, 0))) << "every system-font label is the game's";
    EXPECT_NE(nullptr, dynamic_cast<CFoilNode*>(Child(pRoot, 1)));
    EXPECT_NE(nullptr, dynamic_cast<CCustomParticleSystem*>(Child(pRoot, 2)));
    // Before Init the label is a direct child of the tearable node; afterwards it is looked for in
    // the container, still as the game's own label class.
    ASSERT_TRUE(pPack->Init(CTearableNode::TTNInitInfo()));
    EXPECT_NE(nullptr, dynamic_cast<CCustomLabelTTF*>(Child(pPack->GetContainer(), 0)));
}
} // namespace
