/*
 * Checks the view director against a live GL fixture, together with the tables and path rules it
 * relies on. Two table-driven suites need no director instance: frame size to folder, scale and
 * design size, and sub-layout name to bundle path. The director tests follow a node from class
 * registration through pooling to its last release, and then look at slots and label pages. They
 * share the fixture's m_pDirector, which is already initialised when a test body starts. Frame()
 * runs between steps so that autoreleased references are gone before a count is read.
 */
#include "classes/client/system/resources/CResourceMgr.h"
#include "classes/client/system/resources/CSpriteMgr.h"
#include "classes/client/view/gui/framework/CBaseSGBSlot.h"
#include "classes/client/view/gui/framework/registry/CLayoutClassTable.h"
#include "extensions/SGBReader/SGNodeLoaderLibrary.h"
#include "sg2d/label_nodes/SGLabelPage.h"
#include "sg2d/label_nodes/SGLabelTTF.h"
#include "sg2d/platform/SGCommon.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/classes/client/view/gui/framework/FrameworkTestSupport.h"
#include "tests/support/TestSupport.h"

using framework_test::CProbeLayer;

namespace
{
// One frame size with all that is derived from it. The name becomes part of the generated test's
// name, so it must be unique and hold only letters, digits and underscores.
struct ResolutionCase
{
    const char* name;
    float fWidth;
    float fHeight;
    const char* szFolder;
    float fScale;
    float fDesignWidth;
    float fDesignHeight;
};

// The rows sit on both sides of each switch: 480 is still sd and 481 is hd, 1136 is still hd and
// 1137 is uhd. The design size keeps the frame's proportions and covers at least 320 by 480,
// whatever the folder's scale: 768x1024 becomes 480 high and 768 * 480 / 1024 = 360 wide, while
// 640x1137 becomes 320 wide and 1137 * 320 / 640 = 568.5 high, expected as 569.
const ResolutionCase kResolutions[] = {
    {"sd", 320, 480, "sd", 1, 320, 480},
    {"lowestHd", 320, 481, "hd", 2, 320, 481},
    {"tallPhone", 640, 1136, "hd", 2, 320, 568},
    {"tablet", 768, 1024, "hd", 2, 360, 480},
    {"aboveTallPhone", 640, 1137, "uhd", 4, 320, 569},
    {"retinaTablet", 1536, 2048, "uhd", 4, 360, 480},
};

class ResolutionTest : public ::testing::TestWithParam<ResolutionCase>
{
};

TEST_P(ResolutionTest, FrameHeightChoosesFolderScaleAndDesignSize)
{
    const ResolutionCase& c = GetParam();
    // Folder and scale are asked for by height alone; the width matters only for the design size.
    EXPECT_STREQ(CSceneDirector::FolderForHeight(c.fHeight), c.szFolder);
    EXPECT_EQ(CSceneDirector::ScaleForHeight(c.fHeight), c.fScale);
    float fWidth = 0;
    float fHeight = 0;
    CSceneDirector::DesignSizeFor(c.fWidth, c.fHeight, fWidth, fHeight);
    // Compared exactly, so a height left at 568.5 instead of 569 fails.
    EXPECT_EQ(fWidth, c.fDesignWidth);
    EXPECT_EQ(fHeight, c.fDesignHeight);
}

INSTANTIATE_TEST_SUITE_P(Frames, ResolutionTest, ::testing::ValuesIn(kResolutions),
                         [](const auto& info) { return std::string(info.param.name); });

struct SubLayoutCase
{
    const char* name;
    const char* szIn;
    const char* szPath; // empty: refused
};

// Whatever extension comes in, ".sgbi" comes out, and a name that already starts with the layout
// folder does not get it twice. "slots/../../x.sgbi" starts inside the folder but goes one down
// and two up, so it is refused like the names that climb at once.
const SubLayoutCase kSubLayouts[] = {
    {"bareName", "row.sgb", "common/resources/layout/row.sgbi"},
    {"inAFolder", "slots/row.old", "common/resources/layout/slots/row.sgbi"},
    {"alreadyFull", "common/resources/layout/popups/a.sgbi", "common/resources/layout/popups/a.sgbi"},
    {"noExtension", "popups/a", "common/resources/layout/popups/a.sgbi"},
    {"absolute", "/etc/passwd", ""},
    {"climbsOut", "../../secret.sgbi", ""},
    {"climbsOutInside", "slots/../../x.sgbi", ""},
    {"empty", "", ""},
};

class SubLayoutPathTest : public ::testing::TestWithParam<SubLayoutCase>
{
};

TEST_P(SubLayoutPathTest, StaysUnderTheLayoutFolder)
{
    EXPECT_EQ(CGameViewDirector::SubLayoutPath(GetParam().szIn), GetParam().szPath);
}

INSTANTIATE_TEST_SUITE_P(Names, SubLayoutPathTest, ::testing::ValuesIn(kSubLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CLayoutClassTableTest, HoldsTheRegistryNamesOnceInRegistrationOrder)
{
    const std::vector<TLayoutClassRow>& rows = CLayoutClassTable::Rows();
    // Asserted, because rows[338] below would read past the end of a shorter table. Adding or
    // removing a class means new numbers here, and the checked positions move if the change comes
    // before them.
    ASSERT_EQ(rows.size(), 339u);
    EXPECT_EQ(rows[0].strName, "SGNode");
    EXPECT_EQ(rows[27].strName, "customSoundEvent");
    EXPECT_EQ(rows[338].strName, "cardFlow");
    // insert() answers false for a name it already holds, so a duplicate fails and prints itself.
    std::set<std::string> names;
    for (const TLayoutClassRow& row : rows)
        EXPECT_TRUE(names.insert(row.strName).second) << row.strName;
}

class CGameViewDirectorGLTest : public framework_test::FrameworkGLTest
{
protected:
    // A layer of the pool's class, as one loaded from its layout would be.
    static CProbeLayer* Node(const char* szPool)
    {
        CProbeLayer* pNode = CProbeLayer::Make();
        // The name ties the node to its pool: CBaseSGBLayer::ReturnToPool() gets the node alone,
        // with no pool name beside it.
        pNode->SetSGBName(szPool);
        return pNode;
    }
};

TEST_F(CGameViewDirectorGLTest, RegistersTheBuiltClassesOnlyAndCreatesNothingByAnUnknownName)
{
    sg2d::extension::SGNodeLoaderLibrary* pLibrary = m_pDirector->GetLoaderLibrary();
    ASSERT_NE(pLibrary, nullptr);
    for (const char* szName : {"SGNode", "SGLayer", "SGBFile", "customSoundEvent", "SGSprite"})
        EXPECT_NE(pLibrary->findSGNodeLoader(szName), nullptr) << szName;
    EXPECT_EQ(pLibrary->findSGNodeLoader("procesosSlot"), nullptr);
    // Takes away boxes recorded earlier, so that the count below is of this call's alone.
    sg2d::SGTakeRecordedMessageBoxes();
    EXPECT_EQ(m_pDirector->CreateNodeByClass("procesosSlot", nullptr), nullptr);
    const auto boxes = sg2d::SGTakeRecordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].strMessage, "Clase de sgb procesosSlot no registrada en el GameviewDirector");
    EXPECT_EQ(boxes[0].strTitle, "PROG Error");
}

