#pragma once

#include "sg2d/platform/SGTextLayout.h"

#include <memory>
#include <string>

namespace sg2d
{
// A system font at a pixel size, found by the names the game uses (free fonts stand in for the proprietary ones
// through a small table, other names through fontconfig), with a CJK face for characters the font lacks.
class SGFreeTypeFont : public SGTextMeasurer
{
public:
    ~SGFreeTypeFont() override;

    // The font for a name as a label gives it: a path such as "fonts/Sans-Bold.ttf" looks up "Sans-Bold"; an
    // unknown name falls back to "MarkerFelt-Wide", then to the system font. Null when no font file opens.
    static std::unique_ptr<SGFreeTypeFont> create(const char* szFontName, int nPixelSize);
    // The font name a label's name stands for (the file name without folder and extension for a path).
    static std::string fontNameFromPath(const char* szFontName);
    // The font file for a name, empty when the system has no font of that name.
    static std::string fileForName(const std::string& strName);

    const std::string& getFile() const { return m_strFile; }
    // Whether the CJK face is open: it opens with the first character this font lacks.
    bool hasFallbackOpen() const;
    float advance(char32_t c) const override;
    float kerning(char32_t left, char32_t right) const override;
    float lineHeight() const override;
    float ascender() const override;
    float descender() const override;

    // Draws a line white into premultiplied RGBA pixels, from the pen position (x) on the baseline (y); glyph
    // coverage outside the bitmap is clipped.
    void drawLine(const std::u32string& text, float fX, float fBaseline, unsigned char* pPixels, int nWidth,
                  int nHeight) const;

private:
    struct Impl;
    SGFreeTypeFont(std::unique_ptr<Impl> pImpl, const std::string& strFile);

    std::unique_ptr<Impl> m_pImpl;
    std::string m_strFile;
};
} // namespace sg2d
