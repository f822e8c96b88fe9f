/*
 * Loads XML language files into tables from text id to text and answers lookups from them. Init
 * picks the language, then fills one table for the player and a second one in English.
 * LoadTextFile reads a file from the bundle and hands its text to ParseTextFile, which adds
 * entries after the whole text has parsed. The Localize methods differ just in table and arguments
 * and share LocalizeFormat. Before Init both tables are empty, so an id with a leading "##" comes
 * back in parentheses.
 */
#include "classes/client/system/CLocalizationMgr.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "KeloFramework/platform/linux/CKeloPlatformPaths.h"
#include "classes/client/system/CGlobalConfig.h"
#include "classes/common/data/GameUtils.h"
#include "classes/common/game/CWordFilter.h"
#include "sg2d/platform/SGApplication.h"
#include "sg2d/platform/SGPropertyListReader.h"

#include <rapidxml/rapidxml.hpp>

#include <cstring>

CLocalizationMgr* CLocalizationMgr::ms_pInstance = nullptr;

namespace
{
// Positions are the game's language indices, so the order must stay: 0 to 3 match ELanguage and
// kFiles, while 4 to 10 have a code but no file of their own.
const char* const kCodes[] = {"en", "es", "ch", "de", "fr", "it", "pt", "jp", "ko", "du", "ru"};
const char* const kFiles[] = {"common/resources/texts/en_EN/en_EN.xml", "common/resources/texts/es_ES/es_ES.xml",
                              "common/resources/texts/zh_CN/zh_CN.xml", "common/resources/texts/de_DE/de_DE.xml"};
// Engine language codes 0..7 -> the game's index.
const int kSystemLanguages[] = {0, 2, 4, 5, 3, 1, 10, 8};

} // namespace

CLocalizationMgr::~CLocalizationMgr()
{
    // An instance that is not the registered one leaves the registration alone when it dies.
    if (ms_pInstance == this)
        SetInstance(nullptr);
}

void CLocalizationMgr::SetInstance(CLocalizationMgr* pInstance)
{
    ms_pInstance = pInstance;
    IGameLocalization::Register(pInstance);
}

bool CLocalizationMgr::Init()
{
    // A repeated Init starts from empty tables, so texts of the previous language cannot linger
    // under ids the new file lacks.
    Release();
    m_bOk = true;
    // This may be an index without a file, such as 4, or -1; the index is kept as chosen while
    // GetLanguageFile turns to English.
    m_nLanguage = GetLanguage();
    // When the failed file was already the English one, a second attempt is skipped.
    if (!LoadTextFile(GetLanguageFile(m_nLanguage), m_texts) && GetLanguageFile(m_nLanguage) != kFiles[0])
    {
        m_texts.clear();
        (void)LoadTextFile(kFiles[0], m_texts);
    }
    (void)LoadTextFile(kFiles[0], m_englishTexts);
    // Tells that the manager is set up, not that a file was read.
    return m_bOk;
}

bool CLocalizationMgr::Release()
{
    if (!m_bOk)
        return false;
    m_bOk = false;
    m_texts.clear();
    m_englishTexts.clear();
    return true;
}

int CLocalizationMgr::GetLanguage()
{
    const CGlobalConfig* pConfig = CGlobalConfig::GetInstance();
    // In the settings -1 stands for no choice. Another value is returned unchecked, so users of
    // the index must do their own range check, as GetLanguageCode and GetLanguageFile do.
    const int nChosen = pConfig ? pConfig->m_localConfig.device_settings.language : -1;
    return nChosen != -1 ? nChosen : LanguageOfSystemCode(GetSystemLanguageCode());
}

int CLocalizationMgr::GetSystemLanguageCode()
{
    if (!sg2d::SGApplication::hasSharedApplication())
        return sg2d::kLanguageEnglish;
    return sg2d::SGApplication::sharedApplication()->getCurrentLanguage();
}

int CLocalizationMgr::LanguageOfSystemCode(int nCode)
{
    const int nCount = static_cast<int>(sizeof(kSystemLanguages) / sizeof(kSystemLanguages[0]));
    // Engine code 2 gives index 4, "fr" in kCodes; code 8 is past the table and gives -1.
    return nCode >= 0 && nCode < nCount ? kSystemLanguages[nCode] : -1;
}

std::string CLocalizationMgr::GetLanguageCode(int nLanguage)
{
    const int nCount = static_cast<int>(sizeof(kCodes) / sizeof(kCodes[0]));
    return nLanguage >= 0 && nLanguage < nCount ? kCodes[nLanguage] : "";
}

std::string CLocalizationMgr::GetLanguageFile(int nLanguage)
{
    // kLanguageCount must equal the number of entries in kFiles, since it alone guards this
    // access.
    return nLanguage >= 0 && nLanguage < kLanguageCount ? kFiles[nLanguage] : kFiles[0];
}

bool CLocalizationMgr::LoadTextFile(const std::string& strRelativePath, TextTable& table)
{
    std::string strText;
    if (!GameUtils::ReadFile((CKeloPlatformPaths::GetBundleDir() / strRelativePath).string(), strText))
        return false;
    return ParseTextFile(std::move(strText), strRelativePath, table);
}

