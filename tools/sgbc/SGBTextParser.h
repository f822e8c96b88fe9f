/*
 * Holds the state of one parse: the token list, an index to the next token, a line number and the
 * error text. The constructor is private, so outside code enters through the static parse. The
 * parsing methods hand their results back through reference parameters and report success as a
 * bool. They share one token index, so the order in which they run matters.
 */
#pragma once

#include "extensions/SGBReader/SGBDocument.h"

#include <string>
#include <vector>

namespace sgbc
{
// Reads layout text into a layout document (the grammar is in tools/sgbc/README.md). Stops at the first
// mistake with a message naming the file and the line.
class SGBTextParser
{
public:
    [[nodiscard]] static bool parse(const std::string& strText, const std::string& strFile,
                                    sg2d::extension::SGBDocument& document, std::string& strError);

private:
    struct Token
    {
        std::string strText;
        // Keeps a quoted "true" distinct from the bare word true once both are stored as plain
        // text.
        bool bQuoted = false;
        int nLine = 0;
    };

    SGBTextParser(const std::string& strFile) : m_strFile(strFile) {}
    bool tokenize(const std::string& strText);
    bool parseDocument(sg2d::extension::SGBDocument& document);
    bool parseNode(sg2d::extension::SGBDocNode& node, int nDepth);
    bool parseTimeline(sg2d::extension::SGBDocNode& node);
    bool parseTrack(sg2d::extension::SGBDocTimeline& timeline);
    bool parseProperty(sg2d::extension::SGBDocNode& node);
    bool parseFields(const std::vector<sg2d::extension::SGBFieldSpec>& fields,
                     std::vector<sg2d::extension::SGBField>& value);

    // With an empty token list this is true from the start, since m_uNext begins at 0.
    bool atEnd() const { return m_uNext >= m_tokens.size(); }
    const Token& peek() const;
    bool next(Token& token, const char* szWhat);
    bool expect(const char* szText);
    bool word(std::string& strWord, const char* szWhat);
    bool quoted(std::string& str, const char* szWhat);
    bool floatValue(float& f, const char* szWhat);
    bool intValue(int32_t& n, const char* szWhat);
    bool unsignedValue(uint32_t& u, const char* szWhat);
    bool fail(const std::string& strMessage);
    bool failAt(int nLine, const std::string& strMessage);

    std::string m_strFile;
    std::vector<Token> m_tokens;
    size_t m_uNext = 0;
    int m_nLastLine = 1;
    std::string m_strError;
};
} // namespace sgbc
