/*
 * Feeds descriptions of animations to the loader as text and checks what it keeps, refuses and
 * logs. Most cases start from one small valid description and change a single piece of it, so that
 * each failure has one cause. Further tests cover the fallback for labels, the arithmetic of
 * tints, and the registry that keeps loaders by file name. That registry and the resource paths
 * are global, so the fixture clears them after each test.
 */
#include "classes/client/system/core/SWFLoader.h"

#include "classes/client/system/core/SWFDescription.h"
#include "classes/client/system/resources/CResourceMgr.h"
#include "sg2d/base_nodes/SGNode.h"
#include "sg2d/cocoa/SGArray.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/sg2d/SGTestSupport.h"
#include "tests/support/TestSupport.h"

namespace
{
// A small whole description without text (no font needed); tests replace parts of it.
const std::string kValid = R"({"background":0,"fps":10,"rect":[0,0,10,10],"frames":3,"bitmaps":["a.png"],
 "characters":[{"type":"Shape","bitmap":0,"matrix":[1,0,0,0,1,0]}],
 "timeline":[[{"depth":1,"id":0,"flags":0,"matrix":[1,0,0,0,1,0],"tint":"4294967295"}],[],[]],
 "labels":{"a":[0,2]}})";

// Changes the first occurrence of strFrom in the valid description. A piece that is not found
// fails the test; otherwise the case would go on with an unchanged, valid text and blame the
// loader.
std::string Replaced(const std::string& strFrom, const std::string& strTo)
{
    std::string strText = kValid;
    const size_t uAt = strText.find(strFrom);
    EXPECT_NE(uAt, std::string::npos) << strFrom;
    return uAt == std::string::npos ? strText : strText.replace(uAt, strFrom.size(), strTo);
}

class SWFLoaderTest : public sg2d_test::SGEngineTest
{
protected:
    // Loaders, effects folder and bundle path outlive a test, so they are reset here before the
    // engine itself is taken down.
    void TearDown() override
    {
        SWFLoader::PurgeAll();
        CResourceMgr::Get().SetEffectsFolder("");
        sg2d::SGFileUtils::setBundlePath("");
        SGEngineTest::TearDown();
    }
};

TEST_F(SWFLoaderTest, BrokenDescriptionsAreRefusedWithTheirFault)
{
    struct SCase
    {
        const char* szName;
        std::string strText;
        // The part of the log line after the fixed beginning and the file name, with the path to
        // the bad value in front where there is one.
        const char* szFault;
    };
    // Indices in the messages count from 0: replacing the third frame by an object gives
    // "timeline[2]: not an array". The id 1e12 is a valid JSON number but does not fit an int,
    // which can hold 2147483647 at most. A tint must be a text of digits, so both the number and
    // "-1" are refused.
    const SCase cases[] = {
        {"not JSON", "{\"fps\":", "not valid JSON"},
        {"an array", "[]", "not a JSON object"},
        {"no fps", Replaced("\"fps\":10,", ""), "missing key \"fps\""},
        {"fps text", Replaced("\"fps\":10", "\"fps\":\"10\""), "wrong type of key \"fps\""},
        {"short rect", Replaced("[0,0,10,10]", "[0,0,10]"), "wrong type of key \"rect\""},
        {"bitmap number", Replaced("[\"a.png\"]", "[7]"), "wrong type of key \"bitmaps\""},
        {"no labels", Replaced(",\n \"labels\":{\"a\":[0,2]}", ""), "missing key \"labels\""},
        {"shape without bitmap", Replaced("\"bitmap\":0,", ""), "characters[0]: missing key \"bitmap\""},
        {"character not object", Replaced("[{\"type\":\"Shape\",\"bitmap\":0,\"matrix\":[1,0,0,0,1,0]}]", "[3]"),
         "characters[0]: not a JSON object"},
        {"text without colour",
         Replaced("\"type\":\"Shape\",\"bitmap\":0,\"matrix\":[1,0,0,0,1,0]",
                  "\"type\":\"Text\",\"text\":\"x\",\"font\":\"f\",\"size\":1,\"align\":0,"
                  "\"rect\":[0,0,1,1]"),
         "characters[0]: missing key \"colour\""},
        {"tint with a sign", Replaced("\"4294967295\"", "\"-1\""), "timeline[0][0]: wrong type of key \"tint\""},
        {"tint as number", Replaced("\"4294967295\"", "4294967295"), "timeline[0][0]: wrong type of key \"tint\""},
        {"frame not array", Replaced("[],[]]", "[],{}]"), "timeline[2]: not an array"},
        {"id beyond int", Replaced("\"id\":0", "\"id\":1e12"), "timeline[0][0]: wrong type of key \"id\""},
        {"label of one", Replaced("[0,2]", "[0]"), "labels: wrong type of label \"a\""},
        {"labels array", Replaced("{\"a\":[0,2]}", "[]"), "wrong type of key \"labels\""},
    };
    for (const SCase& c : cases)
    {
        // New for each case, so that the count of one line below covers this case alone.
        CLogCapture log;
        SWFLoader loader;
        EXPECT_FALSE(loader.Parse(c.strText, "t.json")) << c.szName;
        EXPECT_FALSE(loader.IsLoaded()) << c.szName;
        EXPECT_TRUE(loader.GetTimeline().empty()) << c.szName;
        // A refused description leaves the loader empty but usable: label lookups still give the
        // "all" fallback.
        EXPECT_EQ(loader.FindLabel("a").strName, "all") << c.szName;
        ASSERT_EQ(log.Lines().size(), 1u) << c.szName;
        EXPECT_EQ(log.Lines()[0], std::string("ERROR: SWFLoader::Load(): refused description t.json: ") + c.szFault)
            << c.szName;
        // Rendering an empty loader must add nothing. The child list may not exist until a first
        // child is added, hence the test for null below.
        sg2d::SGNode* pParent = sg2d::SGNode::create();
        loader.RenderMainFrame(pParent, 0, "");
        EXPECT_EQ(pParent->getChildren() ? pParent->getChildren()->count() : 0u, 0u) << c.szName;
    }
}

