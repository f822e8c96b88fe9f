/*
 * Replaces the global localization instance with one that reports a fixed system language, and
 * puts the former one back when it is destroyed.
 */
#pragma once

#include "classes/client/system/CLocalizationMgr.h"
#include "sg2d/platform/SGApplicationProtocol.h"

// The game's four languages, and their texts answering the game's lookups while a CTextsIn lives.
namespace texts_test
{
struct SLanguage
{
    const char* szName;
    int nSystemCode;
};
constexpr SLanguage kLanguages[] = {{"English", sg2d::kLanguageEnglish},
                                    {"Spanish", sg2d::kLanguageSpanish},
                                    {"Chinese", sg2d::kLanguageChinese},
                                    {"German", sg2d::kLanguageGerman}};

class CTextsIn : public CLocalizationMgr
{
public:
    explicit CTextsIn(int nSystemCode) : m_nSystemCode(nSystemCode) {}
    // Relies on Show() having run: before that m_pBefore is null, and null would become the
    // instance.
    ~CTextsIn() override { CLocalizationMgr::SetInstance(m_pBefore); }
    [[nodiscard]] bool Show()
    {
        // Show() is for one call per object, as a second would remember this object itself as the
        // one to put back.
        m_pBefore = CLocalizationMgr::GetInstance();
        CLocalizationMgr::SetInstance(this);
        return Init();
    }

protected:
    int GetSystemLanguageCode() override { return m_nSystemCode; }

private:
    int m_nSystemCode;
    CLocalizationMgr* m_pBefore = nullptr;
};
} // namespace texts_test
