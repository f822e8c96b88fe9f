/*
 * Parses a bitmap-font description line by line into glyph and kerning tables. initWithFNTfile
 * loads the bytes and limits their size, then parseConfigText sends each line to a parser chosen
 * by its prefix. A bad common or page line fails the whole description, while a bad character or
 * kerning line is logged and skipped. The common line must come before the characters, because
 * their rectangles are checked against the atlas size it sets.
 */
#include "sg2d/label_nodes/SGBMFontConfiguration.h"

#include "sg2d/SGConfiguration.h"
#include "sg2d/platform/SGCommon.h"
#include "sg2d/platform/SGFileUtils.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace sg2d
{
namespace
{
// The value of "key=" in the line up to the next space; empty when the key is absent.
bool valueOf(const std::string& line, const char* szKey, std::string& value)
{
    // A plain substring search, where the first match wins: a new key must not be the tail of
    // another key earlier in the line.
    size_t start = line.find(szKey);
    if (start == std::string::npos)
        return false;
    size_t end = line.find(' ', start);
    // The key itself stays in the result: "lineHeight=" in "common lineHeight=32 base=26" yields
    // "lineHeight=32", which is why the scan formats repeat the key.
    value = line.substr(start, end == std::string::npos ? std::string::npos : end - start);
    return true;
}

// Leaves the target untouched when the key is absent or its number unreadable, so the caller's
// preset value stands. The format must match the type of T.
template <typename T> bool scanKey(const std::string& line, const char* szKey, const char* szFormat, T* pValue)
{
    std::string value;
    return valueOf(line, szKey, value) && std::sscanf(value.c_str(), szFormat, pValue) == 1;
}

int integerAfterKey(const std::string& line, const char* szKey)
{
    std::string value;
    if (!valueOf(line, szKey, value))
        return 0;
    // Skips the key's own length: "scaleW=512" is read from its eighth character, giving 512. Text
    // that is not a number gives 0, just like a missing key.
    return std::atoi(value.c_str() + std::char_traits<char>::length(szKey));
}

bool startsWith(const std::string& line, const char* szPrefix)
{
    // Searching backwards from position 0 can match only at the start of the line.
    return line.rfind(szPrefix, 0) == 0;
}

// An atlas name must stay in the description's folder.
bool isContainedName(const std::string& name)
{
    if (name.empty() || name[0] == '/' || name.find('\\') != std::string::npos)
        return false;
    // Compares whole path components, so "a..b.png" and "sub/a.png" pass while "sub/../a.png" is
    // refused.
    for (const auto& part : std::filesystem::path(name))
        if (part == "..")
            return false;
    return true;
}
} // namespace

SGBMFontConfiguration::SGBMFontConfiguration() : m_nCommonHeight(0), m_tPadding{0, 0, 0, 0}, m_nScaleW(0), m_nScaleH(0)
{
}

SGBMFontConfiguration* SGBMFontConfiguration::create(const char* szFNTFile)
{
    SGBMFontConfiguration* pConfig = new SGBMFontConfiguration();
    if (!pConfig->initWithFNTfile(szFNTFile))
    {
        delete pConfig;
        return nullptr;
    }
    pConfig->autorelease();
    return pConfig;
}

bool SGBMFontConfiguration::initWithFNTfile(const char* szFNTFile)
{
    const char* szPath = SGFileUtils::sharedFileUtils()->fullPathFromRelativePath(szFNTFile);
    std::error_code error;
    const auto size = std::filesystem::file_size(szPath, error);
    std::vector<unsigned char> data;
    if (error || !SGFileUtils::readFile(szPath, data))
    {
        SGLog("SGBMFontConfiguration::parseConfigFile(): cannot read the font description: %s", szFNTFile);
        return false;
    }
    // Both the size on disk and the bytes actually read are held to the limit, as the two can
    // differ. Exactly 1,048,576 bytes still pass.
    if (size > kSGMaxFontDescriptionSize || data.size() > kSGMaxFontDescriptionSize)
    {
        SGLog("SGBMFontConfiguration::parseConfigFile(): font description over %lu bytes: %s",
              kSGMaxFontDescriptionSize, szFNTFile);
        return false;
    }
    return parseConfigText(std::string(data.begin(), data.end()), szFNTFile);
}

bool SGBMFontConfiguration::parseConfigText(const std::string& strContents, const char* szFNTFile)
{
    size_t start = 0;
    while (start < strContents.size())
    {
        size_t end = strContents.find('\n', start);
        std::string line = strContents.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // A last line without a newline moves start to the end of the text, which ends the loop.
        start = end == std::string::npos ? strContents.size() : end + 1;
        // The order of the tests matters: "chars count=" also begins with "char" and must be
        // caught before the character test. Lines matching no prefix are ignored.
        if (startsWith(line, "info face"))
            parseInfoArguments(line);
        else if (startsWith(line, "common lineHeight"))
        {
            if (!parseCommonArguments(line))
                return false;
        }
        else if (startsWith(line, "page id"))
        {
            if (!parseImageFileName(line, szFNTFile))
                return false;
        }
        else if (startsWith(line, "chars c"))
            continue;
        else if (startsWith(line, "char"))
            parseCharacterDefinition(line);
        else if (startsWith(line, "kerning first"))
            parseKerningEntry(line);
    }
    // Only an accepted page line sets the name, so a description without one is refused here.
    if (m_sAtlasName.empty())
    {
        SGLog("SGBMFontConfiguration::parseConfigFile(): no atlas page: %s", szFNTFile);
        return false;
    }
    return true;
}

void SGBMFontConfiguration::parseInfoArguments(const std::string& line)
{
    std::string value;
    int top = 0, right = 0, bottom = 0, left = 0;
    // The file lists top, right, bottom, left, but the struct starts with left: "padding=1,2,3,4"
    // is stored as left 4, top 1, right 2, bottom 3. With fewer than four numbers the padding
    // stays as it was.
    if (valueOf(line, "padding=", value) &&
        std::sscanf(value.c_str(), "padding=%d,%d,%d,%d", &top, &right, &bottom, &left) == 4)
        m_tPadding = {left, top, right, bottom};
}

bool SGBMFontConfiguration::parseCommonArguments(const std::string& line)
{
    scanKey(line, "lineHeight=", "lineHeight=%d", &m_nCommonHeight);
    const int maxSize = SGConfiguration::sharedConfiguration()->getMaxTextureSize();
    m_nScaleW = integerAfterKey(line, "scaleW=");
    m_nScaleH = integerAfterKey(line, "scaleH=");
    if (m_nScaleW > maxSize || m_nScaleH > maxSize)
    {
        SGLog("SGBMFontConfiguration::parseCommonArguments(): atlas %d x %d over the maximum texture size %d",
              m_nScaleW, m_nScaleH, maxSize);
        return false;
    }
    // A missing key reads as 0 and is refused like any other count but 1.
    const int pages = integerAfterKey(line, "pages=");
    if (pages != 1)
    {
        SGLog("SGBMFontConfiguration::parseCommonArguments(): %d pages: only one is supported", pages);
        return false;
    }
    return true;
}

bool SGBMFontConfiguration::parseImageFileName(const std::string& line, const char* szFNTFile)
{
    size_t equals = line.find('=');
    // The id is the number after the first equals sign, as in "page id=0"; a line without one
    // becomes -1 and is refused below.
    int id = equals == std::string::npos ? -1 : std::atoi(line.c_str() + equals + 1);
    size_t open = line.find('"');
    size_t close = open == std::string::npos ? std::string::npos : line.find('"', open + 1);
    if (id != 0)
    {
        SGLog("SGBMFontConfiguration::parseImageFileName(): page id %d: only page 0 is supported", id);
        return false;
    }
    // Cut between the quotes rather than with valueOf, which would stop at a space inside the
    // name. A missing quote leaves the name empty, and isContainedName refuses that.
    std::string name = close == std::string::npos ? std::string() : line.substr(open + 1, close - open - 1);
    if (!isContainedName(name))
    {
        SGLog("SGBMFontConfiguration::parseImageFileName(): atlas name outside the font's folder: \"%s\"",
              name.c_str());
        return false;
    }
    m_sAtlasName = SGFileUtils::sharedFileUtils()->fullPathFromRelativeFile(name.c_str(), szFNTFile);
    return true;
}

void SGBMFontConfiguration::parseCharacterDefinition(const std::string& line)
{
    sgBMFontDef def{};
    float x = 0, y = 0, width = 0, height = 0;
    // All eight fields are required, and the chain stops at the first one that fails.
    if (!scanKey(line, "id=", "id=%u", &def.charID) || !scanKey(line, "x=", "x=%f", &x) ||
        !scanKey(line, "y=", "y=%f", &y) || !scanKey(line, "width=", "width=%f", &width) ||
        !scanKey(line, "height=", "height=%f", &height) || !scanKey(line, "xoffset=", "xoffset=%hd", &def.xOffset) ||
        !scanKey(line, "yoffset=", "yoffset=%hd", &def.yOffset) ||
        !scanKey(line, "xadvance=", "xadvance=%hd", &def.xAdvance))
    {
        SGLog("SGBMFontConfiguration::parseCharacterDefinition(): line skipped: %s", line.c_str());
        return;
    }
    // A glyph may touch the atlas edge: in a 512-wide atlas, x = 500 with width 12 passes and
    // width 13 does not. Until a common line is read the atlas counts as 0 x 0.
    if (x < 0 || y < 0 || width < 0 || height < 0 || x + width > m_nScaleW || y + height > m_nScaleH)
    {
        SGLog("SGBMFontConfiguration::parseCharacterDefinition(): glyph %u outside the atlas: skipped", def.charID);
        return;
    }
    def.rect = SGRect(x, y, width, height);
    // A repeated id replaces the earlier glyph.
    m_fontDefs[def.charID] = def;
}

void SGBMFontConfiguration::parseKerningEntry(const std::string& line)
{
    int first = 0, second = 0, amount = 0;
    if (!scanKey(line, "first=", "first=%d", &first) || !scanKey(line, "second=", "second=%d", &second) ||
        !scanKey(line, "amount=", "amount=%d", &amount))
    {
        SGLog("SGBMFontConfiguration::parseKerningEntry(): line skipped: %s", line.c_str());
        return;
    }
    // Packs the pair into one key, first in the upper 16 bits and second in the lower: 65 and 86
    // give 65 * 65536 + 86 = 4259926. Shifting as unsigned avoids signed overflow, and the mask
    // keeps a negative second out of the upper half.
    m_kerning[static_cast<int>((static_cast<unsigned int>(first) << 16) | (second & 0xFFFF))] = amount;
}

const sgBMFontDef* SGBMFontConfiguration::fontDef(unsigned int charID) const
{
    auto it = m_fontDefs.find(charID);
    // Points into the map: later insertions leave it valid, but it must not outlive this
    // configuration.
    return it == m_fontDefs.end() ? nullptr : &it->second;
}

int SGBMFontConfiguration::kerningAmount(int first, int second) const
{
    // The key must be built exactly as in parseKerningEntry, or listed pairs would not be found.
    auto it = m_kerning.find(static_cast<int>((static_cast<unsigned int>(first) << 16) | (second & 0xFFFF)));
    return it == m_kerning.end() ? 0 : it->second;
}
} // namespace sg2d