TEST_F(CGameViewDirectorGLTest, OwnsTheFaceGeneratorFromInitToShutdown)
{
    // Without its sheet the generator is initialised with no parts and draws nothing.
    CFaceGenerationMgr& faces = m_pDirector->GetFaceGenerationMgr();
    EXPECT_TRUE(faces.IsInitialised());
    EXPECT_EQ(&CFaceGenerationMgr::Get(), &faces);
    EXPECT_EQ(&IFaceGenerator::Get(), &faces);
    EXPECT_EQ(faces.CreateFaceSprite("1-2-3-0-1"), nullptr);
    m_pDirector->Shutdown();
    EXPECT_FALSE(faces.IsInitialised());
    // Get() returns a reference and so still has to answer after the shutdown; the differing
    // address shows that the director's generator is no longer the one behind it.
    EXPECT_NE(&CFaceGenerationMgr::Get(), &faces);
    EXPECT_NE(&IFaceGenerator::Get(), &faces);

    // On the built bundle, with the managers the executable registers, it composes faces.
    const std::string strBundle = sg2d::SGFileUtils::getBundlePath();
    // The bundle path is shared by the whole process, which is why the old one was kept and is put
    // back at the end.
    sg2d::SGFileUtils::setBundlePath(TestSupport::BundleDir().string());
    CSpriteMgr sprites;
    CResourceMgr resources;
    // Both managers have to be registered and initialised before the director's Init(), which sets
    // the generator up again, this time with its parts.
    CSpriteMgr::SetInstance(&sprites);
    CResourceMgr::SetInstance(&resources);
    EXPECT_TRUE(sprites.Init());
    EXPECT_TRUE(resources.Init());
    ASSERT_TRUE(m_pDirector->Init());
    EXPECT_NE(faces.FindPart(0, 1), nullptr);
    sg2d::SGNode* pFace = IFaceGenerator::Get().CreateFaceSprite("1-2-3-0-1");
    ASSERT_NE(pFace, nullptr);
    EXPECT_EQ(pFace->getChildrenCount(), 5u);
    // The director goes first, while the managers are still registered. The registrations are
    // cleared before the two locals they point to leave scope.
    m_pDirector->Shutdown();
    resources.Shutdown();
    CResourceMgr::SetInstance(nullptr);
    CSpriteMgr::SetInstance(nullptr);
    sg2d::SGFileUtils::setBundlePath(strBundle);
}

