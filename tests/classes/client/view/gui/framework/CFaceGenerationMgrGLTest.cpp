/*
 * Checks that a face string such as "3-1-2-0-2" becomes a node with one sprite per part, stacked
 * from the eyes upwards, and that a string naming an unknown part gives no node. The fixture
 * connects a sprite manager, a resource manager and the face generator, which must be started in
 * that order and taken down in reverse. Most tests start the generator on the built face sheet;
 * one feeds it a small sheet written on the spot to check how frame names are split. Others cover
 * faces given as image files, the log lines for bad requests, and the faces of the shipped cards.
 */
#include "classes/client/system/resources/CResourceMgr.h"
#include "classes/client/system/resources/CSpriteMgr.h"
#include "classes/client/view/gui/framework/CFaceGenerationMgr.h"
#include "classes/client/view/gui/framework/CFacePart.h"
#include "sg2d/cocoa/SGArray.h"
#include "sg2d/platform/SGFileUtils.h"
#include "sg2d/sprite_nodes/SGSprite.h"
#include "sg2d/sprite_nodes/SGSpriteFrameCache.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/sg2d/sprite_nodes/SpriteTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace sg2d;

namespace
{
// A node without children may have no child array at all, which counts as zero here.
unsigned int ChildCount(SGNode* pNode)
{
    return pNode->getChildren() ? pNode->getChildren()->count() : 0;
}

// The caller must know that the child exists and is a sprite: neither the child array nor the type
// is checked.
SGSprite* ChildSprite(SGNode* pNode, unsigned int uIndex)
{
    return static_cast<SGSprite*>(pNode->getChildren()->objectAtIndex(uIndex));
}

// The generated face sheet of the built bundle at hd, through the resource and sprite managers.
class CFaceGenerationMgrGLTest : public sg2d_test::SGSpriteGLTest
{
protected:
    // The base class comes first because it prepares the graphics side. The paths and both
    // instances are set before the Init calls, so that loading finds the hd files and the managers
    // can reach each other.
    void SetUp() override
    {
        SGSpriteGLTest::SetUp();
        SGFileUtils::setBundlePath(TestSupport::BundleDir().string());
        SGFileUtils::sharedFileUtils()->setResourceDirectory("hd/");
        CSpriteMgr::SetInstance(&m_sprites);
        CResourceMgr::SetInstance(&m_resources);
        ASSERT_TRUE(m_sprites.Init());
        ASSERT_TRUE(m_resources.Init());
    }
    void TearDown() override
    {
        // The faces go first because they hold a use of the sheet in the resource manager, which
        // is shut down next. The instances are then cleared, since they point at members of this
        // fixture.
        m_faces.Clear();
        m_resources.Shutdown();
        CResourceMgr::SetInstance(nullptr);
        CSpriteMgr::SetInstance(nullptr);
        SGFileUtils::sharedFileUtils()->setResourceDirectory("");
        SGSpriteGLTest::TearDown();
    }
    const CFacePart* Part(int nLayer, int nNumber) { return m_faces.FindPart(nLayer, nNumber); }

