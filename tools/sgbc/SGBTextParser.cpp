/*
 * Turns layout text into an SGBDocument in two passes: the text is first cut into tokens that
 * carry their line and whether they were quoted, then a recursive descent reads them through one
 * shared cursor, m_uNext. The small readers (next, expect, word, quoted and the number readers)
 * consume one token each, and the parse methods build the sequences and the node tree from them. A
 * method that returns false has recorded a message, and its callers pass the false straight up, so
 * parsing stops at the first error.
 */
#include "tools/sgbc/SGBTextParser.h"

#include <charconv>
#include <cmath>

#include "tools/sgbc/SGBTextNames.h"

namespace sgbc
{
using namespace sg2d::extension;

// The document is filled in place: sequences are appended to those it already holds, and a failed
// parse leaves behind whatever was read before the error. Use the result only when this returns
// true. strError is overwritten either way and is empty on success.
bool SGBTextParser::parse(const std::string& strText, const std::string& strFile, SGBDocument& document,
                          std::string& strError)
{
    SGBTextParser parser(strFile);
    const bool bOk = parser.tokenize(strText) && parser.parseDocument(document);
    strError = parser.m_strError;
    return bOk;
}

// Keeps only the first message, so a later failure on the way out can't hide the cause. The
// constant false lets callers report and return in one statement.
bool SGBTextParser::failAt(int nLine, const std::string& strMessage)
{
    if (m_strError.empty())
        m_strError = m_strFile + ":" + std::to_string(nLine) + ": " + strMessage;
    return false;
}

// Blames the token that comes next, or the last line once the tokens are used up. Where the
// offending token has already been consumed, failAt with that token's own line is the accurate
// choice.
bool SGBTextParser::fail(const std::string& strMessage)
{
    return failAt(atEnd() ? m_nLastLine : peek().nLine, strMessage);
}

// Whitespace and comments from "#" to the end of the line separate tokens and are dropped. Line
// breaks have no meaning for the later pass beyond the line numbers kept for messages.
bool SGBTextParser::tokenize(const std::string& strText)
{
    int nLine = 1;
    size_t i = 0;
    while (i < strText.size())
    {
        const char c = strText[i];
        if (c == '\n')
        {
            ++nLine;
            ++i;
        }
        else if (c == ' ' || c == '\t' || c == '\r')
            ++i;
        else if (c == '#')
        {
            while (i < strText.size() && strText[i] != '\n')
                ++i;
        }
        else if (c == '{' || c == '}')
        {
            // A brace is a token by itself, so it needs no spaces around it: "Foo{" gives "Foo"
            // and "{".
            m_tokens.push_back({std::string(1, c), false, nLine});
            ++i;
        }
        else if (c == '"')
        {
            // The quoted flag keeps a string such as "node" or "}" from being taken for a keyword
            // or a brace later.
            Token token{"", true, nLine};
            ++i;
            while (true)
            {
                // A string can't span lines; a line break inside one has to be written as \n. A
                // missing closing quote is thus reported on the line where the string began.
                if (i >= strText.size() || strText[i] == '\n')
                    return failAt(nLine, "unterminated string");
                char d = strText[i++];
                if (d == '"')
                    break;
                // Escapes are decoded after the test for the closing quote, so \" and \x22 add a
                // quote character without ending the string.
                if (d == '\\')
                {
                    if (i >= strText.size())
                        return failAt(nLine, "unterminated string");
                    const char e = strText[i++];
                    if (e == 'n')
                        d = '\n';
                    else if (e == 't')
                        d = '\t';
                    else if (e == 'x')
                    {
                        unsigned int uByte = 0;
                        // The length is tested first so that from_chars never reads past the text.
                        // Exactly two digits are used: "\x414" is the byte 0x41 followed by the
                        // character 4.
                        if (i + 2 > strText.size() ||
                            std::from_chars(strText.data() + i, strText.data() + i + 2, uByte, 16).ptr !=
                                strText.data() + i + 2)
                            return failAt(nLine, "\\x needs two hex digits");
                        i += 2;
                        d = static_cast<char>(uByte);
                    }
                    else if (e == '"' || e == '\\')
                        d = e;
                    else
                        return failAt(nLine, std::string("unknown escape \\") + e);
                }
                token.strText += d;
            }
            m_tokens.push_back(token);
        }
        else
        {
            Token token{"", false, nLine};
            // A bare word runs to the next space, brace, quote or "#", so abc"d" is two tokens: a
            // word and then a string.
            while (i < strText.size() && std::string(" \t\r\n{}\"#").find(strText[i]) == std::string::npos)
                token.strText += strText[i++];
            m_tokens.push_back(token);
        }
    }
    m_nLastLine = nLine;
    return true;
}

// Does not check the range: callers must have ruled out atEnd() first.
const SGBTextParser::Token& SGBTextParser::peek() const
{
    return m_tokens[m_uNext];
}

bool SGBTextParser::next(Token& token, const char* szWhat)
{
    if (atEnd())
        return fail(std::string("the text ends where ") + szWhat + " was expected");
    token = m_tokens[m_uNext++];
    return true;
}

bool SGBTextParser::expect(const char* szText)
{
    Token token;
    if (!next(token, szText))
        return false;
    // The token is already consumed here, so its own line is passed on; fail would name the line
    // of the token after it.
    if (token.bQuoted || token.strText != szText)
        return failAt(token.nLine, "expected " + std::string(szText) + ", found " + token.strText);
    return true;
}

// Accepts bare and quoted tokens alike, which lets names with spaces be quoted. Only bare braces
// are refused, so that a missing word is reported here and does not swallow the block structure.
// Keywords aren't reserved: a bare "node" is a valid word.
bool SGBTextParser::word(std::string& strWord, const char* szWhat)
{
    Token token;
    if (!next(token, szWhat))
        return false;
    if (!token.bQuoted && (token.strText == "{" || token.strText == "}"))
        return failAt(token.nLine, std::string("expected ") + szWhat + ", found " + token.strText);
    strWord = token.strText;
    return true;
}

// Insists on quotes, so an empty string can be given as "" and a forgotten one is noticed.
bool SGBTextParser::quoted(std::string& str, const char* szWhat)
{
    Token token;
    if (!next(token, szWhat))
        return false;
    if (!token.bQuoted)
        return failAt(token.nLine, std::string("expected ") + szWhat + " in quotes, found " + token.strText);
    str = token.strText;
    return true;
}

bool SGBTextParser::floatValue(float& f, const char* szWhat)
{
    std::string strWord;
    if (!word(strWord, szWhat))
        return false;
    const char* pEnd = strWord.data() + strWord.size();
    auto result = std::from_chars(strWord.data(), pEnd, f);
    // from_chars also reads "inf" and "nan", hence the isfinite test. word has moved the cursor
    // on, so the token being blamed is the one at m_uNext - 1.
    if (result.ec != std::errc() || result.ptr != pEnd || !std::isfinite(f))
        return failAt(m_tokens[m_uNext - 1].nLine, std::string(szWhat) + " is not a finite number: " + strWord);
    return true;
}

// Negative numbers are allowed. A value beyond 32 bits or with trailing characters, such as "1.5",
// is an error.
bool SGBTextParser::intValue(int32_t& n, const char* szWhat)
{
    std::string strWord;
    if (!word(strWord, szWhat))
        return false;
    const char* pEnd = strWord.data() + strWord.size();
    auto result = std::from_chars(strWord.data(), pEnd, n);
    if (result.ec != std::errc() || result.ptr != pEnd)
        return failAt(m_tokens[m_uNext - 1].nLine, std::string(szWhat) + " is not a 32-bit integer: " + strWord);
    return true;
}

bool SGBTextParser::unsignedValue(uint32_t& u, const char* szWhat)
{
    std::string strWord;
    if (!word(strWord, szWhat))
        return false;
    std::optional<uint32_t> value = ParseUnsigned(strWord);
    if (!value)
        return failAt(m_tokens[m_uNext - 1].nLine, std::string(szWhat) + " is not a whole number: " + strWord);
    u = *value;
    return true;
}

bool SGBTextParser::parseDocument(SGBDocument& document)
{
    // Sequences and autoplay lines may come in any order but have to precede the root node. A
    // quoted token or the end of the text also leaves the loop, and expect then reports the
    // missing "node".
    while (!atEnd() && !peek().bQuoted && peek().strText != "node")
    {
        Token token = peek();
        if (token.strText == "sequence")
        {
            ++m_uNext;
            SGBDocSequence sequence;
            sequence.nLine = token.nLine;
            if (!unsignedValue(sequence.uId, "a sequence id") || !quoted(sequence.strName, "a sequence name") ||
                !floatValue(sequence.fDuration, "a duration"))
                return false;
            // The chain part is optional; without it nChainedId keeps the default of
            // SGBDocSequence.
            if (!atEnd() && !peek().bQuoted && peek().strText == "chain")
            {
                ++m_uNext;
                if (!intValue(sequence.nChainedId, "a chained sequence id"))
                    return false;
            }
            document.sequences.push_back(sequence);
        }
        else if (token.strText == "autoplay")
        {
            ++m_uNext;
            // A repeated autoplay replaces the earlier id.
            if (!intValue(document.nAutoPlayId, "an auto-play sequence id"))
                return false;
        }
        else
            return fail("expected sequence, autoplay or node, found " + token.strText);
    }
    // The root counts as depth 1, and exactly one root is allowed: leftover tokens are an error.
    if (!expect("node") || !parseNode(document.root, 1))
        return false;
    if (!atEnd())
        return fail("text after the root node: " + peek().strText);
    return true;
}

// Expects the "node" keyword to be consumed already, which is why the node's line comes from the
// token before the cursor. The depth test precedes any recursion, so nested text can't drive the
// call stack deeper than kSGBMaxNodeDepth levels.
bool SGBTextParser::parseNode(SGBDocNode& node, int nDepth)
{
    if (nDepth > kSGBMaxNodeDepth)
        return fail("nodes nested deeper than " + std::to_string(kSGBMaxNodeDepth));
    node.nLine = m_tokens[m_uNext - 1].nLine;
    if (!word(node.strClass, "a class name"))
        return false;
    if (!atEnd() && !peek().bQuoted && peek().strText == "member")
    {
        ++m_uNext;
        std::string strTarget;
        if (!word(strTarget, "a member target"))
            return false;
        // The target may be a name or a plain number: "owner" and "2" give the same result. The
        // parser doesn't test whether a number is a known target.
        std::optional<uint32_t> target = ValueOfName(SGBFieldDomain::TargetType, strTarget);
        if (!target)
            return fail("unknown member target " + strTarget);
        node.uTarget = *target;
        if (!quoted(node.strMember, "a member name"))
            return false;
    }
    if (!expect("{"))
        return false;
    while (true)
    {
        if (atEnd())
            return fail("the text ends inside node " + node.strClass);
        const Token token = peek();
        if (!token.bQuoted && token.strText == "}")
        {
            ++m_uNext;
            return true;
        }
        // Children, timelines and properties may be mixed freely in the body. Each kind goes to
        // its own list in text order, so their order relative to one another isn't kept.
        if (!token.bQuoted && token.strText == "node")
        {
            ++m_uNext;
            // The reference to the new child stays valid during the recursion, because the call
            // adds to the child's own lists and not to node.children.
            if (!parseNode(node.children.emplace_back(), nDepth + 1))
                return false;
        }
        else if (!token.bQuoted && token.strText == "timeline")
        {
            ++m_uNext;
            if (!parseTimeline(node))
                return false;
        }
        else if (!parseProperty(node))
            return false;
    }
}

bool SGBTextParser::parseTimeline(SGBDocNode& node)
{
    SGBDocTimeline& timeline = node.timelines.emplace_back();
    if (!unsignedValue(timeline.uSequenceId, "a sequence id") || !expect("{"))
        return false;
    while (true)
    {
        if (atEnd())
            return fail("the text ends inside a timeline");
        if (!peek().bQuoted && peek().strText == "}")
        {
            ++m_uNext;
            return true;
        }
        if (!parseTrack(timeline))
            return false;
    }
}

// A track is a property type, a name and a braced list of keyframes. An empty list is accepted,
// and keyframe times are stored as written, without a check of their order.
bool SGBTextParser::parseTrack(SGBDocTimeline& timeline)
{
    SGBDocTrack& track = timeline.tracks.emplace_back();
    std::string strType;
    track.nLine = atEnd() ? m_nLastLine : peek().nLine;
    if (!word(strType, "a property type"))
        return false;
    const int nType = SGBPropTypeFromName(strType);
    if (nType < 0)
        return failAt(track.nLine, "unknown property type " + strType);
    track.uType = static_cast<uint32_t>(nType);
    if (!word(track.strName, "a property name") || !expect("{"))
        return false;
    while (true)
    {
        if (atEnd())
            return fail("the text ends inside the track of " + track.strName);
        if (!peek().bQuoted && peek().strText == "}")
        {
            ++m_uNext;
            return true;
        }
        SGBDocKeyframe& keyframe = track.keyframes.emplace_back();
        std::string strEasing;
        if (!floatValue(keyframe.fTime, "a keyframe time") || !word(strEasing, "an easing"))
            return false;
        std::optional<uint32_t> easing = EasingOfName(strEasing);
        if (!easing)
            return failAt(m_tokens[m_uNext - 1].nLine, "unknown easing " + strEasing);
        keyframe.uEasing = *easing;
        // Keyframes have no separator, so the reader must know how many tokens each one takes. The
        // option is read only for easings that have one; reading it for others would consume the
        // first value field and shift all that follow.
        if (SGBEasingHasOption(keyframe.uEasing) && !floatValue(keyframe.fEasingOption, "an easing option"))
            return false;
        // Keyframe values use a field list of their own, separate from the one parseProperty uses
        // for the same type.
        if (!parseFields(SGBKeyframeFields(track.uType), keyframe.value))
            return false;
    }
}

bool SGBTextParser::parseProperty(SGBDocNode& node)
{
    SGBDocProperty property;
    property.nLine = peek().nLine;
    std::string strType;
    if (!word(strType, "a property"))
        return false;
    if (strType == "extra")
    {
        property.bExtra = true;
        if (!word(strType, "a property type"))
            return false;
    }
    else if (!node.properties.empty() && node.properties.back().bExtra)
        return failAt(property.nLine, "regular property after an extra one");
    const int nType = SGBPropTypeFromName(strType);
    if (nType < 0)
        return failAt(property.nLine, "unknown property type " + strType);
    property.uType = static_cast<uint32_t>(nType);
    // The type decides how many value tokens follow and of what kind, so it has to be resolved
    // before the fields are read.
    if (!word(property.strName, "a property name") || !parseFields(SGBPropertyFields(property.uType), property.value))
        return false;
    if (!atEnd() && !peek().bQuoted && peek().strText == "platform")
    {
        ++m_uNext;
        uint32_t uPlatform = 0;
        if (!unsignedValue(uPlatform, "a platform byte"))
            return false;
        // Tested before the cast, which would otherwise turn 256 into 0.
        if (uPlatform > 255)
            return failAt(property.nLine, "platform byte above 255");
        property.uPlatform = static_cast<uint8_t>(uPlatform);
    }
    // Stored only once it is complete, unlike nodes, timelines and tracks, which are added to
    // their parent before they are parsed.
    node.properties.push_back(property);
    return true;
}

// Reads one token per field spec, so value[i] always belongs to fields[i]. An empty list consumes
// nothing.
bool SGBTextParser::parseFields(const std::vector<SGBFieldSpec>& fields, std::vector<SGBField>& value)
{
    value.resize(fields.size());
    for (size_t i = 0; i < fields.size(); ++i)
    {
        SGBField& field = value[i];
        switch (fields[i].kind)
        {
        case SGBFieldKind::Float:
            if (!floatValue(field.f, "a number"))
                return false;
            break;
        case SGBFieldKind::SInt:
            if (!intValue(field.i, "an integer"))
                return false;
            break;
        case SGBFieldKind::UInt:
        {
            std::string strWord;
            if (!word(strWord, "a value"))
                return false;
            // The field's domain decides what a name means, and numbers are accepted too: a
            // position type may be "scaled", "5" or even "9", since known values aren't enforced
            // here.
            std::optional<uint32_t> u = ValueOfName(fields[i].domain, strWord);
            if (!u)
                return failAt(m_tokens[m_uNext - 1].nLine, "unknown value " + strWord);
            field.u = *u;
            break;
        }
        case SGBFieldKind::Bool:
        case SGBFieldKind::Byte:
        {
            std::string strWord;
            if (!word(strWord, "a value"))
                return false;
            // The words true and false are for Bool only; a Byte has to be a number. A Bool may
            // also be numeric and keeps its value, so "2" is stored as 2.
            std::optional<uint32_t> u = fields[i].kind == SGBFieldKind::Bool && strWord == "true" ? 1u
                                        : fields[i].kind == SGBFieldKind::Bool && strWord == "false"
                                            ? 0u
                                            : ParseUnsigned(strWord);
            if (!u || *u > 255)
                return failAt(m_tokens[m_uNext - 1].nLine, "not a byte value: " + strWord);
            field.u = *u;
            break;
        }
        case SGBFieldKind::String:
            if (!quoted(field.s, "a string"))
                return false;
            break;
        }
    }
    return true;
}
} // namespace sgbc
