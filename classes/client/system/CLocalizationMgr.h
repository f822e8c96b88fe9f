#pragma once

#include "classes/client/system/CKeloLocalization.h"
#include "classes/common/IGameLocalization.h"

#include <string>
#include <vector>

// The texts the player sees, by text id ("##IDS_...##"), from the language file of the player's language, and the
// English texts for the metrics. It chooses the language from the device settings or the system's language,
// substitutes arguments and checks typed names and messages against the forbidden words.
class CLocalizationMgr : public IGameLocalization
{
public:
    using TextTable = CKeloLocalization::TextTable;

    static constexpr int kLanguageCount = 4;
    // The game's languages by their index, as the device settings store them.
    enum ELanguage
    {
        kEnglish = 0,
        kSpanish = 1,
        kChinese = 2,
        kGerman = 3
    };

    CLocalizationMgr() = default;
    ~CLocalizationMgr() override;
    CLocalizationMgr(const CLocalizationMgr&) = delete;
    CLocalizationMgr& operator=(const CLocalizationMgr&) = delete;

    static CLocalizationMgr* GetInstance() { return ms_pInstance; }
    // Also answers the game library's text lookups (null: neither).
    static void SetInstance(CLocalizationMgr* pInstance);

    // Chooses the language and loads both tables; a file that cannot be read is logged and English stands in.
    virtual bool Init();
    virtual bool Release();
    bool IsOk() const { return m_bOk; }

    // The device settings' language, or the system language's index (-1 when the game has no such language).
    int GetLanguage();
    int GetLanguageIndex() const { return m_nLanguage; }
    static std::string GetLanguageCode(int nLanguage);
    // The bundle file of a language (the English one for languages without their own).
    static std::string GetLanguageFile(int nLanguage);
    // The game's language index of an engine language code.
    static int LanguageOfSystemCode(int nCode);

    // Adds the file's entries to the table; false (logged) when the file cannot be read or is not a language file.
    static bool LoadTextFile(const std::string& strRelativePath, TextTable& table);
    // Adds the entries of a language file's text; false (logged, nothing added) when it is not one.
    static bool ParseTextFile(std::string strText, const std::string& strWhere, TextTable& table);

    // The text of the id with its arguments in place of "%s1", "%s2"... and a line break for each backslash-n. A
    // text that is no text id (no leading "##", such as a card's own name in the design files) stays as it is.
    static std::string LocalizeFormat(const char* szId, const std::vector<std::string>& arguments,
                                      const TextTable& table);

    std::string Localize(const std::string& strTextId) override;
    std::string LocalizeParam(const std::string& strTextId, const std::string& strArgument) override;
    std::string LocalizeTwoParams(const std::string& strTextId, const std::string& strFirst,
                                  const std::string& strSecond);
    std::string LocalizeEnglish(const std::string& strTextId) override;
    std::string LocalizeEnglishParam(const std::string& strTextId, const std::string& strArgument) override;
    int GetLanguageType() override { return m_nLanguage; }

    // Replaces every forbidden word of the text by "-"; true when there was one.
    static bool HasForbiddenWords(std::string& strText);

    const TextTable& GetTexts() const { return m_texts; }
    const TextTable& GetEnglishTexts() const { return m_englishTexts; }

protected:
    // The engine's code of the system's language (English without an application object).
    virtual int GetSystemLanguageCode();

private:
    bool m_bOk = false;
    int m_nLanguage = -1;
    TextTable m_texts;
    TextTable m_englishTexts;
    static CLocalizationMgr* ms_pInstance;
};