    CSpriteMgr m_sprites;
    CResourceMgr m_resources;
    CFaceGenerationMgr m_faces;
};

TEST(CFacePartTest, KindsByTheirWord)
{
    // The words must match exactly: "Cara" with a capital, the plural "props" and the empty word
    // all give 6, the value for no known kind.
    const std::pair<const char*, int> cases[] = {{"ojos", 0}, {"cara", 1},  {"pelo", 2}, {"barba", 3}, {"cejas", 4},
                                                 {"prop", 5}, {"props", 6}, {"", 6},     {"Cara", 6}};
    for (const auto& [szWord, nKind] : cases)
        EXPECT_EQ(CFacePart::GetPartType(szWord), nKind) << szWord;
    CFacePart part;
    EXPECT_FALSE(part.IsInitialised());
    // Init takes the finished offset, not the numbers of the frame name: 40 and 18 in the name are
    // already halved to 20 and 9 here.
    EXPECT_TRUE(part.Init(7, 2, 20, 9, "pelo_7_40-18.png"));
    EXPECT_TRUE(part.IsInitialised());
    EXPECT_EQ(part.GetOffset().x, 20);
    EXPECT_EQ(part.GetOffset().y, 9);
}

TEST_F(CFaceGenerationMgrGLTest, AnsweringFaceRequestsOnlyWhileInitialised)
{
    // Before Init another generator answers, and it gives no portrait instead of failing.
    EXPECT_EQ(IFaceGenerator::Get().CreateFaceSprite("0-0-0-0-0"), nullptr);
    ASSERT_TRUE(m_faces.Init());
    EXPECT_EQ(&IFaceGenerator::Get(), &m_faces);
    EXPECT_NE(IFaceGenerator::Get().CreateFaceSprite("0-0-0-0-0"), nullptr);
    EXPECT_GT(m_resources.FindResource(CFaceGenerationMgr::kSheet, CResource::kAtlas)->GetUseCount(), 0);
    // A second Init must let go of the sheet it already holds. The use count is then 1; without
    // that it would grow with each Init.
    ASSERT_TRUE(m_faces.Init());
    EXPECT_EQ(m_resources.FindResource(CFaceGenerationMgr::kSheet, CResource::kAtlas)->GetUseCount(), 1);
    m_faces.Clear();
    // Clear takes the generator out of service as well as dropping its parts, so requests no
    // longer reach it.
    EXPECT_NE(&IFaceGenerator::Get(), &m_faces);
    EXPECT_EQ(m_faces.FindPart(0, 0), nullptr);
}

TEST_F(CFaceGenerationMgrGLTest, FacesComposeBottomToTopOrNotAtAll)
{
    ASSERT_TRUE(m_faces.Init());
    struct SCase
    {
        const char* szFace;
        std::vector<std::string> frames; // empty: no portrait
    };
    // The first five numbers pick eyes, face, hair, beard and brows, and those after them are
    // props. An empty field is skipped without using up a layer, so "3--1" is eyes 3 and face 1. A
    // ';' does not separate fields, so "0;0;0;0" is one field that reads as eyes 0. Hair 9 and
    // prop 7 are not on the sheet, and one such part is enough to refuse the whole face.
    const SCase cases[] = {
        {"3-1-2-0-2",
         {"ojos_3_28-72.png", "cara_1_8-0.png", "pelo_2_8-112.png", "barba_0_24-0.png", "cejas_2_28-92.png"}},
        {"3-1-2-0-2-1-3",
         {"ojos_3_28-72.png", "cara_1_8-0.png", "pelo_2_8-112.png", "barba_0_24-0.png", "cejas_2_28-92.png",
          "prop_1_20-68.png", "prop_3_20-68.png"}},
        {"3--1", {"ojos_3_28-72.png", "cara_1_8-0.png"}},
        {"-2-", {"ojos_2_28-72.png"}},
        {"0;0;0;0", {"ojos_0_28-72.png"}},
        {"3-1-9", {}},
        {"3-1-2-0-2-7", {}},
        {"99999999999", {}},
    };
    for (const SCase& c : cases)
    {
        SGNode* pFace = m_faces.CreateFaceSprite(c.szFace);
        if (c.frames.empty())
        {
            EXPECT_EQ(pFace, nullptr) << c.szFace;
            continue;
        }
        ASSERT_NE(pFace, nullptr) << c.szFace;
        // The face node is a bare container with no size and its anchor at zero, so the parts are
        // placed from its origin.
        EXPECT_EQ(pFace->getAnchorPoint().x, 0) << c.szFace;
        EXPECT_EQ(pFace->getContentSize().width, 0) << c.szFace;
        // The count is asserted first because the loop below reads the children by index.
        ASSERT_EQ(ChildCount(pFace), c.frames.size()) << c.szFace;
        for (unsigned int i = 0; i < c.frames.size(); ++i)
        {
            SGSprite* pSprite = ChildSprite(pFace, i);
            SGSpriteFrame* pFrame =
                SGSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(c.frames[i].c_str());
            EXPECT_TRUE(pSprite->isFrameDisplayed(pFrame)) << c.szFace << " " << c.frames[i];
            EXPECT_EQ(pSprite->getAnchorPoint().x, 0);
            // With equal z orders the sprites are drawn in the order they were added, so the child
            // order checked here is the order from bottom to top.
            EXPECT_EQ(pSprite->getZOrder(), 0);
        }
    }
    // The eyes of 3-1-2-0-2 sit at half their frame name's numbers.
    EXPECT_EQ(ChildSprite(m_faces.ComposeFace("3-1-2-0-2"), 0)->getPosition().x, 14);
    EXPECT_EQ(ChildSprite(m_faces.ComposeFace("3-1-2-0-2"), 0)->getPosition().y, 36);
}

// Faces come from other players' cards, which may name any part: a part the sheet lacks draws no face and writes one
// line, however often that face is drawn. (The '-' between parts leaves no way to write a negative part.)
TEST_F(CFaceGenerationMgrGLTest, AnUnknownPartDrawsNoFaceAndIsLoggedOnce)
{
    ASSERT_TRUE(m_faces.Init());
    struct SCase
    {
        const char* szName;
        const char* szFace;
        const char* szPart;
    };
    // Numbers too large for an int are held at 2147483647 instead of wrapping. 4294967296 is two
    // to the power of 32 and would wrap to 0, which is a beard the sheet does have, so the face
    // would be drawn by mistake.
    const SCase cases[] = {
        {"hair_past_the_sheet", "3-1-9-0-2", "kind 2 number 9"},
        {"prop_past_the_sheet", "3-1-2-0-2-7", "kind 5 number 7"},
        {"huge_eyes", "99999999999-1-2-0-2", "kind 0 number 2147483647"},
        {"huge_beard", "3-1-2-4294967296-2", "kind 3 number 2147483647"},
    };
    CLogCapture log;
    for (const SCase& c : cases)
    {
        // Three requests for the same face stand for repeated drawing: each is refused, but only
        // the first may write a line.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(m_faces.CreateFaceSprite(c.szFace), nullptr) << c.szName;
        const std::string strLine =
            std::string("WARN: CFaceGenerationMgr::ComposeFace(): unknown face part: ") + c.szPart;
        EXPECT_EQ(log.Count(strLine), 1u) << c.szName;
    }
    // The total is checked too, so that no other line slips in beside the four expected ones.
    EXPECT_EQ(log.Lines().size(), std::size(cases));
    // A known face still draws, and writes nothing.
    EXPECT_NE(m_faces.CreateFaceSprite("3-1-2-0-2"), nullptr);
    EXPECT_EQ(log.Lines().size(), std::size(cases));
    // A new sheet read starts a new log.
    ASSERT_TRUE(m_faces.Init());
    // Init forgets which parts were already reported, so the same face writes its line again and
    // the total goes from four to five.
    EXPECT_EQ(m_faces.CreateFaceSprite(cases[0].szFace), nullptr);
    EXPECT_EQ(log.Lines().size(), std::size(cases) + 1);
}

TEST_F(CFaceGenerationMgrGLTest, FrameNamesAreSplitWhole)
{
    const std::filesystem::path sheet = TestSupport::MakeTempDir("faces") / "faces.plist";
    std::string strFrames;
    // Three names are well formed. "banner.png" and the "gorra" name have no known kind and are
    // passed over silently, while "pelo_13.png" and "cara_2_-4.png" have a known kind but lack a
    // number, which earns a warning.
    for (const char* szName : {"prop_4_10.5-30.png", "pelo_12_14-40.png", "banner.png", "pelo_13.png", "cara_2_-4.png",
                               "cejas_123456789_1234.5-6789.png", "gorra_1_2-4.png"})
        strFrames += sg2d_test::Entry(szName, sg2d_test::Dict(""));
    // The stream is a temporary that closes at the end of this statement, so the sheet is fully
    // written before it is parsed.
    std::ofstream(sheet) << sg2d_test::Plist(sg2d_test::Dict(sg2d_test::Entry("frames", sg2d_test::Dict(strFrames))));
    CLogCapture log;
    m_faces.ParseSheet(sheet.string());
    struct SCase
    {
        int nLayer;
        int nNumber;
        float fX;
        float fY;
    };
    // Offsets are half the numbers in the name: 10.5 and 30 give 5.25 and 15, 1234.5 and 6789 give
    // 617.25 and 3394.5. These values are exact in a float, so plain equality works.
    const SCase cases[] = {{5, 4, 5.25f, 15}, {2, 12, 7, 20}, {4, 123456789, 617.25f, 3394.5f}};
    for (const SCase& c : cases)
    {
        const CFacePart* pPart = Part(c.nLayer, c.nNumber);
        ASSERT_NE(pPart, nullptr) << c.nNumber;
        EXPECT_EQ(pPart->GetOffset().x, c.fX) << c.nNumber;
        EXPECT_EQ(pPart->GetOffset().y, c.fY) << c.nNumber;
        EXPECT_EQ(pPart->GetVariant(), c.nNumber);
        EXPECT_EQ(pPart->GetPartType(), c.nLayer);
    }
    EXPECT_EQ(Part(2, 13), nullptr);
    EXPECT_EQ(Part(1, 2), nullptr);
    EXPECT_EQ(Part(6, 1), nullptr);
    EXPECT_EQ(Part(5, 4)->GetFrameName(), "prop_4_10.5-30.png");
    std::vector<std::string> lines = log.Lines();
    // Sorting keeps the check independent of the order in which the frames are visited.
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "WARN: CFaceGenerationMgr::ParseSheet(): face part without its fields: cara_2_-4.png",
                         "WARN: CFaceGenerationMgr::ParseSheet(): face part without its fields: pelo_13.png"}));
}

