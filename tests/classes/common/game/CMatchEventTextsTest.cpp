/*
 * Checks how event texts are chosen early and written late. Choose picks a text and returns its
 * placeholders for the caller to fill with a kind and values; Get later writes the text from them
 * in the language registered at that moment. A table of texts stands in for the game's
 * localization and notes the names looked up, which lets the last test show that a whole fast
 * match looks up none until its texts are read.
 */
#include "classes/common/game/CMatchEventTexts.h"

#include "classes/common/IGameLocalization.h"
#include "classes/common/game/CMatch.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/classes/common/game/MatchScenario.h"
#include "tests/support/TestSupport.h"

namespace
{
// Texts by id from a table; any other id (a card's own name) comes back in angle brackets and is noted.
class CTableTexts final : public IGameLocalization
{
public:
    using TTable = std::map<std::string, std::string>;
    // Registers itself as the game's localization for as long as it lives. The destructor clears
    // the registration whoever holds it, so two of these must not overlap: the first to go would
    // unregister the other.
    explicit CTableTexts(TTable texts) : m_texts(std::move(texts)) { Register(this); }
    ~CTableTexts() override { Register(nullptr); }
    CTableTexts(const CTableTexts&) = delete;
    CTableTexts& operator=(const CTableTexts&) = delete;

    std::string Localize(const std::string& strId) override
    {
        const auto it = m_texts.find(strId);
        if (it != m_texts.end())
            return it->second;
        // True only for ids that begin with this prefix. They get a text with five placeholders
        // and no angle bracket, so a bracket in a written text can only come from a looked-up
        // name.
        if (strId.rfind("##IDS_MATCH", 0) == 0)
            return strId + " %jugadorA1% and %delanteroB% for %equipoA% at %resultado%, %minuto%'";
        names.insert(strId);
        return "<" + strId + ">";
    }
    std::string LocalizeParam(const std::string& strId, const std::string&) override { return Localize(strId); }
    int GetLanguageType() override { return 0; }

