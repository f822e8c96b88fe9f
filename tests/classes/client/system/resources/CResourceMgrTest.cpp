/*
 * Exercises loading, reference counting and purging of resources, the loading list built on them,
 * and the shader manager's refusals. Resources are cached by name and kind, and getting one does
 * not load it. The use count decides what may be reloaded or purged, and a purge happens in
 * Update() only after a request. The resource tests share a fixture with real files in a temporary
 * bundle, while the shader tests stand alone.
 */
#include "classes/client/system/resources/CResourceMgr.h"

#include "classes/client/system/resources/CAnimationResource.h"
#include "classes/client/system/resources/CEffectResource.h"
#include "classes/client/system/resources/CResourcesList.h"
#include "classes/client/system/resources/CSGBResource.h"
#include "classes/client/system/resources/CShaderMgr.h"
#include "classes/client/system/resources/CSpriteMgr.h"
#include "extensions/SGBReader/SGData.h"
#include "sg2d/base_nodes/SGNode.h"
#include "sg2d/platform/SGFileUtils.h"
#include "sg2d/textures/SGTexture2D.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/support/TestSupport.h"

using sg2d::SGFileUtils;

namespace
{
// A manager and a sprite manager registered over a bundle holding two small layouts.
class CResourceMgrTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_bundle = TestSupport::MakeTempDir("resources");
        for (const char* szName : {"a.sgbi", "b.sgbi"})
            std::ofstream(m_bundle / szName, std::ios::binary) << "layout " << szName;
        // A file of no bytes, which exists but must fail to load just like a missing one.
        std::ofstream(m_bundle / "empty.sgbi", std::ios::binary);
        SGFileUtils::setBundlePath(m_bundle.string());
        CSpriteMgr::SetInstance(&m_sprites);
        CResourceMgr::SetInstance(&m_resources);
        // Both managers are registered before either is started, and a failed start ends the test
        // here.
        ASSERT_TRUE(m_sprites.Init());
        ASSERT_TRUE(m_resources.Init());
    }
    void TearDown() override
    {
        // The manager lets go of its resources while both instances are still registered; only
        // then are the global pointers cleared. A test may have shut it down already, which is
        // allowed.
        m_resources.Shutdown();
        CResourceMgr::SetInstance(nullptr);
        CSpriteMgr::SetInstance(nullptr);
        SGFileUtils::setBundlePath("");
    }
    CResource* Layout(const char* szName) { return m_resources.GetResource(szName, CResource::kSGB); }

    std::filesystem::path m_bundle;
    CSpriteMgr m_sprites;
    CResourceMgr m_resources;
};

TEST_F(CResourceMgrTest, OneObjectPerNameAndKind)
{
    CResource* pLayout = Layout("a.sgbi");
    EXPECT_EQ(Layout("a.sgbi"), pLayout);
    // The kind is part of the key, so the same name as an image is a different object. Kinds
    // outside the known range, such as 7 and -1, give null.
    EXPECT_NE(m_resources.GetResource("a.sgbi", CResource::kImage), pLayout);
    EXPECT_EQ(m_resources.FindResource("a.sgbi", CResource::kSGB), pLayout);
    EXPECT_EQ(m_resources.GetResource("a.sgbi", 7), nullptr);
    EXPECT_EQ(m_resources.GetResource("a.sgbi", -1), nullptr);
    EXPECT_EQ(m_resources.FindResource("a.sgbi", 7), nullptr);
    EXPECT_FALSE(pLayout->IsLoaded());
}

TEST_F(CResourceMgrTest, LoadNowReloadsOnlyWhatNobodyHolds)
{
    auto* pLayout = static_cast<CSGBResource*>(Layout("a.sgbi"));
    EXPECT_TRUE(pLayout->LoadNow());
    ASSERT_NE(pLayout->GetData(), nullptr);
    // The bytes carry no terminating zero that could be relied on, so the string is built with the
    // size.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(pLayout->GetData()->getBytes()), pLayout->GetData()->getSize()),
              "layout a.sgbi");
    EXPECT_TRUE(pLayout->LoadNow());
    pLayout->AddRef();
    // A loaded resource that someone holds is not reloaded, since its data may be in use. At a use
    // count of 0 the call above reloads it and returns true.
    EXPECT_FALSE(pLayout->LoadNow());
    pLayout->ReleaseRef();
    // One release more than there were references: the count stays at 0 and does not go negative.
    pLayout->ReleaseRef();
    EXPECT_EQ(pLayout->GetUseCount(), 0);
}