TEST_F(CGameViewDirectorGLTest, PoolsAreRegisteredWithTheirPreloadWorkedOffFromTheBack)
{
    EXPECT_EQ(m_pDirector->GetPools().size(), 14u);
    EXPECT_EQ(m_pDirector->GetPools().at("cardflowcard").max, 30);
    ASSERT_EQ(m_pDirector->GetPreloadList().size(), 7u);
    EXPECT_EQ(m_pDirector->GetPreloadList().back().name, "buildingGeneral");
    // A pool's name is the registration name of its layout's root class: once the class is built, its own
    // layout is the pool's.
    for (const CGameViewDirector::TPreloadEntry& entry : m_pDirector->GetPreloadList())
    {
        const TLayoutClassRow* pRow = CLayoutClassTable::Find(entry.name);
        ASSERT_NE(pRow, nullptr) << entry.name;
        // A row with an empty class name has no built class yet, so its layout is not compared.
        if (!pRow->strClass.empty())
        {
            EXPECT_EQ(pRow->strLayout, entry.path) << entry.name;
        }
    }
    CLogCapture log;
    // No pool's layout ships yet: each entry is logged and dropped, and the list still comes to an end.
    int nCalls = 0;
    while (m_pDirector->ProcessPreload())
        ++nCalls;
    // The return value tells whether entries are left. With seven entries, calls one to six return
    // true and the seventh drops the last entry and returns false, so the loop body runs six
    // times.
    EXPECT_EQ(nCalls, 6);
    EXPECT_TRUE(log.Contains("WARN: CGameViewDirector::ProcessPreload(): pool buildingGeneral has no layout yet: "
                             "its preload is dropped"));
    EXPECT_FALSE(m_pDirector->ProcessPreload());
    // A known pool with no nodes and a name that is no pool both give null.
    EXPECT_EQ(m_pDirector->GetPooledNode("buildingGeneral"), nullptr);
    EXPECT_EQ(m_pDirector->GetPooledNode("noSuchPool"), nullptr);
}

TEST_F(CGameViewDirectorGLTest, APooledNodesLastReleaseParksItRestored)
{
    CProbeLayer* pNode = Node("questSlot");
    ASSERT_TRUE(m_pDirector->ReturnToPool(pNode, "questSlot"));
    EXPECT_EQ(pNode->getParent(), m_pDirector->GetRootScene());
    Frame();
    // The frame has dropped the autoreleased reference; the one left keeps the node parked under
    // the root scene.
    EXPECT_EQ(pNode->retainCount(), 1u);

    ASSERT_EQ(m_pDirector->GetPooledNode("questSlot"), pNode);
    // IsPooled() means handed out by a pool, not lying in one: it is true here and false again
    // once the node is parked.
    EXPECT_TRUE(pNode->IsPooled());
    EXPECT_EQ(pNode->getParent(), nullptr);
    pNode->setPosition(sg2d::SGPoint(5, 6));
    // Init() has to follow setPosition(): the position it finds is the one restored later. (5, 6)
    // is set before it and (50, 60) after it, and the parked node is back at x = 5.
    ASSERT_TRUE(pNode->Init(CSceneLayer::TInitInfo(false, false)));
    auto* pHolder = sg2d::SGNode::create();
    pHolder->retain();
    pHolder->addChild(pNode);
    // After this frame the holder's reference is the last one, so the removal below is the final
    // release.
    Frame();
    pNode->setPosition(sg2d::SGPoint(50, 60));
    pNode->setVisible(false);
    pNode->setScale(3);
    // The holder lets go of its last reference: the node goes back to its pool.
    pHolder->removeChild(pNode, true);
    EXPECT_EQ(pNode->getParent(), m_pDirector->GetRootScene());
    EXPECT_FALSE(pNode->IsPooled());
    EXPECT_EQ(pNode->getScale(), 1.0f);
    EXPECT_EQ(pNode->getPosition().x, 5.0f);
    EXPECT_TRUE(pNode->isVisible());
    EXPECT_EQ(pNode->retainCount(), 1u);
    EXPECT_EQ(m_pDirector->GetPools().at("questSlot").nodes.size(), 1u);
    pHolder->release();
}

