#pragma once

#include "classes/common/IGameLocalization.h"

#include <string>

namespace gui_test
{
// Sets the language the labels see while it lives; texts come back as their ids.
class CLanguage : public IGameLocalization
{
public:
    static constexpr int kEnglish = 0;
    static constexpr int kSpanish = 1;
    static constexpr int kChinese = 2;
    static constexpr int kGerman = 3;

    explicit CLanguage(int nLanguage) : m_nLanguage(nLanguage) { Register(this); }
    ~CLanguage() override { Register(nullptr); }

    std::string Localize(const std::string& strTextId) override { return "[" + strTextId + "]"; }
    std::string LocalizeParam(const std::string& strTextId, const std::string&) override { return strTextId; }
    int GetLanguageType() override { return m_nLanguage; }

private:
    int m_nLanguage;
};
} // namespace gui_test