    std::set<std::string> names;

private:
    std::map<std::string, std::string> m_texts;
};

CMatchEventDef::STextEntry Entry(const char* szId)
{
    CMatchEventDef::STextEntry entry;
    entry.strId = szId;
    return entry;
}

struct SChooseCase
{
    const char* szName;
    // The clash text, then the result text.
    std::string strClash;
    std::string strResult;
    // Keys keep both percent signs, appear once each and stand in the order of their first
    // appearance.
    std::vector<std::string> clashKeys;
    // Only the keys the clash text did not name.
    std::vector<std::string> resultKeys;
    // As written with every placeholder a minute of 7.
    std::string strWrittenResult;
};

// With 500 bytes of filler, %a% takes bytes 500 to 502 and, after the gap of 20, %b% starts at
// 523. The first is still resolved; the second stays as plain text.
const std::string kLong = std::string(500, 'x');
const std::string kGap = std::string(20, ' ');

// Stays below kLong and kGap, since objects in one source file are initialized in the order they
// are defined. In the third case the result's %a% is not returned again but is written with the
// clash's value, giving "7 to 7".
const SChooseCase kChooseCases[] = {
    {"NoPlaceholder", "Kick-off", "Wide open", {}, {}, "Wide open"},
    {"KeysInTheOrderTheyFirstAppear", "%b% then %a% then %b%", "%a%", {"%b%", "%a%"}, {}, "7"},
    {"TheResultNamesOnlyWhatTheClashDidNot", "%a%", "%a% to %c%", {"%a%"}, {"%c%"}, "7 to 7"},
    {"ALoneSignOpensAKeyThatRunsToTheEnd", "", "50% more", {}, {"% more%"}, "50% more"},
    {"NoKeyPastTheFirstBytesIsResolvedNorWritten",
     "",
     kLong + "%a%" + kGap + "%b%",
     {},
     {"%a%"},
     kLong + "7" + kGap + "%b%"},
};

class CMatchEventTextsChooseTest : public testing::TestWithParam<SChooseCase>
{
};

TEST_P(CMatchEventTextsChooseTest, ResolvesEachKeyOnceAndWritesItWhenRead)
{
    const SChooseCase& c = GetParam();
    CTableTexts texts(CTableTexts::TTable{{"##C##", c.strClash}, {"##R##", c.strResult}});
    const CMatchEventDef::STextEntry clash = Entry("##C##");
    const CMatchEventDef::STextEntry result = Entry("##R##");
    CMatchEventTexts chosen;
    auto keys = [](std::span<CMatchEventTexts::SPlaceholder> placeholders)
    {
        std::vector<std::string> list;
        // By reference, so the kind and value land in the slots that Get reads later; a copy would
        // leave them unfilled.
        for (CMatchEventTexts::SPlaceholder& placeholder : placeholders)
        {
            list.push_back(placeholder.strKey);
            placeholder.nKind = CMatchEventTexts::kKindMinute;
            placeholder.nValue = 7;
        }
        return list;
    };
    // The clash text goes first, because the result's keys leave out those it has already named.
    EXPECT_EQ(keys(chosen.Choose(CMatchEventTexts::kClash, clash)), c.clashKeys);
    EXPECT_EQ(keys(chosen.Choose(CMatchEventTexts::kResult, result)), c.resultKeys);
    EXPECT_EQ(chosen.Get(CMatchEventTexts::kResult), c.strWrittenResult);
    chosen.Clear();
    EXPECT_EQ(chosen.Get(CMatchEventTexts::kResult), "");
    EXPECT_EQ(chosen.Get(CMatchEventTexts::kClash), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, CMatchEventTextsChooseTest, testing::ValuesIn(kChooseCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// The score a text names is the score when the text was chosen, whenever it is read; the player's language
// writes it when it is read.
TEST(CMatchEventTextsTest, WritesWhatWasKeptInTheLanguageOfTheReading)
{
    const CMatchEventDef::STextEntry entry = Entry("##R##");
    CMatchEventTexts chosen;
    {
        // This table lives only in the inner block, so it is unregistered before the later one
        // registers.
        CTableTexts texts(CTableTexts::TTable{{"##R##", "%resultado% %nadie%"}});
        std::span<CMatchEventTexts::SPlaceholder> placeholders = chosen.Choose(CMatchEventTexts::kResult, entry);
        ASSERT_EQ(placeholders.size(), 2u);
        placeholders[0].nKind = CMatchEventTexts::kKindScore;
        placeholders[0].nValue = 2;
        // Home goals 2 and away goals 1 are written as "2-1". The second placeholder is given no
        // kind and is written as nothing, so the later table's text becomes "Score 2-1".
        placeholders[0].nAwayGoals = 1;
    }
    CTableTexts later(CTableTexts::TTable{{"##R##", "Score %resultado%%nadie%"}});
    EXPECT_EQ(chosen.Get(CMatchEventTexts::kResult), "Score 2-1");
}

// A match nobody watches writes none of its texts: no player's name is looked up until a screen reads them, and
// then each text is whole, every placeholder written in.
TEST(CMatchEventTextsTest, AFastMatchWritesItsTextsOnlyWhenTheyAreRead)
{
    CLogCapture log;
    // The empty table sends each id to the fallbacks of Localize.
    CTableTexts texts(CTableTexts::TTable{});
    MatchScenario::CGame game(TestSupport::BundleDir());
    ASSERT_EQ(game.m_content.GetFirstRefusal(), "");
    // Together with the fixed random state below, this keeps the match independent of tests run
    // earlier in the same process.
    CMatchEvent::ResetProcessCounters();
    CTeamData* pRival = game.Rival(8005);
    game.m_random.SetState(5u);
    std::unique_ptr<CMatch> pMatch = game.NewMatch(game.Home(), pRival);
    pMatch->Start(2);
    pMatch->SetFastMode(true);
    // The frame limit ends a match that never finishes, and the state check after it reports that.
    MatchScenario::PlayFrames(*pMatch, 1.0f / 60.0f, 200000);
    ASSERT_EQ(pMatch->GetStateId(), CMatch::kStateFinished);
    // The streamed part is evaluated only when the check fails, so begin() is not dereferenced on
    // an empty set.
    EXPECT_TRUE(texts.names.empty()) << *texts.names.begin();

    size_t nNamed = 0;
    // Calling the getters is what writes the texts, so the names are looked up in this loop.
    for (const CMatchEvent* pEvent : pMatch->GetStats().events)
        for (const std::string* pText : {&pEvent->GetText(), &pEvent->GetClashText()})
        {
            EXPECT_EQ(pText->find('%'), std::string::npos) << *pText;
            nNamed += pText->find('<') != std::string::npos ? 1 : 0;
        }
    // Without a name in at least one text, the earlier check for no lookups would prove nothing.
    EXPECT_GT(nNamed, 0u);
    EXPECT_FALSE(texts.names.empty());
}
} // namespace