TEST_F(SWFLoaderTest, AWholeDescriptionIsKeptAndAReloadReplacesIt)
{
    SWFLoader loader;
    ASSERT_TRUE(loader.Parse(kValid, "t.json"));
    EXPECT_EQ(loader.GetFps(), 10);
    EXPECT_EQ(loader.GetFrameCount(), 3);
    EXPECT_EQ(loader.GetRect()[2], 10.0f);
    ASSERT_EQ(loader.GetTimeline().size(), 3u);
    // The tint was given as the decimal text "4294967295", which is 0xFFFFFFFF.
    EXPECT_EQ(loader.GetTimeline()[0][0].uTint, 0xFFFFFFFFu);
    EXPECT_EQ(loader.GetTimeline()[0][0].nBaseFrame, 0);
    // A second parse on the same loader. The timeline still has 3 frames and the library 1
    // character afterwards, not 6 and 2, so the lists are replaced and not appended to.
    ASSERT_TRUE(loader.Parse(Replaced("\"fps\":10", "\"fps\":12"), "t.json"));
    EXPECT_EQ(loader.GetFps(), 12);
    EXPECT_EQ(loader.GetTimeline().size(), 3u);
    EXPECT_EQ(loader.GetCharacters().size(), 1u);
}

TEST_F(SWFLoaderTest, LabelsFallBackToAll)
{
    SWFLoader loader;
    ASSERT_TRUE(loader.Parse(kValid, "t.json"));
    struct SCase
    {
        const char* szName;
        int nStart;
        int nEnd;
        const char* szFound;
    };
    // The end of a label is one past its last frame: "a" covers frames 0 and 1, and "all" runs to
    // the frame count of 3. A null name is as good as an unknown one.
    const SCase cases[] = {{nullptr, 0, 3, "all"}, {"", 0, 3, "all"}, {"b", 0, 3, "all"}, {"a", 0, 2, "a"}};
    for (const SCase& c : cases)
    {
        const SWFLoader::SLabel label = loader.FindLabel(c.szName);
        EXPECT_EQ(label.strName, c.szFound);
        EXPECT_EQ(label.nStart, c.nStart);
        EXPECT_EQ(label.nEnd, c.nEnd);
    }
}

TEST_F(SWFLoaderTest, TintDigitsWrapAndChannelsMultiply)
{
    struct SDigits
    {
        const char* szText;
        bool bOk;
        uint32_t uValue;
    };
    // Values wrap at 32 bits, so 4294967296 becomes 0, and 2164260863 is 0x80FFFFFF. An empty text
    // counts as 0, while a letter or a leading space is refused.
    const SDigits digits[] = {{"4294967295", true, 0xFFFFFFFFu},
                              {"4294967296", true, 0u},
                              {"2164260863", true, 0x80FFFFFFu},
                              {"", true, 0u},
                              {"12a", false, 0u},
                              {" 1", false, 0u}};
    for (const SDigits& d : digits)
    {
        // Starts at 7 so that an expected 0 proves the value was written.
        uint32_t uValue = 7;
        EXPECT_EQ(SWFDescription::ParseDigits(d.szText, uValue), d.bOk) << d.szText;
        if (d.bOk)
        {
            EXPECT_EQ(uValue, d.uValue) << d.szText;
        }
    }
    // Channels are multiplied as fractions of 255. A full channel leaves the other one as it is,
    // and 0x80 times 0x80 is 16384, divided by 255 about 64, which is 0x40.
    EXPECT_EQ(SWFLoader::MultiplyTint(0xFFFFFFFFu, 0x80FF4020u), 0x80FF4020u);
    EXPECT_EQ(SWFLoader::MultiplyTint(0x80808080u, 0x80808080u), 0x40404040u);
    EXPECT_EQ(SWFLoader::MultiplyTint(0x00FFFFFFu, 0xFFFFFFFFu), 0x00FFFFFFu);
}

TEST_F(SWFLoaderTest, AMissingFileIsRefusedAndTheLoaderStaysRegisteredEmpty)
{
    // A new, empty folder, so the description is certain to be missing.
    sg2d::SGFileUtils::setBundlePath(TestSupport::MakeTempDir("swf").string());
    CResourceMgr::Get().SetEffectsFolder("common/effects/hd/");
    CLogCapture log;
    SWFLoader* pLoader = SWFLoader::GetOrLoad("nothing.json");
    ASSERT_NE(pLoader, nullptr);
    EXPECT_FALSE(pLoader->IsLoaded());
    EXPECT_TRUE(log.Contains("ERROR: SWFLoader::Load(): cannot read description: common/effects/hd/nothing.json"));
    // The failed loader stays registered under its name: asking again returns the same object, and
    // Find() sees it too.
    EXPECT_EQ(SWFLoader::GetOrLoad("nothing.json"), pLoader);
    EXPECT_EQ(SWFLoader::Find("nothing.json"), pLoader);
    EXPECT_EQ(SWFLoader::Find("other.json"), nullptr);
    // After the purge the test asks by name only and no longer touches pLoader.
    SWFLoader::PurgeAll();
    EXPECT_EQ(SWFLoader::Find("nothing.json"), nullptr);
}
} // namespace
