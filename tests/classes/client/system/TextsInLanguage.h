#pragma once

#include "classes/client/system/CLocalizationMgr.h"
#include "sg2d/platform/SGApplicationProtocol.h"

// The game's texts in each shipped language, for checks that a screen reads right in all of them.
namespace TextsInLanguage
{
struct SLanguage
{
    const char* szName;
    int nSystemCode;
};
inline constexpr SLanguage kLanguages[] = {{"English", sg2d::kLanguageEnglish},
                                           {"Spanish", sg2d::kLanguageSpanish},
                                           {"Chinese", sg2d::kLanguageChinese},
                                           {"German", sg2d::kLanguageGerman}};

// The texts of a system language, answering the game's lookups while it lives.
class CTextsIn : public CLocalizationMgr
{
public:
    explicit CTextsIn(int nSystemCode) : m_nSystemCode(nSystemCode) {}
    ~CTextsIn() override
    {
        if (m_bShown)
            CLocalizationMgr::SetInstance(m_pBefore);
    }
    [[nodiscard]] bool Show()
    {
        m_pBefore = CLocalizationMgr::GetInstance();
        CLocalizationMgr::SetInstance(this);
        m_bShown = true;
        return Init();
    }

protected:
    int GetSystemLanguageCode() override { return m_nSystemCode; }

private:
    int m_nSystemCode;
    CLocalizationMgr* m_pBefore = nullptr;
    bool m_bShown = false;
};
} // namespace TextsInLanguage