TEST_F(CGameViewDirectorGLTest, ANodeGivenBackToAFullPoolIsDestroyed)
{
    // Fills the pool to its maximum of 30.
    for (int i = 0; i < 30; ++i)
        ASSERT_TRUE(m_pDirector->ReturnToPool(Node("cardflowcard"), "cardflowcard"));
    CProbeLayer* pExtra = Node("cardflowcard");
    // The test's own reference lets the count be read after the full pool has turned the node
    // away; 1 then means that nobody else holds it.
    pExtra->retain();
    CBaseSGBLayer::ReturnToPool(pExtra);
    EXPECT_EQ(m_pDirector->GetPools().at("cardflowcard").nodes.size(), 30u);
    EXPECT_EQ(pExtra->retainCount(), 1u);
    pExtra->release();
    m_pDirector->ClearPools();
    // ClearPools() empties the pool but leaves its entry in the table, otherwise at() would throw.
    EXPECT_TRUE(m_pDirector->GetPools().at("cardflowcard").nodes.empty());
}

// With the pool table gone, a pooled node's last release must end, not go round between the release override
// and the hand-back.
TEST_F(CGameViewDirectorGLTest, APooledNodeReleasedAfterShutdownIsDestroyedOnce)
{
    CProbeLayer* pNode = Node("questSlot");
    ASSERT_TRUE(m_pDirector->ReturnToPool(pNode, "questSlot"));
    Frame();
    ASSERT_EQ(m_pDirector->GetPooledNode("questSlot"), pNode);
    // This reference outlives the frame below, so the node does not go back to its pool early and
    // the release at the end is the last.
    pNode->retain();
    Frame();
    m_pDirector->Shutdown();
    // The flag survives the shutdown, so the release below still takes the pooled path, now with
    // no table behind it.
    EXPECT_TRUE(pNode->IsPooled());
    pNode->release();
}

TEST_F(CGameViewDirectorGLTest, ALayerLeavingWithoutAGameSceneIsReleasedAtOnce)
{
    CProbeLayer* pLayer = CProbeLayer::Make();
    auto* pHolder = sg2d::SGNode::create();
    pHolder->addChild(pLayer);
    // Entered by hand, the holder is running without any scene, so taking the layer out counts as
    // leaving.
    pHolder->onEnter();
    // Keeps the layer alive so that its release counter can be read after the removal.
    pLayer->retain();
    pHolder->removeChild(pLayer, true);
    EXPECT_EQ(pLayer->m_nReleases, 1);
    pHolder->onExit();
    pLayer->release();
}

// A slot that counts its taps and opens SetHighlight() to the tests.
class CProbeSlot : public CBaseSGBSlot
{
public:
    static CProbeSlot* Make()
    {
        auto* pSlot = new CProbeSlot();
        pSlot->autorelease();
        return pSlot;
    }
    void OnTapped() override { ++m_nTaps; }
    void UseHighlight(sg2d::SGNode* pNode) { SetHighlight(pNode); }
    int m_nTaps = 0;
};

