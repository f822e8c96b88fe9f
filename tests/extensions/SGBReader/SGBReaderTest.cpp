/*
 * Reads small layouts, written as text and turned into sgbi bytes, through SGBReader and compares
 * the resulting nodes, log lines and message boxes with what the layout asks for. The first tests
 * cover values: positions and sizes against the parent, tablet scaling, and the header. The rest
 * cover the wiring of members, callbacks and listeners, loader registration, sub-layouts that
 * replace their placeholder, and input that is refused. Where a test needs its own loaders, it
 * registers them in the fixture's library before it reads, and stub bindings record what the
 * reader hands them.
 */
#include "extensions/SGBReader/SGBDecoder.h"
#include "extensions/SGBReader/SGBSequence.h"
#include "extensions/SGBReader/SGBValue.h"
#include "extensions/SGBReader/SGLabelTTFLoader.h"
#include "extensions/SGBReader/SGNodeLoader.h"
#include "extensions/SGBReader/SGSpriteLoader.h"
#include "sg2d/cocoa/SGArray.h"
#include "sg2d/label_nodes/SGLabelTTF.h"
#include "sg2d/layers_scenes_transitions_nodes/SGLayer.h"

#include <gtest/gtest.h>

#include "tests/extensions/SGBReader/SGBReaderTestSupport.h"

using namespace sg2d;
using namespace sg2d::extension;
using namespace sgb_test;

