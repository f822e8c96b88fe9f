#pragma once

#include "sg2d/cocoa/SGGeometry.h"
#include "sg2d/cocoa/SGObject.h"

#include <cstdint>
#include <string>
#include <unordered_map>

namespace sg2d
{
// One character of a bitmap font: its rectangle in the atlas (pixels) and how to place it.
struct sgBMFontDef
{
    unsigned int charID;
    SGRect rect;
    int16_t xOffset;
    int16_t yOffset;
    int16_t xAdvance;
};

struct sgBMFontPadding
{
    int left;
    int top;
    int right;
    int bottom;
};

// Description files larger than this are refused.
constexpr unsigned long kSGMaxFontDescriptionSize = 1024 * 1024;

// One parsed bitmap-font description (the text form of the BMFont format): the characters, the line height,
// the atlas image and the kerning pairs. A file that breaks the rules is refused with a log line.
class SGBMFontConfiguration : public SGObject
{
public:
    SGBMFontConfiguration();

    // Autoreleased; null when the file is missing, too large, or names an unusable atlas or page.
    static SGBMFontConfiguration* create(const char* szFNTFile);
    [[nodiscard]] bool initWithFNTfile(const char* szFNTFile);
    // The same from the text of a description; the atlas name is taken relative to the file name given.
    [[nodiscard]] bool parseConfigText(const std::string& strContents, const char* szFNTFile);

    const sgBMFontDef* fontDef(unsigned int charID) const;
    int getCommonHeight() const { return m_nCommonHeight; }
    const sgBMFontPadding& getPadding() const { return m_tPadding; }
    const std::string& getAtlasName() const { return m_sAtlasName; }
    // The amount of the pair, 0 when none is listed.
    int kerningAmount(int first, int second) const;
    size_t characterCount() const { return m_fontDefs.size(); }

private:
    bool parseCommonArguments(const std::string& line);
    bool parseImageFileName(const std::string& line, const char* szFNTFile);
    void parseCharacterDefinition(const std::string& line);
    void parseKerningEntry(const std::string& line);
    void parseInfoArguments(const std::string& line);

    std::unordered_map<unsigned int, sgBMFontDef> m_fontDefs;
    int m_nCommonHeight;
    sgBMFontPadding m_tPadding;
    std::string m_sAtlasName;
    std::unordered_map<int, int> m_kerning;
    int m_nScaleW;
    int m_nScaleH;
};
} // namespace sg2d