TEST_F(CGameViewDirectorGLTest, ASlotForgetsItsListWhenRemovedOrReleased)
{
    CProbeSlot* pSlot = CProbeSlot::Make();
    ASSERT_TRUE(pSlot->Init(CSceneLayer::TInitInfo()));
    // Any address stands for the list: the slot only keeps it.
    auto* pList = reinterpret_cast<CScrollList*>(pSlot);
    pSlot->SetList(pList);
    EXPECT_EQ(pSlot->GetList(), pList);
    pSlot->OnRemovedFromList();
    EXPECT_EQ(pSlot->GetList(), nullptr);
    pSlot->SetList(pList);
    // This is the layer's own Release(), not the reference count's release(): the slot is still
    // read afterwards.
    pSlot->Release();
    EXPECT_EQ(pSlot->GetList(), nullptr);
}

TEST_F(CGameViewDirectorGLTest, ASlotReportsTapsOnlyWhileSelectable)
{
    CProbeSlot* pSlot = CProbeSlot::Make();
    auto* pHighlight = sg2d::SGNode::create();
    pSlot->addChild(pHighlight);
    pSlot->UseHighlight(pHighlight);
    ASSERT_TRUE(pSlot->Init(CSceneLayer::TInitInfo()));
    // Hidden by hand so that the touch below is what makes it visible.
    pHighlight->setVisible(false);
    EXPECT_TRUE(pSlot->sgTouchBegan(nullptr, nullptr));
    EXPECT_TRUE(pHighlight->isVisible());
    // Selection is switched off in the middle of a touch: the next move hides the highlight, a new
    // touch does not light it, and the end reports no tap.
    pSlot->SetSelectable(false);
    pSlot->sgTouchMoved(nullptr, nullptr);
    EXPECT_FALSE(pHighlight->isVisible());
    pSlot->sgTouchBegan(nullptr, nullptr);
    EXPECT_FALSE(pHighlight->isVisible());
    pSlot->sgTouchEnded(nullptr, nullptr);
    EXPECT_EQ(pSlot->m_nTaps, 0);
    // A second Init() makes the slot selectable again, as a reused slot needs.
    ASSERT_TRUE(pSlot->Init(CSceneLayer::TInitInfo()));
    EXPECT_TRUE(pSlot->IsSelectable());
    pSlot->sgTouchBegan(nullptr, nullptr);
    pSlot->sgTouchMoved(nullptr, nullptr);
    pSlot->sgTouchEnded(nullptr, nullptr);
    EXPECT_EQ(pSlot->m_nTaps, 1);
}
} // namespace

TEST_F(CGameViewDirectorGLTest, SystemFontLabelsSharePagesFromInitToShutdown)
{
    // Labels made while the director runs share one page texture, so they draw in one call.
    EXPECT_TRUE(sg2d::SGLabelPage::isEnabled());
    sg2d::SGLabelTTF* pFirst = sg2d::SGLabelTTF::create("Estadio", "DejaVu Sans", 10);
    sg2d::SGLabelTTF* pSecond = sg2d::SGLabelTTF::create("Nivel 3", "DejaVu Sans", 12);
    // Both labels are held across the shutdown, so that the first can be compared with one made
    // after it.
    pFirst->retain();
    pSecond->retain();
    ASSERT_NE(pFirst->getTexture(), nullptr);
    ASSERT_NE(pSecond->getTexture(), nullptr);
    // Each label has a texture object of its own, but both carry the same GL name, that of the
    // shared page.
    EXPECT_NE(pFirst->getTexture(), pSecond->getTexture());
    EXPECT_EQ(pFirst->getTexture()->getName(), pSecond->getTexture()->getName());
    EXPECT_EQ(sg2d::SGLabelPage::pageCount(), 1u);

    // After shutdown the pages are forgotten and new labels keep a texture of their own; the shown ones keep theirs.
    m_pDirector->Shutdown();
    EXPECT_FALSE(sg2d::SGLabelPage::isEnabled());
    EXPECT_EQ(sg2d::SGLabelPage::pageCount(), 0u);
    sg2d::SGLabelTTF* pThird = sg2d::SGLabelTTF::create("Gol", "DejaVu Sans", 10);
    ASSERT_NE(pThird->getTexture(), nullptr);
    // The first label still holds its page's texture, so GL cannot have given that name out again:
    // a different name really means a different texture.
    EXPECT_NE(pThird->getTexture()->getName(), pFirst->getTexture()->getName());
    EXPECT_EQ(pFirst->getString(), std::string("Estadio"));
    pFirst->release();
    pSecond->release();

    // A second start turns them on again.
    ASSERT_TRUE(m_pDirector->Init());
    EXPECT_TRUE(sg2d::SGLabelPage::isEnabled());
}
