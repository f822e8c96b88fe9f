#pragma once

#include <cjson/cJSON.h>

#include <cstdint>
#include <string>

// Base of every design definition: an ID in the one number space of all definitions and a designer's label.
// The content manager creates definitions, loads them from one design JSON object each and owns them; the
// rest of the game holds plain pointers to them. Checks append one Spanish line per broken rule to a text;
// callers judge a definition by that text, not by the result of Check.
class CGameObjectDef
{
public:
    CGameObjectDef() = default;
    virtual ~CGameObjectDef() = default;
    CGameObjectDef(const CGameObjectDef&) = delete;
    CGameObjectDef& operator=(const CGameObjectDef&) = delete;

    // Reads "ID" (-1 when absent) and "label" (empty when absent). False only for something that is no
    // JSON object; every subclass calls it first and stops when it fails.
    virtual bool Load(const cJSON* pJson);
    // A new JSON object (the caller frees it) from which Load rebuilds the same definition.
    virtual cJSON* Save() const;
    virtual bool IsValid() const { return true; }
    virtual bool Check(std::string& /*strErrors*/) const { return IsValid(); }

    int32_t GetID() const { return m_nID; }
    const std::string& GetLabel() const { return m_strLabel; }
    void SetID(int32_t nID) { m_nID = nID; }
    void SetLabel(const std::string& strLabel) { m_strLabel = strLabel; }

protected:
    // Appends the kind word, the ID in decimal and the message (which starts with ": " and ends in "\n").
    void AppendCheckLine(std::string& strErrors, const char* szKind, const std::string& strMessage) const;

private:
    int32_t m_nID = -1;
    std::string m_strLabel;
};