namespace
{
// A root of the given size holding one child with the given property line.
std::vector<uint8_t> ChildInContainer(float fWidth, float fHeight, const std::string& strProperty)
{
    // The container's size comes before the child in the text, because the child's corner, percent
    // and inset values are worked out from it while the child is read.
    return LayoutBytes("node SGNode {\n    Size contentSize " + std::to_string(fWidth) + " " + std::to_string(fHeight) +
                       " absolute\n    node SGNode {\n        " + strProperty + "\n    }\n}\n");
}

// Serves the position tests and the size tests alike: fWidth and fHeight are the parent's size, x
// and y the expected position or the expected width and height.
struct PositionCase
{
    const char* name;
    const char* szProperty;
    float fWidth;
    float fHeight;
    float x;
    float y;
};

class SGBReaderPositionTest : public SGBReaderTest, public ::testing::WithParamInterface<PositionCase>
{
};

TEST_P(SGBReaderPositionTest, PlacesTheNodeInItsParent)
{
    const PositionCase& c = GetParam();
    SGNode* pRoot = Read(ChildInContainer(c.fWidth, c.fHeight, c.szProperty));
    ASSERT_NE(nullptr, pRoot);
    EXPECT_EQ(c.x, ChildAt(pRoot, 0)->getPosition().x);
    EXPECT_EQ(c.y, ChildAt(pRoot, 0)->getPosition().y);
    EXPECT_TRUE(LogLines().empty());
}

// Corner types measure inwards from the named corner: topRight 10 20 in 300 x 100 gives 300 - 10 =
// 290 and 100 - 20 = 80. Percent drops the fraction: 50 percent of 301 is 150.5 and becomes 150.
// An unknown type, here 9, gives 0, 0.
INSTANTIATE_TEST_SUITE_P(
    Types, SGBReaderPositionTest,
    ::testing::Values(PositionCase{"BottomLeft", "Position position 10 20 bottomLeft", 300, 100, 10, 20},
                      PositionCase{"TopLeft", "Position position 10 20 topLeft", 300, 100, 10, 80},
                      PositionCase{"TopRight", "Position position 10 20 topRight", 300, 100, 290, 80},
                      PositionCase{"BottomRight", "Position position 10 20 bottomRight", 300, 100, 290, 20},
                      PositionCase{"PercentTruncated", "Position position 50 33 percent", 301, 100, 150, 33},
                      PositionCase{"ScaledOnAPhone", "Position position 10 20 scaled", 300, 100, 10, 20},
                      PositionCase{"OtherIsTheOrigin", "Position position 10 20 9", 300, 100, 0, 0}),
    [](const ::testing::TestParamInfo<PositionCase>& info) { return std::string(info.param.name); });

class SGBReaderSizeTest : public SGBReaderTest, public ::testing::WithParamInterface<PositionCase>
{
};

TEST_P(SGBReaderSizeTest, SizesTheNodeInItsParent)
{
    const PositionCase& c = GetParam();
    SGNode* pRoot = Read(ChildInContainer(c.fWidth, c.fHeight, c.szProperty));
    ASSERT_NE(nullptr, pRoot);
    EXPECT_EQ(c.x, ChildAt(pRoot, 0)->getContentSize().width);
    EXPECT_EQ(c.y, ChildAt(pRoot, 0)->getContentSize().height);
}

// Inset subtracts the value from the parent once per axis: 300 - 50 = 250 and 201 - 50 = 151.
// Percent drops the fraction, so half of 201 is 100. hPercent and vPercent use percent on one axis
// and take the other number as it stands. The unknown type 9 keeps both numbers, unlike for
// positions.
INSTANTIATE_TEST_SUITE_P(
    Types, SGBReaderSizeTest,
    ::testing::Values(PositionCase{"Absolute", "Size contentSize 50 50 absolute", 300, 201, 50, 50},
                      PositionCase{"Percent", "Size contentSize 50 50 percent", 300, 201, 150, 100},
                      PositionCase{"Inset", "Size contentSize 50 50 inset", 300, 201, 250, 151},
                      PositionCase{"HorizontalPercent", "Size contentSize 50 50 hPercent", 300, 201, 150, 50},
                      PositionCase{"VerticalPercent", "Size contentSize 50 50 vPercent", 300, 201, 50, 100},
                      PositionCase{"ScaledOnAPhone", "Size contentSize 50 60 scaled", 300, 201, 50, 60},
                      PositionCase{"OtherIsAsSaved", "Size contentSize 50 60 9", 300, 201, 50, 60}),
    [](const ::testing::TestParamInfo<PositionCase>& info) { return std::string(info.param.name); });

struct TabletCase
{
    const char* name;
    const char* szProperty;
    float fPhone[2];
    float fTablet[2];
};

class SGBReaderResolutionTest : public SGBReaderTest, public ::testing::WithParamInterface<TabletCase>
{
};

TEST_P(SGBReaderResolutionTest, MultipliesByTheResolutionScaleOnATablet)
{
    const TabletCase& c = GetParam();
    const std::vector<uint8_t> bytes = ChildInContainer(300, 100, c.szProperty);
    // Picks the getters by the type word that the property line starts with; a line that is
    // neither Position nor Size is taken as a scale.
    auto measure = [](SGNode* pNode, const char* szProperty)
    {
        if (std::strncmp(szProperty, "Position", 8) == 0)
            return std::pair<float, float>(pNode->getPosition().x, pNode->getPosition().y);
        if (std::strncmp(szProperty, "Size", 4) == 0)
            return std::pair<float, float>(pNode->getContentSize().width, pNode->getContentSize().height);
        return std::pair<float, float>(pNode->getScaleX(), pNode->getScaleY());
    };
    EXPECT_EQ(std::make_pair(c.fPhone[0], c.fPhone[1]), measure(ChildAt(Read(bytes), 0), c.szProperty));
    // From here to the end of the scope the reader sees a tablet, so the phone read has to come
    // first. The same bytes are read again: values marked scaled are multiplied by 2, while the
    // absolute scale 0.5 0.25 stays as it is.
    TabletApplication tablet;
    EXPECT_EQ(2.0f, SGBReader::getResolutionScale());
    EXPECT_EQ(std::make_pair(c.fTablet[0], c.fTablet[1]), measure(ChildAt(Read(bytes), 0), c.szProperty));
}

INSTANTIATE_TEST_SUITE_P(
    Types, SGBReaderResolutionTest,
    ::testing::Values(TabletCase{"Position", "Position position 10 20 scaled", {10, 20}, {20, 40}},
                      TabletCase{"Size", "Size contentSize 50 60 scaled", {50, 60}, {100, 120}},
                      TabletCase{"ScaleLock", "ScaleLock scale 0.5 0.5 scaled", {0.5f, 0.5f}, {1, 1}},
                      TabletCase{"AbsoluteScale", "ScaleLock scale 0.5 0.25 absolute", {0.5f, 0.25f}, {0.5f, 0.25f}}),
    [](const ::testing::TestParamInfo<TabletCase>& info) { return std::string(info.param.name); });

TEST_F(SGBReaderTest, AnAnimatedScaleKeepsItsSavedValuesAsTheBaseValue)
{
    TabletApplication tablet;
    SGBAnimationManager* pManager = nullptr;
    // The timeline has no keyframes, but its presence is enough for the reader to keep a base
    // value for the property.
    SGNode* pRoot = Read(LayoutBytes("sequence 0 \"A\" 1\nnode SGNode {\n    timeline 0 {\n        ScaleLock scale {\n"
                                     "        }\n    }\n    ScaleLock scale 0.5 0.5 scaled\n}\n"),
                         nullptr, nullptr, SGSize(480, 320), &pManager);
    ASSERT_NE(nullptr, pRoot);
    // The node gets 0.5 * 2 = 1, while the base value holds the saved 0.5 and 0.5, not yet
    // multiplied by the resolution scale, and an integer as its third entry.
    EXPECT_EQ(1.0f, pRoot->getScaleX());
    SGArray* pBase = dynamic_cast<SGArray*>(pManager->getBaseValue(pRoot, "scale"));
    ASSERT_NE(nullptr, pBase);
    EXPECT_EQ(0.5f, static_cast<SGBValue*>(pBase->objectAtIndex(0))->getFloatValue());
    EXPECT_EQ(0.5f, static_cast<SGBValue*>(pBase->objectAtIndex(1))->getFloatValue());
    EXPECT_EQ(1, static_cast<SGBValue*>(pBase->objectAtIndex(2))->getIntValue());
}

TEST_F(SGBReaderTest, HeaderFailures)
{
    EXPECT_EQ(nullptr, Read({}));
    std::vector<uint8_t> bytes = LayoutBytes("node SGNode {\n}\n");
    std::vector<uint8_t> wrongOrder = bytes;
    // The letters in plain reading order are not what a valid file starts with, so this copy is
    // refused, and without a log line.
    std::memcpy(wrongOrder.data(), "sgbi", 4);
    EXPECT_EQ(nullptr, Read(wrongOrder));
    EXPECT_TRUE(LogLines().empty());

    std::vector<uint8_t> version2 = bytes;
    // The version follows the four magic bytes as an integer code: 0x06 reads 0 1 1 from its
    // lowest bit, so c = 3 and the value is c - 1.
    version2[4] = 0x06; // unsigned 2
    EXPECT_EQ(nullptr, Read(version2));
    EXPECT_EQ(std::vector<std::string>{"SG2D: WARNING! Incompatible sgbi file version (file: 2 reader: 3)"},
              LogLines());
    EXPECT_NE(nullptr, Read(bytes));
}

TEST_F(SGBReaderTest, MembersGoToTheOwnerThenToTheDefaultAssigner)
{
    // One member aims at the root and one at the owner, so a single read goes through both routes.
    const std::vector<uint8_t> bytes = LayoutBytes("node SGNode member root \"m_pRoot\" {\n"
                                                   "    Integer tag 1\n"
                                                   "    node SGNode member owner \"m_pChild\" {\n"
                                                   "        Integer tag 2\n    }\n}\n");
    StubBinding* pDefaults = StubBinding::create();
    StubBinding* pOwner = StubBinding::create();

    // The owner takes its member; the root (a plain node) is no assigner, so the default one gets the root's.
    SGNode* pRoot = Read(bytes, pOwner, pDefaults);
    ASSERT_EQ(1u, pOwner->members.size());
    EXPECT_EQ("m_pChild", pOwner->members[0].strName);
    EXPECT_EQ(pOwner, pOwner->members[0].pTarget);
    EXPECT_EQ(ChildAt(pRoot, 0), pOwner->members[0].pNode);
    ASSERT_EQ(1u, pDefaults->members.size());
    EXPECT_EQ("m_pRoot", pDefaults->members[0].strName);
    EXPECT_EQ(pRoot, pDefaults->members[0].pTarget);
    EXPECT_EQ(pRoot, pDefaults->members[0].pNode);

    // An owner that declines lets the default assigner have it too; no owner assigns nothing.
    pOwner->bTakeMembers = false;
    // Records pile up over several reads; without clearing them, the counts below would include
    // earlier ones.
    pDefaults->members.clear();
    Read(bytes, pOwner, pDefaults);
    EXPECT_EQ(2u, pDefaults->members.size());
    pDefaults->members.clear();
    // Without an owner the m_pChild member has no target and is dropped, while m_pRoot still has
    // the root.
    Read(bytes, nullptr, pDefaults);
    ASSERT_EQ(1u, pDefaults->members.size());
    EXPECT_EQ("m_pRoot", pDefaults->members[0].strName);
}

// Records the callbacks its nodes are given, and the order of the end-of-node calls.
class RecordingLoader : public SGNodeLoader
{
public:
    SG_STATIC_NEW_AUTORELEASE_OBJECT_METHOD(RecordingLoader)
    std::vector<std::string> blocks;
    // Not owned, and null when a test does not follow events. The order test points it at the stub
    // binding's list, so that loader and listener entries end up in one sequence.
    std::vector<std::string>* pEvents = nullptr;