TEST_F(CFaceGenerationMgrGLTest, AnImageFaceIsABareNameOfTheResolutionFolder)
{
    ASSERT_TRUE(m_faces.Init());
    // This image exists in the hd folder. The path with "../hd/" below leads to the same file, so
    // its refusal comes from the form of the name and not from a missing image.
    EXPECT_NE(m_faces.CreateFaceSprite("file:birds.json.png"), nullptr);
    for (const char* szFace : {"file:", "file:../hd/birds.json.png", "file:GUI/faces1.png", "file:/etc/hostname",
                               "file:a\\b.png", "file:missing.png", "file:.."})
    {
        CLogCapture log;
        EXPECT_EQ(m_faces.CreateFaceSprite(szFace), nullptr) << szFace;
        // The line quotes what follows "file:", and adding 5 skips that prefix. For "file:" alone
        // the quoted name is empty.
        EXPECT_EQ(log.Lines(), (std::vector<std::string>{std::string("WARN: CFaceGenerationMgr::CreateFaceSprite(): no "
                                                                     "portrait image: ") +
                                                         (szFace + 5)}))
            << szFace;
    }
}

TEST_F(CFaceGenerationMgrGLTest, EveryShippedCardsFaceComposesWhole)
{
    ASSERT_TRUE(m_faces.Init());
    std::ifstream file(TestSupport::BundleDir() / "common/content/design/CardDefs.json");
    std::stringstream text;
    text << file.rdbuf();
    cJSON* pCards = cJSON_Parse(text.str().c_str());
    ASSERT_TRUE(cJSON_IsArray(pCards));
    // An empty card list would pass the loop below without checking a single face.
    ASSERT_GT(cJSON_GetArraySize(pCards), 0);
    const cJSON* pCard = nullptr;
    cJSON_ArrayForEach(pCard, pCards)
    {
        const cJSON* pFace = cJSON_GetObjectItemCaseSensitive(pCard, "visualID");
        ASSERT_TRUE(cJSON_IsString(pFace));
        const std::string strFace = pFace->valuestring;
        SGNode* pNode = m_faces.CreateFaceSprite(strFace);
        ASSERT_NE(pNode, nullptr) << strFace;
        // Every field a part: at least the five layers below the props.
        const size_t uFields = static_cast<size_t>(std::count(strFace.begin(), strFace.end(), '-')) + 1;
        EXPECT_GE(uFields, 5u) << strFace;
        // Empty fields count here but draw no sprite, so a card whose face has one fails this
        // check.
        EXPECT_EQ(ChildCount(pNode), uFields) << strFace;
    }
    cJSON_Delete(pCards);
}
} // namespace
