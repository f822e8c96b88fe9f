#pragma once

#include "classes/common/IGameLocalization.h"

#include <string>

// A language that gives every text in brackets ("[" + id + "]"), registered while it lives, so that a test sees
// which texts went through the language.
class CBracketedTexts final : public IGameLocalization
{
public:
    CBracketedTexts() { Register(this); }
    ~CBracketedTexts() override { Register(nullptr); }
    CBracketedTexts(const CBracketedTexts&) = delete;
    CBracketedTexts& operator=(const CBracketedTexts&) = delete;

    std::string Localize(const std::string& strId) override { return "[" + strId + "]"; }
    std::string LocalizeParam(const std::string& strId, const std::string&) override { return Localize(strId); }
    int GetLanguageType() override { return 0; }
};
