#pragma once

#include "classes/common/TGameServiceSlot.h"

#include <string>

// The texts of the current language, by text id ("##IDS_...##"), and the kind of that language. The client's
// localization manager registers itself; the default answers with the text id itself and language type 0.
class IGameLocalization
{
public:
    virtual ~IGameLocalization() = default;

    // An empty id gives an empty text.
    virtual std::string Localize(const std::string& strTextId) = 0;
    // The same text written into strText, whose storage is reused where the language allows it.
    virtual void LocalizeInto(const std::string& strTextId, std::string& strText) { strText = Localize(strTextId); }
    // The text with its first placeholder ("%s1") replaced by the argument.
    virtual std::string LocalizeParam(const std::string& strTextId, const std::string& strArgument) = 0;
    // Decides how short names are written (type 2: surname only).
    virtual int GetLanguageType() = 0;
    // The English text of a text id whatever the player's language (the metrics report in English).
    virtual std::string LocalizeEnglish(const std::string& strTextId) { return strTextId; }
    // The English text with its first placeholder replaced by the argument.
    virtual std::string LocalizeEnglishParam(const std::string& strTextId, const std::string&) { return strTextId; }
    // Replaces each forbidden word of the text that players typed by "-"; true when there was one. The default
    // checks the content manager's forbidden words.
    virtual bool ReplaceForbiddenWords(std::string& strText);

    class CDefault;
    static IGameLocalization& Get();
    static void Register(IGameLocalization* pLocalization);
};

class IGameLocalization::CDefault final : public IGameLocalization
{
public:
    std::string Localize(const std::string& strTextId) override { return strTextId; }
    void LocalizeInto(const std::string& strTextId, std::string& strText) override { strText = strTextId; }
    std::string LocalizeParam(const std::string& strTextId, const std::string&) override { return strTextId; }
    int GetLanguageType() override { return 0; }
};

inline IGameLocalization& IGameLocalization::Get()
{
    return TGameServiceSlot<IGameLocalization, CDefault>::Get();
}

inline void IGameLocalization::Register(IGameLocalization* pLocalization)
{
    TGameServiceSlot<IGameLocalization, CDefault>::Register(pLocalization);
}
