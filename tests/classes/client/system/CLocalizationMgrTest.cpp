/*
 * Checks how a text id becomes the shown text, from reading a language file, through choosing the
 * language, to filling in placeholders. The formatting and parsing tests call static functions
 * with a table or text of their own, so they need no manager and no files. The language tests run
 * a manager through Init against a bundle directory, with the device language supplied by a
 * subclass. The bundle directory and the registered instances are shared by the whole process, so
 * the tests set them before the call that reads them and put them back afterwards.
 */
#include "classes/client/system/CLocalizationMgr.h"

#include "KeloFramework/platform/linux/CKeloPlatformPaths.h"
#include "classes/client/system/CGlobalConfig.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/support/TestSupport.h"

namespace
{
using TextTable = CLocalizationMgr::TextTable;

// The line-break entry holds a backslash and an n as two characters, not a newline; the formatter
// has to turn them into one. The zero-byte entry is built with an explicit length of 8, because a
// plain literal would already end at "cut" and the case would prove nothing.
const TextTable kTable = {{"##IDS_A##", "Hello %s1 and %s2"},
                          {"##IDS_B##", "%s1 %s1 %s3"},
                          {"##IDS_LINES##", "one\\ntwo"},
                          {"##IDS_ZERO##", std::string("cut\0here", 8)}};

struct SFormatCase
{
    const char* szName;
    const char* szId;
    // The first argument fills %s1, the second %s2, and so on; a placeholder without an argument
    // stays in the text.
    std::vector<std::string> arguments;
    const char* szResult;
};

// Arguments are applied one after another, each over the result of the one before. With {"%s2",
// "Z"}, "Hello %s1 and %s2" first becomes "Hello %s2 and %s2", then "Hello Z and Z". Within one
// argument the inserted text is not searched again, so an argument "%s1" put in for %s1 ends after
// one pass instead of replacing itself forever. A missing id comes back in brackets without its
// percent signs, while a plain text such as "Alex" passes unchanged.
const SFormatCase kFormatCases[] = {
    {"TwoArguments", "##IDS_A##", {"Ann", "Bob"}, "Hello Ann and Bob"},
    {"MissingArgumentStays", "##IDS_A##", {"Ann"}, "Hello Ann and %s2"},
    {"EveryOccurrence", "##IDS_B##", {"x"}, "x x %s3"},
    {"ArgumentHoldingItsPlaceholderIsInsertedOnce", "##IDS_B##", {"%s1"}, "%s1 %s1 %s3"},
    {"LaterPlaceholderBroughtInIsReplaced", "##IDS_A##", {"%s2", "Z"}, "Hello Z and Z"},
    {"LineBreak", "##IDS_LINES##", {}, "one\ntwo"},
    {"EndsAtAZeroByte", "##IDS_ZERO##", {}, "cut"},
    {"EmptyId", "", {}, ""},
    {"MissingIdLosesItsPercentSigns", "##IDS_50%##", {}, "(##IDS_50##)"},
    {"PlainTextIsNoIdAndStaysAsItIs", "Alex", {}, "Alex"},
};

class CLocalizationFormatTest : public testing::TestWithParam<SFormatCase>
{
};

TEST_P(CLocalizationFormatTest, Formats)
{
    const SFormatCase& c = GetParam();
    EXPECT_EQ(CLocalizationMgr::LocalizeFormat(c.szId, c.arguments, kTable), c.szResult);
}

INSTANTIATE_TEST_SUITE_P(Cases, CLocalizationFormatTest, testing::ValuesIn(kFormatCases),
                         [](const auto& info) { return std::string(info.param.szName); });

struct SFileCase
{
    const char* szName;
    const char* szText;
    bool bOk;
    // The whole table expected afterwards. It starts empty, so a refused file must leave nothing
    // in it.
    TextTable texts;
    // The line expected in the log, or null when the input must be read silently.
    const char* szLog;
};

// A declaration that names an encoding, which a language file must have: the cases without a
// declaration or without an encoding are refused before their entries count.
const char kDecl[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

// A bad entry and a bad file are treated differently: an entry lacking its id or label is passed
// over with a warning and the rest is still read, while a file with the wrong frame or broken XML
// is refused as a whole. Element names matter only for finding the start: x stands before the
// first tag and is left out, other stands after it and is taken. A repeated id keeps its last
// label, so "1" then "2" gives "2".
const SFileCase kFileCases[] = {
    {"EntriesWithEntitiesAndABom",
     "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?><rootnode><tag id=\"##A##\"><label>a &amp; b</label></tag>"
     "<tag id=\"##B##\"><label>&#233;</label></tag></rootnode>",
     true,
     {{"##A##", "a & b"}, {"##B##", "\xC3\xA9"}},
     nullptr},
    {"LastOccurrenceWins",
     "<?xml version=\"1.0\" encoding=\"UTF-8\"?><rootnode><tag id=\"##A##\"><label>1</label></tag>"
     "<tag id=\"##A##\"><label>2</label></tag></rootnode>",
     true,
     {{"##A##", "2"}},
     nullptr},
    {"ReadingStartsAtTheFirstTagAndTakesEverySibling",
     "<?xml version=\"1.0\" encoding=\"UTF-8\"?><rootnode><x id=\"##X##\"><label>x</label></x>"
     "<tag id=\"##A##\"><label>a</label></tag><other id=\"##O##\"><label>o</label></other></rootnode>",
     true,
     {{"##A##", "a"}, {"##O##", "o"}},
     nullptr},
    {"EntryWithoutLabelIsSkipped",
     "<?xml version=\"1.0\" encoding=\"UTF-8\"?><rootnode><tag id=\"##A##\"/><tag><label>b</label></tag>"
     "<tag id=\"##C##\"><label>c</label></tag></rootnode>",
     true,
     {{"##C##", "c"}},
     "WARN: CLocalizationMgr::LoadTextFile(): an entry without id or label is skipped: f.xml"},
    {"NoDeclaration",
     "<rootnode><tag id=\"##A##\"><label>a</label></tag></rootnode>",
     false,
     {},
     "ERROR: CLocalizationMgr::LoadTextFile(): not a language file: f.xml"},
    {"NoEncoding",
     "<?xml version=\"1.0\"?><rootnode/>",
     false,
     {},
     "ERROR: CLocalizationMgr::LoadTextFile(): not a language file: f.xml"},
    {"NoRootNode",
     "<?xml version=\"1.0\" encoding=\"UTF-8\"?><texts/>",
     false,
     {},
     "ERROR: CLocalizationMgr::LoadTextFile(): not a language file: f.xml"},
    {"BrokenXml",
     "<?xml version=\"1.0\" encoding=\"UTF-8\"?><rootnode><tag id=\"##A##\"><label>a</tag>",
     false,
     {},
     "ERROR: CLocalizationMgr::LoadTextFile(): not XML: f.xml: unexpected end of data"},
};

// A language file whose elements nest nLevels deep: the root, wrappers, then an entry and its label.
std::string NestedText(int nLevels)
{
    std::string strOpen;
    std::string strClose;
    // The root, the entry and its label make up three levels, so the wrappers supply the rest: for
    // 64 levels, 61 of them are added.
    for (int i = 0; i < nLevels - 3; ++i)
    {
        strOpen += "<b>";
        strClose += "</b>";
    }
    return std::string(kDecl) + "<rootnode>" + strOpen + "<tag id=\"##A##\"><label>a</label></tag>" + strClose +
           "</rootnode>";
}

class CLocalizationFileTest : public testing::TestWithParam<SFileCase>
{
};

TEST_P(CLocalizationFileTest, ReadsLanguageFiles)
{
    const SFileCase& c = GetParam();
    TextTable table;
    CLogCapture log;
    // The name "f.xml" opens no file here; it only identifies the text in the log lines.
    EXPECT_EQ(CLocalizationMgr::ParseTextFile(c.szText, "f.xml", table), c.bOk);
    EXPECT_EQ(table, c.texts);
    // One line per refused entry or file.
    EXPECT_EQ(log.Lines().empty(), c.szLog == nullptr);
    for (const std::string& strLine : log.Lines())
        EXPECT_EQ(strLine, c.szLog);
}

INSTANTIATE_TEST_SUITE_P(Cases, CLocalizationFileTest, testing::ValuesIn(kFileCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// The XML parser recurses once per level: a file nested deeper than the property lists may be is refused before it
// is parsed (60,000 levels overflowed the stack), one at the bound is read.
TEST(CLocalizationMgrTest, NestingIsBoundedAsThePropertyListsIs)
{
    // The pair 64 and 65 pins the bound exactly, with 61 and 62 wrappers; 60000 shows that the
    // refusal comes before any recursion over the levels.
    const struct
    {
        int nLevels;
        bool bOk;
    } cases[] = {{64, true}, {65, false}, {60000, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.nLevels);
        TextTable table;
        CLogCapture log;
        EXPECT_EQ(CLocalizationMgr::ParseTextFile(NestedText(c.nLevels), "f.xml", table), c.bOk);
        // Comparing the whole list also demands that a refusal is logged exactly once and that an
        // accepted file logs nothing.
        EXPECT_EQ(log.Lines(), c.bOk ? std::vector<std::string>{}
                                     : std::vector<std::string>{"ERROR: CLocalizationMgr::LoadTextFile(): nested "
                                                                "deeper than 64 levels: f.xml"});
    }
}

// A manager whose system language the test sets.
class CTestLocalization : public CLocalizationMgr
{
public:
    int nSystemCode = 0;

protected:
    // Init reaches this through the virtual call, so nSystemCode must be set before Init to have
    // an effect.
    int GetSystemLanguageCode() override { return nSystemCode; }
};

struct SLanguageCase
{
    const char* szName;
    // The language index chosen in the local settings, or -1 to follow the device.
    int nSetting;
    // The device's own numbering, which differs from the language index: code 4 leads to index 3,
    // German, and code 1 to index 2, Chinese.
    int nSystemCode;
    // The index the manager must report, -1 when the device language is not one it knows.
    int nLanguage;
    const char* szCode;
    const char* szCategoryText;
};

// A language can be recognised without having texts: French and Korean devices report indexes 4
// and 8 with their own codes, yet read the English "Silver". An unknown device language gives
// index -1 and an empty code, and reads English too. In the first case the setting 1 beats the
// device code 0 and gives Spanish.
const SLanguageCase kLanguageCases[] = {
    {"SettingWins", 1, 0, 1, "es", "Plata"},          {"FrenchDeviceReadsEnglish", -1, 2, 4, "fr", "Silver"},
    {"GermanDevice", -1, 4, 3, "de", "Silber"},       {"ChineseDevice", -1, 1, 2, "ch", "\xE9\x93\xB6\xE5\x8D\xA1"},
    {"OtherDeviceLanguage", -1, 8, -1, "", "Silver"}, {"KoreanDevice", -1, 7, 8, "ko", "Silver"},
};

class CLocalizationLanguageTest : public testing::TestWithParam<SLanguageCase>
{
protected:
    CLocalizationLanguageTest() { CKeloPlatformPaths::SetBundleDir(TestSupport::BundleDir()); }
    ~CLocalizationLanguageTest() override
    {
        CKeloPlatformPaths::SetBundleDir({});
        // The instance points at a config local to the test body, so the pointer must not be left
        // behind for the next test.
        CGlobalConfig::SetInstance(nullptr);
    }
};

TEST_P(CLocalizationLanguageTest, ChoosesTheLanguageAndItsFile)
{
    const SLanguageCase& c = GetParam();
    CGlobalConfig config;
    // The setting, the config instance and the device code all have to be in place before Init,
    // which makes the choice.
    config.m_localConfig.device_settings.language = c.nSetting;
    CGlobalConfig::SetInstance(&config);
    CTestLocalization localization;
    localization.nSystemCode = c.nSystemCode;
    CLogCapture log;
    ASSERT_TRUE(localization.Init());
    EXPECT_EQ(localization.GetLanguageIndex(), c.nLanguage);
    EXPECT_EQ(CLocalizationMgr::GetLanguageCode(localization.GetLanguageIndex()), c.szCode);
    EXPECT_EQ(localization.Localize("##IDS_CATEGORY_SILVER##"), c.szCategoryText);
    // The English texts stay reachable beside the chosen language, whatever that language is.
    EXPECT_EQ(localization.LocalizeEnglish("##IDS_CATEGORY_SILVER##"), "Silver");
    EXPECT_TRUE(log.Lines().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, CLocalizationLanguageTest, testing::ValuesIn(kLanguageCases),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST(CLocalizationMgrTest, AnUnreadableLanguageFileLeavesEnglish)
{
    const std::filesystem::path bundle = TestSupport::MakeTempDir("texts");
    std::filesystem::create_directories(bundle / "common/resources/texts/en_EN");
    std::filesystem::create_directories(bundle / "common/resources/texts/de_DE");
    // The stream is a temporary, so it is flushed and closed at the end of the statement and the
    // file is complete when Init reads it.
    std::ofstream(bundle / "common/resources/texts/en_EN/en_EN.xml")
        << kDecl << "<rootnode><tag id=\"##IDS_X##\"><label>x</label></tag></rootnode>";
    // The text breaks off inside a tag, so this file exists and can be opened but is not
    // well-formed XML.
    std::ofstream(bundle / "common/resources/texts/de_DE/de_DE.xml") << kDecl << "<rootnode><tag id=";
    CKeloPlatformPaths::SetBundleDir(bundle);
    CTestLocalization localization;
    // No config instance is set in this test, so the device code alone decides, and 4 selects
    // German.
    localization.nSystemCode = 4;
    CLogCapture log;
    ASSERT_TRUE(localization.Init());
    CKeloPlatformPaths::SetBundleDir({});
    // The index stays German although its file failed; only the texts fall back to English, and
    // Init still succeeds.
    EXPECT_EQ(localization.GetLanguageIndex(), 3);
    EXPECT_EQ(localization.Localize("##IDS_X##"), "x");
    ASSERT_FALSE(log.Lines().empty());
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // the parser's own detail after the path is left open.
    EXPECT_EQ(log.Lines()[0].rfind("ERROR: CLocalizationMgr::LoadTextFile(): not XML: "
                                   "common/resources/texts/de_DE/de_DE.xml",
                                   0),
              0u);
    // Release reports true only when there was something to release, and afterwards the lookup
    // finds no text, so the id appears in brackets.
    EXPECT_TRUE(localization.Release());
    EXPECT_FALSE(localization.Release());
    EXPECT_EQ(localization.Localize("##IDS_X##"), "(##IDS_X##)");
}

TEST(CLocalizationMgrTest, TheShippedLanguagesHoldTheSameIds)
{
    CKeloPlatformPaths::SetBundleDir(TestSupport::BundleDir());
    TextTable english;
    ASSERT_TRUE(CLocalizationMgr::LoadTextFile(CLocalizationMgr::GetLanguageFile(0), english));
    // Guards the loops below, which would pass without checking much if the English file were
    // nearly empty.
    EXPECT_GT(english.size(), 100u);
    for (int nLanguage = 1; nLanguage < CLocalizationMgr::kLanguageCount; ++nLanguage)
    {
        TextTable texts;
        ASSERT_TRUE(CLocalizationMgr::LoadTextFile(CLocalizationMgr::GetLanguageFile(nLanguage), texts));
        // The same count together with the presence of each English id makes the id sets equal, so
        // a translation can neither lack an id nor carry an extra one.
        EXPECT_EQ(texts.size(), english.size()) << nLanguage;
        for (const auto& [strId, strText] : english)
        {
            EXPECT_EQ(texts.count(strId), 1u) << strId << " in language " << nLanguage;
            EXPECT_FALSE(strText.empty()) << strId;
        }
    }
    CKeloPlatformPaths::SetBundleDir({});
}

// Captions shown on several screens read as words in every shipped language, not as their key's leftovers.
TEST(CLocalizationMgrTest, SharedCaptionsReadAsWordsInEveryLanguage)
{
    CKeloPlatformPaths::SetBundleDir(TestSupport::BundleDir());
    struct SCaption
    {
        const char* szId;
        // Indexed directly by language, so a caption needs one text for each index below
        // kLanguageCount.
        std::vector<std::string> texts; // English, Spanish, Chinese, German
    };
    const SCaption kCaptions[] = {
        {"##IDS_COMP_DES_REWARD##", {"Rewards", "Recompensas", "\xE5\xA5\x96\xE5\x8A\xB1", "Belohnungen"}},
    };
    std::vector<TextTable> languages(CLocalizationMgr::kLanguageCount);
    for (int nLanguage = 0; nLanguage < CLocalizationMgr::kLanguageCount; ++nLanguage)
        ASSERT_TRUE(CLocalizationMgr::LoadTextFile(CLocalizationMgr::GetLanguageFile(nLanguage),
                                                   languages[static_cast<size_t>(nLanguage)]));
    for (const SCaption& caption : kCaptions)
        for (int nLanguage = 0; nLanguage < CLocalizationMgr::kLanguageCount; ++nLanguage)
        {
            const TextTable& texts = languages[static_cast<size_t>(nLanguage)];
            const auto it = texts.find(caption.szId);
            // Stops the test before the iterator is dereferenced for an id that is not there.
            ASSERT_NE(it, texts.end()) << caption.szId << " in language " << nLanguage;
            EXPECT_EQ(it->second, caption.texts[static_cast<size_t>(nLanguage)])
                << caption.szId << " in language " << nLanguage;
        }
    CKeloPlatformPaths::SetBundleDir({});
}

// A text filled by a rule says no more than the rule knows: a count may be 1 (no plural noun after it), the league's
// last place without a penalty is no mid-table, a clash lost on every skill may be lost by a single point, and the
// card picker's empty carousel may be empty under any filter.
struct SClaimCase
{
    const char* szName;
    const char* szId;
    int nLanguage; // English, Spanish, Chinese, German
    // Put in for %s1; empty where the claim does not depend on a number.
    const char* szValue;
    // Wording that must not occur in the filled text. The search is by bytes and case-sensitive,
    // hence "position" for English but "Position" for German.
    const char* szWrong;
};

// The value 1 is what exposes a fixed plural: a text "%s1 goals" would become "1 goals" and be
// found. Some entries are stems, so they catch longer forms too: "1 Tore" also matches "1 Toren",
// and "posici" stops before the accented letter.
const SClaimCase kClaimCases[] = {
    {"GoalMarginOfOne", "##IDS_COND_SCOREDIF##", 0, "1", "1 goals"},
    {"GoalMarginOfOneSpanish", "##IDS_COND_SCOREDIF##", 1, "1", "1 goles"},
    {"GoalMarginOfOneGerman", "##IDS_COND_SCOREDIF##", 3, "1", "1 Toren"},
    {"FinalMarginOfOne", "##IDS_COND_CHAMP_SCORE##", 0, "1", "1 goals"},
    {"FinalMarginOfOneSpanish", "##IDS_COND_CHAMP_SCORE##", 1, "1", "1 goles"},
    {"FinalMarginOfOneGerman", "##IDS_COND_CHAMP_SCORE##", 3, "1", "1 Toren"},
    {"OneGoalScored", "##IDS_COND_SCORE##", 0, "1", "1 goals"},
    {"OneGoalScoredSpanish", "##IDS_COND_SCORE##", 1, "1", "1 goles"},
    {"OneGoalScoredGerman", "##IDS_COND_SCORE##", 3, "1", "1 Tore"},
    {"OneGoalConceded", "##IDS_COND_NEG_SCORE##", 0, "1", "1 goals"},
    {"OneGoalConcededSpanish", "##IDS_COND_NEG_SCORE##", 1, "1", "1 goles"},
    {"OneGoalConcededGerman", "##IDS_COND_NEG_SCORE##", 3, "1", "1 Tore"},
    {"StreakOfOne", "##IDS_COND_STREAK##", 0, "1", "1 matches"},
    {"StreakOfOneSpanish", "##IDS_COND_STREAK##", 1, "1", "1 partidos"},
    {"StreakOfOneGerman", "##IDS_COND_STREAK##", 3, "1", "1 Spiele"},
    {"LastPlaceIsNoMidTable", "##IDS_LIG_MID_LABEL##", 0, "", "mid-table"},
    {"LastPlaceIsNoMidTableSpanish", "##IDS_LIG_MID_LABEL##", 1, "", "mitad de la tabla"},
    {"LastPlaceIsNoMidTableGerman", "##IDS_LIG_MID_LABEL##", 3, "", "Mittelfeld"},
    {"LastPlaceIsNoMidTableChinese", "##IDS_LIG_MID_LABEL##", 2, "", "\xE4\xB8\xAD\xE6\xB8\xB8"},
    {"NarrowClashLossIsNoCrushing", "##IDS_CARD_BATTLE_LOSE2##", 0, "", "CRUSHING"},
    {"NarrowClashLossIsNoClearDefeatGerman", "##IDS_CARD_BATTLE_LOSE2##", 3, "", "KLARE"},
    {"EmptyPickerNamesNoPosition", "##IDS_NO_PLAYER_POSITION##", 0, "", "position"},
    {"EmptyPickerNamesNoPositionSpanish", "##IDS_NO_PLAYER_POSITION##", 1, "", "posici"},
    {"EmptyPickerNamesNoPositionGerman", "##IDS_NO_PLAYER_POSITION##", 3, "", "Position"},
    {"EmptyPickerNamesNoPositionChinese", "##IDS_NO_PLAYER_POSITION##", 2, "", "\xE4\xBD\x8D\xE7\xBD\xAE"},
};

class CLocalizationClaimTest : public testing::TestWithParam<SClaimCase>
{
};

TEST_P(CLocalizationClaimTest, TheShippedTextSaysNoMoreThanItsRuleKnows)
{
    const SClaimCase& c = GetParam();
    CKeloPlatformPaths::SetBundleDir(TestSupport::BundleDir());
    TextTable texts;
    ASSERT_TRUE(CLocalizationMgr::LoadTextFile(CLocalizationMgr::GetLanguageFile(c.nLanguage), texts));
    CKeloPlatformPaths::SetBundleDir({});
    // Without this a missing id would pass, since its bracketed form contains none of the unwanted
    // wordings.
    ASSERT_EQ(texts.count(c.szId), 1u);
    const std::string strText = CLocalizationMgr::LocalizeFormat(c.szId, {c.szValue}, texts);
    EXPECT_EQ(strText.find(c.szWrong), std::string::npos) << strText;
}

INSTANTIATE_TEST_SUITE_P(Cases, CLocalizationClaimTest, testing::ValuesIn(kClaimCases),
                         [](const auto& info) { return std::string(info.param.szName); });
} // namespace

namespace
{
// The game library reaches the manager through IGameLocalization::Get(). The inner scope destroys
// the manager, which must withdraw its own registration. After that Get() still returns a usable
// object that hands the id back unchanged; the missing brackets show that it is no longer the
// manager answering.
TEST(CLocalizationRegistrationTest, TheInstanceAnswersTheGameLibrary)
{
    {
        CLocalizationMgr localization;
        CLocalizationMgr::SetInstance(&localization);
        EXPECT_EQ(&IGameLocalization::Get(), &localization);
        EXPECT_EQ(IGameLocalization::Get().Localize("##IDS_NONE##"), "(##IDS_NONE##)");
    }
    EXPECT_EQ(CLocalizationMgr::GetInstance(), nullptr);
    EXPECT_EQ(IGameLocalization::Get().Localize("##IDS_NONE##"), "##IDS_NONE##");
}
} // namespace
