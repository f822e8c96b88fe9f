#pragma once

#include "classes/client/view/gui/framework/CBoardAnimation.h"

#include <map>
#include <string>

// A text composed in the LED font: one frame, the glyphs of its characters side by side.
class CBoardTextAnimation : public CBoardAnimation
{
public:
    using TFont = std::map<int, TLedBitmap>;

    // Longest text, in characters, that is composed; the rest is cut at a character boundary.
    static constexpr size_t kMaxChars = 100;

    // Decodes the UTF-8 text (bad bytes replaced) and appends row i of each character's glyph to row i of the
    // first one's; a character the font lacks adds nothing. An empty text is a space; a text whose first
    // character has no glyph shows the glyph of code 0.
    void SetText(const std::string& strText, const TFont& font);
    // The composed bitmap of a text, as SetText makes it.
    static TLedBitmap Compose(const std::string& strText, const TFont& font);

    const std::string& GetText() const { return m_strText; }

private:
    std::string m_strText;
};