bool CLocalizationMgr::ParseTextFile(std::string strText, const std::string& strWhere, TextTable& table)
{
    // XML must not start with the UTF-8 byte order mark, so it is cut off. A text shorter than
    // three bytes simply compares unequal.
    if (strText.compare(0, 3, "\xEF\xBB\xBF") == 0)
        strText.erase(0, 3);
    // The XML parser recurses once per level: a file nested deeper than any property list is refused first.
    const int nMaxDepth = sg2d::SGPropertyListReader::kMaxDepth;
    if (sg2d::SGPropertyListReader::elementDepth(strText.data(), strText.size(), nMaxDepth) > nMaxDepth)
    {
        g_pLogFunc("ERROR", "CLocalizationMgr::LoadTextFile(): nested deeper than %d levels: %s", nMaxDepth,
                   strWhere.c_str());
        return false;
    }
    strText.push_back('\0');
    // rapidxml parses the buffer in place and its nodes point into it, so strText must stay alive
    // and unchanged as long as the document is used.
    rapidxml::xml_document<> document;
    try
    {
        // Without this flag rapidxml drops the XML declaration, and the check below would refuse
        // the file.
        document.parse<rapidxml::parse_declaration_node>(strText.data());
    }
    catch (const rapidxml::parse_error& error)
    {
        g_pLogFunc("ERROR", "CLocalizationMgr::LoadTextFile(): not XML: %s: %s", strWhere.c_str(), error.what());
        return false;
    }
    const rapidxml::xml_node<>* pDeclaration = document.first_node();
    const rapidxml::xml_node<>* pRoot = document.first_node("rootnode");
    if (pDeclaration == nullptr || pDeclaration->type() != rapidxml::node_declaration ||
        pDeclaration->first_attribute("encoding") == nullptr || pRoot == nullptr)
    {
        g_pLogFunc("ERROR", "CLocalizationMgr::LoadTextFile(): not a language file: %s", strWhere.c_str());
        return false;
    }
    // The first node must be a "tag", but next_sibling() has no name filter: later siblings of
    // another name are visited too and count as entries if they have an id and a label.
    for (const rapidxml::xml_node<>* pTag = pRoot->first_node("tag"); pTag; pTag = pTag->next_sibling())
    {
        const rapidxml::xml_attribute<>* pId = pTag->first_attribute("id");
        const rapidxml::xml_node<>* pLabel = pTag->first_node("label");
        if (pId == nullptr || pLabel == nullptr)
        {
            g_pLogFunc("WARN", "CLocalizationMgr::LoadTextFile(): an entry without id or label is skipped: %s",
                       strWhere.c_str());
            continue;
        }
        // An id that occurs twice, or is already in the table, ends up with the text read last.
        table[std::string(pId->value(), pId->value_size())] = std::string(pLabel->value(), pLabel->value_size());
    }
    return true;
}

std::string CLocalizationMgr::LocalizeFormat(const char* szId, const std::vector<std::string>& arguments,
                                             const TextTable& table)
{
    if (szId == nullptr || szId[0] == '\0')
        return "";
    std::string strText;
    if (table.count(szId) == 0 && std::strncmp(szId, "##", 2) != 0)
        strText = szId; // plain text, such as a card's own name in the design files, is no text id
    else
        CKeloLocalization::Localize(strText, szId, table);
    // Placeholders count from 1: {"5", "10"} turns "%s1 of %s2" into "5 of 10".
    for (size_t i = 0; i < arguments.size(); ++i)
        GameUtils::ReplaceAll(strText, "%s" + std::to_string(i + 1), arguments[i]);
    // Runs after the arguments are in, so a backslash-n inside an argument becomes a line break
    // too.
    GameUtils::ReplaceAll(strText, "\\n", "\n");
    return strText;
}

std::string CLocalizationMgr::Localize(const std::string& strTextId)
{
    return LocalizeFormat(strTextId.c_str(), {}, m_texts);
}

std::string CLocalizationMgr::LocalizeParam(const std::string& strTextId, const std::string& strArgument)
{
    return LocalizeFormat(strTextId.c_str(), {strArgument}, m_texts);
}

std::string CLocalizationMgr::LocalizeTwoParams(const std::string& strTextId, const std::string& strFirst,
                                                const std::string& strSecond)
{
    return LocalizeFormat(strTextId.c_str(), {strFirst, strSecond}, m_texts);
}

std::string CLocalizationMgr::LocalizeEnglish(const std::string& strTextId)
{
    return LocalizeFormat(strTextId.c_str(), {}, m_englishTexts);
}

std::string CLocalizationMgr::LocalizeEnglishParam(const std::string& strTextId, const std::string& strArgument)
{
    return LocalizeFormat(strTextId.c_str(), {strArgument}, m_englishTexts);
}

bool CLocalizationMgr::HasForbiddenWords(std::string& strText)
{
    return CWordFilter::FilterWithContent(strText);
}