TEST_F(CResourceMgrTest, AFailedLoadIsLoggedAndLeavesTheResourceUnloaded)
{
    struct SCase
    {
        const char* szName;
        int nType;
        const char* szLog;
    };
    const SCase cases[] = {{"missing.sgbi", CResource::kSGB, "ERROR: CResource: cannot load layout missing.sgbi"},
                           {"empty.sgbi", CResource::kSGB, "ERROR: CResource: cannot load layout empty.sgbi"},
                           {"missing.png", CResource::kImage, "ERROR: CResource: cannot load image missing.png"},
                           {"missing.plist", CResource::kAtlas, "ERROR: CResource: cannot load atlas missing.plist"},
                           {"missing.fnt", CResource::kFont, "ERROR: CResource: cannot load font missing.fnt"}};
    for (const SCase& c : cases)
    {
        // A new capture for each case, so a message from an earlier case cannot satisfy the check.
        CLogCapture log;
        CResource* pResource = m_resources.GetResource(c.szName, c.nType);
        EXPECT_FALSE(pResource->LoadNow()) << c.szName;
        EXPECT_FALSE(pResource->IsLoaded()) << c.szName;
        EXPECT_TRUE(log.Contains(c.szLog)) << c.szName;
    }
}

TEST_F(CResourceMgrTest, PurgeUnloadsWhatNobodyHoldsOnTheNextUpdate)
{
    auto* pHeld = static_cast<CSGBResource*>(Layout("a.sgbi"));
    auto* pFree = static_cast<CSGBResource*>(Layout("b.sgbi"));
    pHeld->AddRef();
    // A held resource can still be loaded the first time; only a reload is refused.
    ASSERT_TRUE(pHeld->LoadNow());
    ASSERT_TRUE(pFree->LoadNow());
    // Without a request Update() unloads nothing, even at a use count of 0.
    m_resources.Update();
    EXPECT_TRUE(pFree->IsLoaded());
    m_resources.RequestPurge();
    m_resources.Update();
    EXPECT_FALSE(pFree->IsLoaded());
    EXPECT_EQ(pFree->GetData(), nullptr);
    EXPECT_TRUE(pHeld->IsLoaded());
    EXPECT_FALSE(m_resources.IsPurgeRequested());
    // The purge drops the data but keeps the object, so pointers to it remain valid and it can be
    // loaded again.
    EXPECT_EQ(Layout("b.sgbi"), pFree);
}

TEST_F(CResourceMgrTest, AnAnimationSheetIsOnlyMarkedLoaded)
{
    CResource* pAnimation = m_resources.GetResource("nowhere.plist", CResource::kAnimation);
    EXPECT_EQ(static_cast<CImageResource*>(pAnimation)->GetPixelFormat(), 6);
    // There is no such file in the bundle, so success shows that loading an animation sheet reads
    // nothing.
    EXPECT_TRUE(pAnimation->LoadNow());
    EXPECT_TRUE(pAnimation->IsLoaded());
}

TEST_F(CResourceMgrTest, AnEffectHoldsItsSheet)
{
    CResource* pEffect = m_resources.GetResource("birds.json", CResource::kEffect);
    // Getting the effect has already created its atlas, named after the effect with ".plist"
    // added.
    CResource* pSheet = m_resources.FindResource("birds.json.plist", CResource::kAtlas);
    ASSERT_NE(pSheet, nullptr);
    pEffect->AddRef();
    EXPECT_EQ(pSheet->GetUseCount(), 1);
    // The sheet now has two references, the effect's and this one. Releasing the effect gives back
    // only its own, so one is left.
    pSheet->AddRef();
    pEffect->ReleaseRef();
    EXPECT_EQ(pSheet->GetUseCount(), 1);
    EXPECT_EQ(pEffect->GetUseCount(), 0);
}

TEST_F(CResourceMgrTest, ShutdownEmptiesTheMapsOnce)
{
    CResource* pLayout = Layout("a.sgbi");
    ASSERT_TRUE(pLayout->LoadNow());
    m_resources.Shutdown();
    // The resource objects are gone from the maps, so pLayout must not be used from here on.
    EXPECT_EQ(m_resources.FindResource("a.sgbi", CResource::kSGB), nullptr);
    m_resources.Shutdown();
}

TEST_F(CResourceMgrTest, ListCountsProgressAndSkipsLoadedEntries)
{
    CResourcesList list;
    // An empty list counts as finished, so nothing is divided by a count of zero and a loading
    // screen would not wait.
    EXPECT_EQ(list.GetPercent(), 100);
    EXPECT_TRUE(list.IsComplete());
    EXPECT_TRUE(list.LoadAll());
    ASSERT_TRUE(list.Start());
    ASSERT_TRUE(Layout("b.sgbi")->LoadNow());
    list.AddLayout("a.sgbi");
    list.AddLayout("b.sgbi");
    list.AddLayout("a.sgbi");
    // Duplicates stay separate entries, and each takes its own reference.
    EXPECT_EQ(Layout("a.sgbi")->GetUseCount(), 2);
    // The result is the number of entries passed so far. The first "a" is loaded, which makes 1 of
    // 3, or 33 percent.
    EXPECT_EQ(list.LoadNext(), 1);
    EXPECT_EQ(list.GetPercent(), 33);
    // "b" was loaded beforehand and the second "a" by the first step, so both are skipped in one
    // call and the position goes to 3.
    EXPECT_EQ(list.LoadNext(), 3);
    EXPECT_EQ(list.GetPercent(), 100);
    EXPECT_TRUE(list.IsComplete());
}