    void afterNodeLoaded(SGNode* pNode) override
    {
        if (pEvents)
            pEvents->push_back("after " + std::to_string(pNode->getTag()));
    }

protected:
    void onHandlePropTypeBlock(SGNode*, SGNode*, const char* szName, BlockData* pData, SGBReader*) override
    {
        // Three outcomes are told apart: no data at all, data without a handler, and data with
        // one.
        blocks.push_back(std::string(szName) + (pData ? pData->mSELMenuHandler ? " resolved" : " empty" : " null"));
    }
    void onHandlePropTypeBlockSGControl(SGNode*, SGNode*, const char* szName, BlockSGControlData* pData,
                                        SGBReader*) override
    {
        // Counts on non-null data: a control callback that resolves nothing does not reach this
        // method, as the entry h in the test below shows.
        blocks.push_back(std::string(szName) + " control " + std::to_string(pData->mControlEvents));
    }
};

TEST_F(SGBReaderTest, CallbacksResolveThroughTheTargetThenTheDefaultResolver)
{
    RecordingLoader* pLoader = RecordingLoader::loader();
    m_pLibrary->registerSGNodeLoader("Recording", pLoader);
    StubBinding* pOwner = StubBinding::create();
    StubBinding* pDefaults = StubBinding::create();
    pOwner->strMenuSelector = "byOwner";
    pDefaults->strMenuSelector = "byDefault";
    pOwner->strControlSelector = "tap";
    // The owner answers a. It does not know the name in b, which goes on to the default resolver.
    // Nobody knows the name in d, e has an empty name and f has the target none, so these three
    // get null data, f even though the owner knows its name.
    Read(LayoutBytes("node Recording {\n"
                     "    Block a \"byOwner\" owner\n"
                     "    Block b \"byDefault\" owner\n"
                     "    Block c \"byDefault\" root\n"
                     "    Block d \"nobody\" owner\n"
                     "    Block e \"\" owner\n"
                     "    Block f \"byOwner\" none\n"
                     "    BlockSGControl g \"tap\" owner touchUpInside\n"
                     "    BlockSGControl h \"nobody\" owner touchDown\n}\n"),
         pOwner, pDefaults);
    // The root is a plain node: only the default resolver answers for it. The control callback that resolves
    // nothing is not handled at all.
    const std::vector<std::string> expected = {"a resolved", "b resolved", "c resolved",  "d null",
                                               "e null",     "f null",     "g control 32"};
    // Eight properties give seven entries, as h resolves nothing. The 32 recorded for g is the
    // event bit of touchUpInside.
    EXPECT_EQ(expected, pLoader->blocks);
}

// A node that is its own node-loaded listener.
class ListeningNode : public SGNode, public SGNodeLoaderListener
{
public:
    // Must be set before the node is finished, since onNodeLoaded writes to it without a check.
    std::vector<std::string>* pEvents = nullptr;
    void onNodeLoaded(SGNode* pNode, SGNodeLoader*) override
    {
        pEvents->push_back("self " + std::to_string(pNode->getTag()));
    }
};

// Makes nodes that listen for themselves. It inherits afterNodeLoaded, so each of its nodes leaves
// both a "self" and an "after" entry.
class ListeningLoader : public RecordingLoader
{
public:
    SG_STATIC_NEW_AUTORELEASE_OBJECT_METHOD(ListeningLoader)

protected:
    SGNode* createSGNode(SGNode*, SGBReader*) override
    {
        // The reference that new gives is handed to the pool by autorelease, so the caller gets a
        // node it does not own.
        ListeningNode* pNode = new ListeningNode();
        pNode->init();
        pNode->pEvents = pEvents;
        pNode->autorelease();
        return pNode;
    }
};

TEST_F(SGBReaderTest, TheListenerHearsOfEachNodeAfterItsChildrenAndBeforeAfterNodeLoaded)
{
    StubBinding* pDefaults = StubBinding::create();
    RecordingLoader* pLoader = RecordingLoader::loader();
    ListeningLoader* pListening = ListeningLoader::loader();
    pLoader->pEvents = &pDefaults->events;
    pListening->pEvents = &pDefaults->events;
    m_pLibrary->registerSGNodeLoader("Recording", pLoader);
    m_pLibrary->registerSGNodeLoader("Listening", pListening);
    Read(LayoutBytes("node Recording {\n    Integer tag 1\n    node Recording {\n        Integer tag 2\n    }\n"
                     "    node Listening {\n        Integer tag 3\n    }\n}\n"),
         nullptr, pDefaults);
    // Children come first, in layout order, then the root. Node 2 is no listener, so the default
    // listener records "loaded 2"; node 3 is one and is told in place of the default, hence "self
    // 3" and no "loaded 3". For each node the "after" entry follows the listener's.
    const std::vector<std::string> expected = {"loaded 2", "after 2", "self 3", "after 3", "loaded 1", "after 1"};
    EXPECT_EQ(expected, pDefaults->events);
}

TEST_F(SGBReaderTest, APropertyForAnotherPlatformIsParsedButNotApplied)
{
    // None of the child's three properties is meant for the platform of this run. Its y is still
    // 100 - 20 = 80, while visible and tag keep the values of a fresh node.
    SGNode* pRoot = Read(LayoutBytes("node SGNode {\n    Size contentSize 100 100 absolute\n    node SGNode {\n"
                                     "        Position position 10 20 topLeft platform 1\n"
                                     "        Check visible false platform 2\n        Integer tag 5 platform 1\n"
                                     "    }\n}\n"));
    SGNode* pChild = ChildAt(pRoot, 0);
    // Parsing a position moves the node; the handle operation is what the platform byte skips.
    EXPECT_EQ(80.0f, pChild->getPosition().y);
    EXPECT_TRUE(pChild->isVisible());
    EXPECT_EQ(kSGNodeTagInvalid, pChild->getTag());
}

TEST_F(SGBReaderTest, TheRootsExtraPropertyNamesLastOnlyUntilTheEndOfTheRead)
{
    RecordingLoader* pLoader = RecordingLoader::loader();
    m_pLibrary->registerSGNodeLoader("Recording", pLoader);
    std::vector<std::string> seen;
    // Looks at the user object at the moment the node is reported, which is when the root carries
    // its array of extra property names. If there is no such array, the cast gives null and the
    // loop is skipped.
    struct Spy : SGNodeLoaderListener
    {
        std::vector<std::string>* pSeen;
        void onNodeLoaded(SGNode* pNode, SGNodeLoader*) override
        {
            SGArray* pNames = dynamic_cast<SGArray*>(pNode->getUserObject());
            for (unsigned int i = 0; pNames && i < pNames->count(); ++i)
                pSeen->push_back(static_cast<SGString*>(pNames->objectAtIndex(i))->getCString());
        }
    } spy;
    spy.pSeen = &seen;
    // The reader is given the address of a local listener, so it is released below while spy is
    // still alive.
    SGBReader* pReader = new SGBReader(m_pLibrary, nullptr, nullptr, &spy);
    SGNode* pRoot = pReader->readNodeGraphFromData(
        DataOf(LayoutBytes("node SGNode {\n    Integer tag 1\n    extra Degrees rotation 5\n    extra Check visible "
                           "true\n    node SGNode {\n        extra Integer tag 4\n    }\n}\n")),
        nullptr, SGSize(480, 320));
    pReader->release();
    // The child is reported too but adds nothing, although it has an extra property: the names are
    // kept for the root alone.
    EXPECT_EQ((std::vector<std::string>{"rotation", "visible"}), seen);
    EXPECT_EQ(nullptr, pRoot->getUserObject());
    EXPECT_EQ(nullptr, ChildAt(pRoot, 0)->getUserObject());
    EXPECT_EQ(5.0f, pRoot->getRotation());
    EXPECT_EQ(4, ChildAt(pRoot, 0)->getTag());
}

TEST_F(SGBReaderTest, UnknownClassesShowOneMessageBoxPerNameAndBecomePlainNodes)
{
    // Four nodes have unknown classes, but SGFoo occurs twice and shows one box. The boxes follow
    // the order in which the names are first met, the root's before its children's. Properties
    // that a plain node has, such as tag, still apply; shiny is logged as unexpected.
    SGNode* pRoot =
        Read(LayoutBytes("node SGFoo {\n    Integer tag 3\n    Check shiny true\n"
                         "    node SGFoo {\n    }\n    node SGBar {\n    }\n    node sgsprite {\n    }\n}\n"));
    ASSERT_NE(nullptr, pRoot);
    EXPECT_EQ(3, pRoot->getTag());
    // The typeid comparison asks for the exact class; a cast to SGNode would also accept a sprite,
    // which sgsprite must not become.
    EXPECT_EQ(typeid(SGNode), typeid(*ChildAt(pRoot, 2)));
    const std::vector<SGMessageBoxRecord> boxes = SGTakeRecordedMessageBoxes();
    ASSERT_EQ(3u, boxes.size());
    EXPECT_EQ("Clase de sgb SGFoo no registrada en el GameviewDirector", boxes[0].strMessage);
    EXPECT_EQ("PROG Error", boxes[0].strTitle);
    EXPECT_EQ("Clase de sgb SGBar no registrada en el GameviewDirector", boxes[1].strMessage);
    EXPECT_EQ("Clase de sgb sgsprite no registrada en el GameviewDirector", boxes[2].strMessage);
    EXPECT_EQ(std::vector<std::string>{"SG2D: Unexpected property: 'shiny'!"},
              LogLinesStartingWith("Unexpected property"));
}

TEST_F(SGBReaderTest, LookUpIsCaseSensitive)
{
    EXPECT_NE(nullptr, dynamic_cast<SGSpriteLoader*>(m_pLibrary->getSGNodeLoader(SGString::create("SGSprite"))));
    EXPECT_EQ(nullptr, m_pLibrary->getSGNodeLoader(SGString::create("sgsprite")));
    // The box comes from the failed lookup itself; no layout has to be read for it.
    EXPECT_EQ(1u, SGTakeRecordedMessageBoxes().size());
}

// Counts its own destruction in an int of the test, which therefore has to outlive the loader. It
// makes an SGLayer, so the test can tell its node from the plain node that an unknown class would
// give.
class TrackedLoader : public SGLabelTTFLoader
{
public:
    explicit TrackedLoader(int* pDestroyed) : m_pDestroyed(pDestroyed) {}
    ~TrackedLoader() override { ++*m_pDestroyed; }

protected:
    SGNode* createSGNode(SGNode*, SGBReader*) override { return SGLayer::create(); }

private:
    int* m_pDestroyed;
};

TEST_F(SGBReaderTest, ARegistrationAgainReplacesTheLoaderAndReleasesTheOldOneOnce)
{
    int nFirstDestroyed = 0;
    int nSecondDestroyed = 0;
    TrackedLoader* pFirst = new TrackedLoader(&nFirstDestroyed);
    m_pLibrary->registerSGNodeLoader("Custom", pFirst);
    // The library holds a reference of its own, so after this release it is the sole owner and a
    // replacement destroys the loader at once.
    pFirst->release();
    TrackedLoader* pSecond = new TrackedLoader(&nSecondDestroyed);
    m_pLibrary->registerSGNodeLoader("Custom", pSecond);
    pSecond->release();
    EXPECT_EQ(1, nFirstDestroyed);
    EXPECT_EQ(pSecond, m_pLibrary->findSGNodeLoader("Custom"));
    EXPECT_NE(nullptr, dynamic_cast<SGLayer*>(Read(LayoutBytes("node Custom {\n}\n"))));
    // Objects from the read may still wait in the pool, so it is drained first; the destruction
    // count then depends on the library's release alone.
    drainPool();
    m_pLibrary->release();
    // The fixture's member gets a fresh, retained library, so that it does not keep pointing at
    // the released one.
    m_pLibrary = SGNodeLoaderLibrary::library();
    m_pLibrary->retain();
    EXPECT_EQ(1, nFirstDestroyed);
    EXPECT_EQ(1, nSecondDestroyed);
}

TEST_F(SGBReaderTest, TheBuiltInSubLayoutParseLogsAndGivesNull)
{
    // With the default SGBFile loader no sub-layout is loaded. The loader logs first and gives
    // null, then the reader logs that the placeholder stays, and the read as a whole still returns
    // its root.
    SGNode* pRoot =
        Read(LayoutBytes("node SGNode {\n    node SGBFile {\n        SGBFile sgbFile \"sub.sgbi\"\n    }\n}\n"));
    ASSERT_NE(nullptr, pRoot);
    EXPECT_NE(nullptr, dynamic_cast<SGBFile*>(ChildAt(pRoot, 0)));
    const std::vector<std::string> expected = {
        "SG2D: SGNodeLoader::parsePropTypeSGBFile(): Error en carga: Deberia llmarse al metodo de GenericLoader "
        "(sub.sgbi)",
        "SG2D: SGBReader::readNodeGraph(): a sub-layout was not loaded; its placeholder stays empty"};
    EXPECT_EQ(expected, LogLines());
}

class SGBReaderSubLayoutTest : public SGBReaderTest
{
protected:
    void SetUp() override
    {
        SGBReaderTest::SetUp();
        m_pSubLoader = TestSGBFileLoader::loader();
        // Replaces the default SGBFile loader with one that serves bytes from its layouts map. The
        // library keeps it alive; m_pSubLoader is a plain pointer through which tests fill the
        // map.
        m_pLibrary->registerSGNodeLoader("SGBFile", m_pSubLoader);
    }
    TestSGBFileLoader* m_pSubLoader = nullptr;
};

TEST_F(SGBReaderSubLayoutTest, TheLoadedNodeTakesThePlaceholdersPlaceAndItsLaterExtraProperties)
{
    // Tag 9 and rotation 1 also occur on the placeholder, as 7 and 30, and the checks below show
    // that the placeholder's values win. The key ends in .sgbi although the outer layout asks for
    // sub.sgb, so the extension is exchanged before the lookup.
    m_pSubLoader->layouts["sub.sgbi"] =
        LayoutBytes("sequence 0 \"S\" 1\nnode SGLayer member owner \"m_pSubRoot\" {\n    Integer tag 9\n"
                    "    extra Degrees rotation 1\n}\n");
    StubBinding* pOwner = StubBinding::create();
    SGBAnimationManager* pManager = nullptr;
    SGNode* pRoot =
        Read(LayoutBytes("sequence 0 \"A\" 1\nnode SGNode {\n"
                         "    node SGBFile member owner \"m_pSub\" {\n"
                         "        timeline 0 {\n            Degrees rotation {\n            }\n        }\n"
                         "        Position position 5 6 bottomLeft\n        ScaleLock scale 2 3 absolute\n"
                         "        Degrees rotation 30\n        Integer tag 7\n        Check visible false\n"
                         "        Check ignoreAnchorPointForPosition true\n"
                         "        SGBFile sgbFile \"sub.sgb\"\n"
                         "        extra Float skipped 1\n        extra Point anchorPoint 0.25 0.75\n    }\n}\n"),
             pOwner, nullptr, SGSize(480, 320), &pManager);
    ASSERT_NE(nullptr, pRoot);
    SGNode* pLoaded = ChildAt(pRoot, 0);
    EXPECT_NE(nullptr, dynamic_cast<SGLayer*>(pLoaded));
    EXPECT_EQ(SGPoint(5, 6).x, pLoaded->getPosition().x);
    EXPECT_EQ(2.0f, pLoaded->getScaleX());
    EXPECT_EQ(3.0f, pLoaded->getScaleY());
    EXPECT_EQ(30.0f, pLoaded->getRotation());
    EXPECT_EQ(7, pLoaded->getTag());
    EXPECT_TRUE(pLoaded->isIgnoreAnchorPointForPosition());
    // The first extra property is skipped (it is not even logged); the second one goes to the loaded node.
    EXPECT_FALSE(pLoaded->isVisible());
    EXPECT_EQ(0.25f, pLoaded->getAnchorPoint().x);
    EXPECT_EQ(0.75f, pLoaded->getAnchorPoint().y);
    EXPECT_EQ(nullptr, pLoaded->getUserObject());
    EXPECT_TRUE(LogLinesStartingWith("Unexpected property").empty());
    // Members: the sub-layout's own (to the owner it was given) and the placeholder's, which is the loaded node.
    ASSERT_EQ(2u, pOwner->members.size());
    // The sub-layout is read to its end before the placeholder is finished, so its own member is
    // recorded first.
    EXPECT_EQ("m_pSubRoot", pOwner->members[0].strName);
    EXPECT_EQ("m_pSub", pOwner->members[1].strName);
    EXPECT_EQ(pLoaded, pOwner->members[1].pNode);
    // The placeholder's timelines were dropped.
    EXPECT_EQ(nullptr, pManager->getBaseValue(pLoaded, "rotation"));
}

TEST_F(SGBReaderSubLayoutTest, AMissingSubLayoutKeepsTheEmptyPlaceholderAndLogsItsName)
{
    SGNode* pRoot =
        Read(LayoutBytes("node SGNode {\n    node SGBFile {\n        Integer tag 4\n"
                         "        SGBFile sgbFile \"missing.sgb\"\n        extra Integer tag 5\n    }\n}\n"));
    SGBFile* pPlaceholder = dynamic_cast<SGBFile*>(ChildAt(pRoot, 0));
    ASSERT_NE(nullptr, pPlaceholder);
    // Here the extra property right after the file name is not skipped: with no loaded node it
    // goes to the placeholder, where 5 replaces 4.
    EXPECT_EQ(5, pPlaceholder->getTag());
    const std::vector<std::string> expected = {
        "SG2D: TestSGBFileLoader: sub-layout missing.sgbi not found",
        "SG2D: SGBReader::readNodeGraph(): a sub-layout was not loaded; its placeholder stays empty"};
    EXPECT_EQ(expected, LogLines());
}

TEST_F(SGBReaderSubLayoutTest, AFileThatIncludesItselfStopsAtTheNestingLimit)
{
    m_pSubLoader->layouts["self.sgbi"] =
        LayoutBytes("node SGNode {\n    node SGBFile {\n        SGBFile sgbFile \"self.sgbi\"\n    }\n}\n");
    SGNode* pRoot = Read(m_pSubLoader->layouts["self.sgbi"]);
    ASSERT_NE(nullptr, pRoot);
    EXPECT_EQ(1u, LogLinesStartingWith("SGBReader::readFileWithCleanUp(): sub-layouts nested deeper than 8").size());
    int nDepth = 0;
    for (SGNode* pNode = pRoot; pNode->getChildrenCount() > 0; pNode = ChildAt(pNode, 0))
        ++nDepth;
    // The layout read directly is followed by eight nested copies, which takes 8 steps. The ninth
    // step leads to the placeholder of the copy that was refused; it has no children and ends the
    // walk.
    EXPECT_EQ(9, nDepth);
}

TEST_F(SGBReaderTest, FileNamesOutsideTheBundleAreRefused)
{
    // Refused are an absolute path, names that climb with a .. component, whether the separator is
    // a slash or a backslash, and the empty name. Two dots inside a longer component are accepted,
    // as in a..b.png and ..a/b.png.
    for (const char* szName : {"/etc/passwd", "../x.png", "a/../../x.png", "a\\..\\x.png", ""})
        EXPECT_FALSE(SGBReader::isBundleFileName(szName)) << szName;
    for (const char* szName : {"GUI/a.png", "a..b.png", "..a/b.png"})
        EXPECT_TRUE(SGBReader::isBundleFileName(szName)) << szName;
    SGNode* pRoot = Read(LayoutBytes("node SGSprite {\n    SpriteFrame displayFrame \"\" \"../../etc/x.png\"\n}\n"));
    // A refused frame does not fail the read: the sprite is still made, and the log quotes both
    // the sheet and the frame name.
    ASSERT_NE(nullptr, pRoot);
    EXPECT_EQ(std::vector<std::string>{"SG2D: SGBReader::loadSpriteFrame(): refused a file name outside the bundle: "
                                       "\"\" \"../../etc/x.png\""},
              LogLinesStartingWith("SGBReader::loadSpriteFrame"));
}

TEST_F(SGBReaderTest, AWholeImageFrameOfAnImageThatDoesNotLoadIsNull)
{
    // The first string, the sheet, is empty, so the second is taken as the name of an image file
    // whose whole area is the frame.
    SGNode* pRoot = Read(LayoutBytes("node SGSprite {\n    SpriteFrame displayFrame \"\" \"no/such/image.png\"\n}\n"));
    ASSERT_NE(nullptr, pRoot);
    EXPECT_EQ(1u,
              LogLinesStartingWith("SGBReader::loadSpriteFrame(): image no/such/image.png could not be loaded").size());
}

TEST_F(SGBReaderTest, AMenuDropsChildrenThatAreNoMenuItems)
{
    SGNode* pMenu =
        Read(LayoutBytes("node SGMenu {\n    node SGMenuItemImage {\n    }\n    node SGNode {\n    }\n}\n"));
    ASSERT_NE(nullptr, pMenu);
    EXPECT_EQ(1u, pMenu->getChildrenCount());
    EXPECT_EQ(std::vector<std::string>{"SG2D: SGBReader::readNodeGraph(): a SGMenu takes no child of that kind; the "
                                       "child is dropped"},
              LogLinesStartingWith("SGBReader"));
}

TEST_F(SGBReaderTest, LabelValuesALabelCannotRenderAreRefused)
{
    // Each bad value is refused by itself, with a log line in layout order, and the label is still
    // made.
    SGLabelTTF* pLabel = dynamic_cast<SGLabelTTF*>(
        Read(LayoutBytes("node SGLabelTTF {\n    IntegerLabeled horizontalAlignment -1\n"
                         "    IntegerLabeled verticalAlignment 3\n    FloatScale fontSize 5000 absolute\n"
                         "    Size dimensions 1e13 10 absolute\n}\n")));
    ASSERT_NE(nullptr, pLabel);
    const std::vector<std::string> expected = {
        "SG2D: SGLabelTTFLoader: refused horizontalAlignment -1", "SG2D: SGLabelTTFLoader: refused verticalAlignment 3",
        "SG2D: SGLabelTTFLoader: refused fontSize 5000", "SG2D: SGLabelTTFLoader: refused dimensions 1e+13"};
    EXPECT_EQ(expected, LogLinesStartingWith("SGLabelTTFLoader"));
    // The refused width of 1e13 does not reach the label, which keeps 0.
    EXPECT_EQ(0.0f, pLabel->getDimensions().width);
}

TEST_F(SGBReaderTest, PathOperations)
{
    EXPECT_STREQ("c.sgbi", SGBReader::lastPathComponent("a/b/c.sgbi")->getCString());
    EXPECT_STREQ("c", SGBReader::lastPathComponent("c")->getCString());
    // Just the last extension is removed, so b.c keeps its .c; concat below adds no separator.
    EXPECT_STREQ("a/b.c", SGBReader::deletePathExtension("a/b.c.sgb")->getCString());
    EXPECT_STREQ("abc", SGBReader::deletePathExtension("abc")->getCString());
    EXPECT_STREQ("ab", SGBReader::concat("a", "b")->getCString());
}
} // namespace
