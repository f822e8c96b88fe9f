#pragma once

#include <map>
#include <string>
#include <vector>

// The check of names and messages that players type against the game's forbidden words: the text is cut into
// tokens at the separator bytes (each separator a token of its own), every token of 3 bytes or more that equals a
// forbidden word after ASCII lower-casing becomes "-", and the tokens are joined back.
class CWordFilter
{
public:
    // Two-byte beginning -> the forbidden words that begin so (the content manager's table).
    using WordTable = std::map<std::string, std::vector<std::string>>;

    // Rewrites the text; true when at least one token was forbidden.
    static bool Filter(std::string& strText, const WordTable& words);
    // Filter over the loaded content's forbidden words (none without a content manager).
    static bool FilterWithContent(std::string& strText);
    // The tokens of the text in order; they join back to the text. A text without separators is one token.
    static std::vector<std::string> Tokenize(const std::string& strText);
};
