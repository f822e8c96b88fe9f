#pragma once

#include "classes/client/system/CLocalizationMgr.h"

#include "sg2d/platform/SGApplicationProtocol.h"

// The four languages the game ships, and their texts put in place of the test's lookups for a while: a layout is
// checked against the longest of them.
namespace layout_test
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

// The texts of a system language, answering the game's lookups while it lives.
class CTextsIn : public CLocalizationMgr
{
public:
    explicit CTextsIn(int nSystemCode) : m_nSystemCode(nSystemCode) {}
    ~CTextsIn() override { CLocalizationMgr::SetInstance(m_pBefore); }
    [[nodiscard]] bool Show()
    {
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
} // namespace layout_test