TEST_F(CResourceMgrTest, ListMovesPastAFailedEntryAndStillEnds)
{
    CLogCapture log;
    CResourcesList list;
    ASSERT_TRUE(list.Start());
    list.AddLayout("missing.sgbi");
    list.AddLayout("a.sgbi");
    // A failure returns -1 but still moves the position, so the next call returns 2 and a loop
    // over the list ends.
    EXPECT_EQ(list.LoadNext(), -1);
    EXPECT_TRUE(log.Contains("ERROR: CResource: cannot load layout missing.sgbi"));
    EXPECT_EQ(list.LoadNext(), 2);
    EXPECT_TRUE(list.IsComplete());
    ASSERT_TRUE(list.Start());
    list.AddLayout("missing.sgbi");
    list.AddLayout("b.sgbi");
    // One failed entry makes the result false, but the entries after it are still loaded.
    EXPECT_FALSE(list.LoadAll());
    EXPECT_TRUE(Layout("b.sgbi")->IsLoaded());
    EXPECT_TRUE(list.IsComplete());
}

TEST_F(CResourceMgrTest, RestartingTheListLetsGoAndPurges)
{
    CResourcesList list;
    ASSERT_TRUE(list.Start());
    list.AddLayout("a.sgbi");
    ASSERT_TRUE(list.LoadAll());
    // A new start gives back the references of the old entries and asks for a purge. The data
    // itself goes with the next Update().
    ASSERT_TRUE(list.Start());
    EXPECT_EQ(list.GetCount(), 0u);
    EXPECT_EQ(Layout("a.sgbi")->GetUseCount(), 0);
    EXPECT_TRUE(m_resources.IsPurgeRequested());
    m_resources.Update();
    EXPECT_FALSE(Layout("a.sgbi")->IsLoaded());
}

TEST_F(CResourceMgrTest, TextureLoadsRestoreTheImageFormat)
{
    auto* pImage = static_cast<CImageResource*>(m_resources.GetResource("missing.png", CResource::kImage));
    pImage->SetPixelFormat(6);
    CLogCapture log;
    EXPECT_FALSE(m_sprites.LoadTexture(pImage, false));
    // The default pixel format is global to texture creation, so it must be RGBA8888 again even
    // after a failed load, or later textures would get this image's format.
    EXPECT_EQ(sg2d::SGTexture2D::defaultAlphaPixelFormat(), sg2d::kSGTexture2DPixelFormat_RGBA8888);
}
} // namespace

namespace
{
TEST(CShaderMgrTest, ANullNodeOrAnUnknownIndexChangesNothing)
{
    CShaderMgr shaders;
    sg2d::SGNode* pNode = sg2d::SGNode::create();
    struct SCase
    {
        sg2d::SGNode* pNode;
        int nShader;
        const char* szLog;
    };
    // The first case has a usable index but no node, the others a node but an index outside the
    // range. The refusal names the index and leaves the node without a program.
    const SCase cases[] = {{nullptr, 1, "ERROR: CShaderMgr::SetShader(): no node or no shader 1"},
                           {pNode, 6, "ERROR: CShaderMgr::SetShader(): no node or no shader 6"},
                           {pNode, -1, "ERROR: CShaderMgr::SetShader(): no node or no shader -1"}};
    for (const SCase& c : cases)
    {
        CLogCapture log;
        shaders.SetShader(c.pNode, c.nShader, true);
        EXPECT_TRUE(log.Contains(c.szLog)) << c.nShader;
        EXPECT_EQ(pNode->getShaderProgram(), nullptr);
    }
    EXPECT_STREQ(CShaderMgr::ProgramName(4), "Desaturare_shader");
}

TEST(CShaderMgrTest, AMissingSourceRegistersNothing)
{
    // The new folder is empty, so neither source can be read. The bundle path is global and is
    // reset at the end for the tests that follow.
    sg2d::SGFileUtils::setBundlePath(TestSupport::MakeTempDir("noshaders").string());
    CShaderMgr shaders;
    CLogCapture log;
    EXPECT_FALSE(
        shaders.LoadProgram("BW_shader", "common/Shaders/missing_vertex.vsh", "common/Shaders/missing_fragment.fsh"));
    EXPECT_TRUE(log.Contains("ERROR: CShaderMgr::LoadProgram(): no source for BW_shader"));
    sg2d::SGFileUtils::setBundlePath("");
}
} // namespace
