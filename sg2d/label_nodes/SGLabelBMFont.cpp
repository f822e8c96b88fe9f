/*
 * Lays out text in a bitmap font as child sprites of a batch node, where a sprite's tag is the
 * index of its code unit in m_sString. Setting a string keeps the original in m_sInitialString and
 * the decoded units in m_sString, hides the old sprites and places them again through
 * createFontChars. updateLabel starts over from the original, wraps it by reading the positions of
 * the placed sprites, places them once more and then shifts the lines. Wrapping and alignment
 * measure sprites, so createFontChars has to run before them. Parsed font descriptions are shared
 * between labels through one cache.
 */
#include "sg2d/label_nodes/SGLabelBMFont.h"

#include "sg2d/SGDirector.h"
#include "sg2d/cocoa/SGArray.h"
#include "sg2d/cocoa/SGDictionary.h"
#include "sg2d/label_nodes/SGBMFontConfiguration.h"
#include "sg2d/platform/SGCommon.h"
#include "sg2d/sgMacros.h"
#include "sg2d/sprite_nodes/SGSprite.h"
#include "sg2d/support/sgRGBAChildren.h"
#include "sg2d/textures/SGTexture2D.h"
#include "sg2d/textures/SGTextureCache.h"

#include <algorithm>
#include <cstring>

namespace sg2d
{
namespace
{
// Null until the first load, which creates it; the key is the description file's name.
SGDictionary* s_pConfigurations = nullptr;

// Length in bytes of a UTF-8 sequence, told by its first byte, up to the six-byte forms.
// Continuation bytes (0x80 to 0xBF), 0xFE and 0xFF give 1 and are left for the caller to reject.
int sequenceLength(uint8_t lead)
{
    if (lead < 0xC0)
        return 1;
    if (lead < 0xE0)
        return 2;
    if (lead < 0xF0)
        return 3;
    if (lead < 0xF8)
        return 4;
    if (lead < 0xFC)
        return 5;
    if (lead < 0xFE)
        return 6;
    return 1;
}

// No-break spaces (0xA0, 0x202F) count as well, so wrapLines may break a line at them. So does the
// line feed, which trimming therefore removes too.
bool isWhitespace(uint16_t c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

void trimTrailingWhitespace(std::vector<uint16_t>& units)
{
    while (!units.empty() && isWhitespace(units.back()))
        units.pop_back();
}

void append(std::vector<uint16_t>& to, const std::vector<uint16_t>& from)
{
    to.insert(to.end(), from.begin(), from.end());
}
} // namespace

std::vector<uint16_t> sgUTF8ToCodeUnits(const char* text)
{
    std::vector<uint16_t> units;
    const auto* p = reinterpret_cast<const uint8_t*>(text ? text : "");
    const size_t n = std::strlen(reinterpret_cast<const char*>(p));
    for (size_t i = 0; i < n;)
    {
        const uint8_t lead = p[i];
        const int len = sequenceLength(lead);
        // Tested before any further byte is read: a stray continuation byte, a lead of 0xFE or
        // 0xFF, or a sequence longer than what is left. The last case ends the text, the others
        // skip one byte and go on.
        if ((lead >= 0x80 && lead < 0xC0) || lead >= 0xFE || i + len > n)
        {
            units.push_back(0xFFFF);
            i = i + len > n ? n : i + 1;
            continue;
        }
        // The lead's length bits are masked off, then each further byte adds six bits. For C3 A9,
        // len is 2: 0xC3 & 0x1F is 3, and 3 << 6 | 0x29 gives 0xE9.
        uint32_t value = len == 1 ? lead : lead & (0x7F >> len);
        bool valid = true;
        for (int k = 1; k < len; ++k)
        {
            valid = valid && (p[i + k] & 0xC0) == 0x80;
            value = (value << 6) | (p[i + k] & 0x3F);
        }
        // A bad continuation byte yields a single 0xFFFF, and the whole announced length is
        // skipped.
        units.push_back(valid ? static_cast<uint16_t>(value) : 0xFFFF);
        i += len;
    }
    return units;
}

// The name must not be null, since a std::string key is built from it. A failed load is not
// stored, so the next call for that file tries again.
SGBMFontConfiguration* FNTConfigLoadFile(const char* file)
{
    if (!s_pConfigurations)
        s_pConfigurations = new SGDictionary();
    if (auto* pCached = static_cast<SGBMFontConfiguration*>(s_pConfigurations->objectForKey(std::string(file))))
        return pCached;
    SGBMFontConfiguration* pConfig = SGBMFontConfiguration::create(file);
    if (pConfig)
        s_pConfigurations->setObject(pConfig, std::string(file));
    return pConfig;
}

void FNTConfigRemoveCache()
{
    sgReleaseShared(s_pConfigurations);
}

// Until initWithString runs, the opacity is 0. A width of 0 or less, as the -1 here, means no
// wrapping.
SGLabelBMFont::SGLabelBMFont()
    : m_cOpacity(0), m_tColor{255, 255, 255}, m_bIsOpacityModifyRGB(false), m_pAlignment(kSGTextAlignmentLeft),
      m_fWidth(-1), m_pConfiguration(nullptr), m_bLineBreakWithoutSpaces(false)
{
}

SGLabelBMFont::~SGLabelBMFont()
{
    SG_SAFE_RELEASE(m_pConfiguration);
}

SGLabelBMFont* SGLabelBMFont::create()
{
    return create(nullptr, nullptr, -1, kSGTextAlignmentLeft, SGPointZero);
}

SGLabelBMFont* SGLabelBMFont::create(const char* str, const char* fntFile)
{
    return create(str, fntFile, -1, kSGTextAlignmentLeft, SGPointZero);
}

SGLabelBMFont* SGLabelBMFont::create(const char* str, const char* fntFile, float width, int alignment,
                                     const SGPoint& imageOffset)
{
    SGLabelBMFont* pLabel = new SGLabelBMFont();
    if (!pLabel->initWithString(str, fntFile, width, alignment, imageOffset))
    {
        // Not autoreleased yet, so a label that failed to start is deleted directly.
        delete pLabel;
        return nullptr;
    }
    pLabel->autorelease();
    return pLabel;
}

void SGLabelBMFont::purgeCachedData()
{
    FNTConfigRemoveCache();
}

bool SGLabelBMFont::initWithString(const char* theString, const char* fntFile, float width, int alignment,
                                   const SGPoint& imageOffset)
{
    SGAssert(!m_pConfiguration);
    SGTexture2D* pTexture = nullptr;
    if (fntFile)
    {
        SGBMFontConfiguration* pConfig = FNTConfigLoadFile(fntFile);
        if (pConfig)
        {
            sgAssignRetained(m_pConfiguration, pConfig);
            m_sFntFile = fntFile;
            pTexture = SGTextureCache::sharedTextureCache()->addImage(pConfig->getAtlasName().c_str());
        }
        else
        {
            SGLog("SGLabelBMFont::initWithString(): no font from %s: the label has none", fntFile);
        }
    }
    // Without a font file, a configuration or an atlas, the batch node still needs a texture to
    // start with.
    if (!pTexture)
    {
        pTexture = new SGTexture2D();
        pTexture->autorelease();
    }
    // A code unit comes from at least one byte and line feeds get no sprite, so the byte count
    // stays enough when wrapping adds line feeds.
    const char* szText = theString ? theString : "";
    // One quad a byte of the text; an empty text takes the batch node's default capacity.
    if (!initWithTexture(pTexture, static_cast<unsigned int>(std::strlen(szText))))
        return false;
    m_pAlignment = alignment;
    m_fWidth = width;
    m_tImageOffset = imageOffset;
    m_cOpacity = 255;
    m_tColor = {255, 255, 255};
    m_obContentSize = SGSizeZero;
    m_bIsOpacityModifyRGB = pTexture->hasPremultipliedAlpha();
    // Lays the text out at once, so the width, alignment, offset, opacity and color have to be set
    // by now.
    setString(szText);
    setAnchorPoint(SGPoint(0.5f, 0.5f));
    return true;
}

void SGLabelBMFont::setString(const char* newString)
{
    setString(newString, false);
}

void SGLabelBMFont::setCString(const char* label)
{
    setString(label);
}

// fromUpdate marks a call made during updateLabel: the sprites are placed, but updateLabel is not
// started again, which would recurse without end.
void SGLabelBMFont::setString(const char* newString, bool fromUpdate)
{
    const char* szText = newString ? newString : "";
    m_sString = sgUTF8ToCodeUnits(szText);
    m_sInitialString = szText;
    updateString(fromUpdate);
}

void SGLabelBMFont::updateString(bool fromUpdate)
{
    // Sprites are hidden rather than removed, so createFontChars can reuse them by tag. Going from
    // 5 characters to 3 leaves tags 3 and 4 hidden.
    SGARRAY_FOREACH(m_pChildren, pObject)
    static_cast<SGNode*>(pObject)->setVisible(false);
    createFontChars();
    if (!fromUpdate)
        updateLabel();
}

SGSprite* SGLabelBMFont::charSprite(int tag)
{
    return static_cast<SGSprite*>(getChildByTag(tag));
}

// Works in pixels and divides by the content scale factor s to get points. A line feed, or a unit
// the font does not define, gets no sprite and leaves a gap in the tags; an undefined unit does
// not move the pen either.
void SGLabelBMFont::createFontChars()
{
    if (m_sString.empty() || !m_pConfiguration)
        return;
    const float s = SGDirector::sharedDirector()->getContentScaleFactor();
    const int commonHeight = m_pConfiguration->getCommonHeight();
    // A line feed at the very end opens no further line. end() - 1 relies on the test for an empty
    // string above.
    const int lines = 1 + static_cast<int>(std::count(m_sString.begin(), m_sString.end() - 1, '\n'));
    const int totalHeight = commonHeight * lines;
    // y grows upward, so the first line has the highest pen. With a line height of 32, "A", line
    // feed, "B" has a total of 64: A is placed from 32 and B from 0.
    int penY = totalHeight - commonHeight;
    int penX = 0;
    int longestLine = 0;
    for (size_t i = 0; i < m_sString.size(); ++i)
    {
        const uint16_t c = m_sString[i];
        if (c == '\n')
        {
            penX = 0;
            penY -= commonHeight;
            continue;
        }
        const sgBMFontDef* pDef = m_pConfiguration->fontDef(c);
        if (!pDef)
            continue;
        SGRect rect(pDef->rect.origin.x / s, pDef->rect.origin.y / s, pDef->rect.size.width / s,
                    pDef->rect.size.height / s);
        rect.origin.x += m_tImageOffset.x;
        rect.origin.y += m_tImageOffset.y;
        const int tag = static_cast<int>(i);
        SGSprite* pSprite = charSprite(tag);
        if (pSprite)
        {
            pSprite->setTextureRect(rect, false, rect.size);
            pSprite->setVisible(true);
            // A reused sprite may carry an earlier opacity; the label's own is applied below when
            // it is not 255.
            pSprite->setOpacity(255);
        }
        else
        {
            pSprite = new SGSprite();
            pSprite->initWithTexture(getTexture(), rect);
            addChild(pSprite, 0, tag);
            pSprite->release();
        }
        // The position is the glyph's center. Pen 10, offset 2 and width 8 give x = 10 + 2 + 4 =
        // 16 pixels, or 8 points at s = 2. rect.size.height is in points already, hence its factor
        // s.
        pSprite->setPosition(SGPoint((penX + pDef->xOffset + pDef->rect.size.width * 0.5f) / s,
                                     (penY + (commonHeight - pDef->yOffset) - rect.size.height * 0.5f * s) / s));
        penX += pDef->xAdvance;
        pSprite->setOpacityModifyRGB(m_bIsOpacityModifyRGB);
        pSprite->setColor(m_tColor);
        if (m_cOpacity != 255)
            pSprite->setOpacity(m_cOpacity);
        longestLine = std::max(longestLine, penX);
    }
    setContentSize(SGSize(longestLine / s, totalHeight / s));
}

void SGLabelBMFont::updateLabel()
{
    // Going back to the original text drops the line feeds of an earlier wrapping and returns the
    // sprites to their unshifted places.
    setString(m_sInitialString.c_str(), true);
    if (m_fWidth > 0)
        wrapLines();
    if (m_pAlignment != kSGTextAlignmentLeft)
        alignLines();
}

int SGLabelBMFont::largestChildTag()
{
    // Without children, -1 ends the tag search of wrapLines at once.
    int largest = -1;
    SGARRAY_FOREACH(m_pChildren, pObject)
    largest = std::max(largest, static_cast<SGNode*>(pObject)->getTag());
    return largest;
}

// Walks the visible sprites alongside the code units and moves a word to result when whitespace
// ends it. Take "ab cd", each character 10 wide, and a width of 35: c ends at 40, so the space
// after "ab" gives way to a line feed. The new line is measured from c at 30, so d ends at 50 - 30
// = 20 and fits. The result is "ab", line feed, "cd".
void SGLabelBMFont::wrapLines()
{
    const std::vector<uint16_t> u = m_sString;
    const size_t n = u.size();
    std::vector<uint16_t> result;
    std::vector<uint16_t> word;
    bool wordStarted = false;
    bool lineStarted = false;
    float wordStart = -1;
    float lineStart = -1;
    size_t i = 0;
    int skip = 0;
    int brokeAt = -1;
    const int largestTag = largestChildTag();
    const int childCount = static_cast<int>(getChildrenCount());
    for (int j = 0; j < childCount; ++j)
    {
        SGSprite* g = nullptr;
        // j counts children and skip counts tags without one, so j + skip is the next tag in use.
        while (j + skip <= largestTag && !(g = charSprite(j + skip)))
            ++skip;
        if (!g)
            break;
        // Sprites still hidden were not placed for the present text.
        if (!g->isVisible())
            continue;
        if (i >= n)
            break;
        uint16_t c = u[i];
        // The edges are scaled by m_fScaleX, so the width limit applies to the label as it is
        // scaled.
        const float half = g->getContentSize().width * m_fScaleX * g->getAnchorPoint().x;
        const float left = g->getPositionX() * m_fScaleX - half;
        const float right = g->getPositionX() * m_fScaleX + half;
        if (!wordStarted)
            wordStart = left;
        bool afterNewline = false;
        // A line feed has no sprite, so g belongs to the character after it: the word is closed
        // with the line feed, and c moves on to that character.
        if (c == '\n')
        {
            trimTrailingWhitespace(word);
            word.push_back('\n');
            append(result, word);
            word.clear();
            if (++i >= n)
                break;
            c = u[i];
            wordStart = lineStart = -1;
            afterNewline = true;
        }
        else if (!lineStarted)
        {
            lineStart = wordStart;
        }
        if (isWhitespace(c))
        {
            word.push_back(c);
            append(result, word);
            word.clear();
            ++i;
            wordStarted = false;
            wordStart = -1;
            lineStarted = !afterNewline;
            continue;
        }
        // A character wider than the whole width breaks once, then stays on its own line.
        if (right - lineStart > m_fWidth && brokeAt != j)
        {
            // Breaks before this character. --j makes the loop visit the same sprite again with
            // fresh word and line starts, and brokeAt keeps that second visit from breaking once
            // more.
            if (m_bLineBreakWithoutSpaces)
            {
                trimTrailingWhitespace(word);
                word.push_back('\n');
                append(result, word);
                word.clear();
                wordStarted = lineStarted = false;
                wordStart = lineStart = -1;
                brokeAt = j;
                --j;
                continue;
            }
            word.push_back(c);
            // The whole word moves down, so the break replaces the whitespace before it. If only
            // spaces came before, they are dropped and no break is made.
            if (std::any_of(result.begin(), result.end(), [](uint16_t unit) { return unit != ' '; }))
            {
                trimTrailingWhitespace(result);
                if (!result.empty())
                    result.push_back('\n');
            }
            else
            {
                result.clear();
            }
            ++i;
            lineStarted = false;
            lineStart = -1;
            wordStarted = !afterNewline;
            continue;
        }
        word.push_back(c);
        ++i;
        wordStarted = lineStarted = !afterNewline;
    }
    append(result, word);
    m_sString = result;
    // The added line feeds change the tags of the characters after them, so the sprites have to be
    // placed anew.
    updateString(true);
}

// Moves each line by its share of the room left in the label. In a label 100 wide, a line ending
// at 60 moves by 20 when centered and by 40 when aligned right.
void SGLabelBMFont::alignLines()
{
    size_t placed = 0;
    size_t lineNumber = 0;
    std::vector<uint16_t> line;
    const float labelWidth = m_obContentSize.width;
    for (size_t k = 0; k <= m_sString.size(); ++k)
    {
        // The 0 past the last unit closes the last line as a line feed would.
        const uint16_t c = k < m_sString.size() ? m_sString[k] : 0;
        if (c != '\n' && c != 0)
        {
            line.push_back(c);
            continue;
        }
        if (line.empty())
        {
            ++lineNumber;
            continue;
        }
        // Line feeds use up tags too, so lineNumber is added. For the second line of "ab", line
        // feed, "cd", placed is 2 and lineNumber 1, so d has the tag 2 + 2 - 1 + 1 = 4.
        SGSprite* pLast = charSprite(static_cast<int>(placed + line.size() - 1 + lineNumber));
        if (!pLast)
            continue;
        const float lineWidth = pLast->getPositionX() + pLast->getContentSize().width / 2;
        float shift = 0;
        if (m_pAlignment == kSGTextAlignmentCenter)
            shift = labelWidth / 2 - lineWidth / 2;
        else if (m_pAlignment == kSGTextAlignmentRight)
            shift = labelWidth - lineWidth;
        if (shift != 0)
            for (size_t u = 0; u < line.size(); ++u)
                if (SGSprite* pSprite = charSprite(static_cast<int>(placed + u + lineNumber)))
                    pSprite->setPositionX(pSprite->getPositionX() + shift);
        placed += line.size();
        ++lineNumber;
        line.clear();
    }
}

void SGLabelBMFont::setAlignment(int alignment)
{
    // alignLines adds its shift to the current positions, so running it alone would pile a new
    // shift on the old one.
    m_pAlignment = alignment;
    updateLabel();
}

void SGLabelBMFont::setWidth(float width)
{
    m_fWidth = width;
    updateLabel();
}

void SGLabelBMFont::setLineBreakWithoutSpace(bool breakWithoutSpace)
{
    m_bLineBreakWithoutSpaces = breakWithoutSpace;
    updateLabel();
}

void SGLabelBMFont::setScale(float scale)
{
    SGNode::setScale(scale);
    updateLabel();
}

void SGLabelBMFont::setScaleX(float scaleX)
{
    // Set before the layout, because wrapLines measures with the scale.
    SGNode::setScaleX(scaleX);
    updateLabel();
}

void SGLabelBMFont::setScaleY(float scaleY)
{
    SGNode::setScaleY(scaleY);
    updateLabel();
}

void SGLabelBMFont::setAnchorPoint(const SGPoint& point)
{
    if (point.equals(m_obAnchorPoint))
        return;
    SGNode::setAnchorPoint(point);
    updateLabel();
}

void SGLabelBMFont::setOpacity(uint8_t opacity)
{
    // Kept for sprites that createFontChars makes or reuses later; the present ones get it now.
    m_cOpacity = opacity;
    sgForEachRGBAChild(m_pChildren, [&](SGRGBAProtocol* pRGBA) { pRGBA->setOpacity(opacity); });
}

void SGLabelBMFont::setColor(const sgColor3B& color)
{
    m_tColor = color;
    sgForEachRGBAChild(m_pChildren, [&](SGRGBAProtocol* pRGBA) { pRGBA->setColor(color); });
}

void SGLabelBMFont::setOpacityModifyRGB(bool isOpacityModifyRGB)
{
    m_bIsOpacityModifyRGB = isOpacityModifyRGB;
    sgForEachRGBAChild(m_pChildren, [&](SGRGBAProtocol* pRGBA) { pRGBA->setOpacityModifyRGB(isOpacityModifyRGB); });
}

void SGLabelBMFont::setFntFile(const char* fntFile)
{
    if (!fntFile || m_sFntFile == fntFile)
        return;
    SGBMFontConfiguration* pConfig = FNTConfigLoadFile(fntFile);
    // Nothing in the label has changed up to here, so it can go on with its old font.
    if (!pConfig)
    {
        SGLog("SGLabelBMFont::setFntFile(): no font from %s: the label keeps its font", fntFile);
        return;
    }
    m_sFntFile = fntFile;
    sgAssignRetained(m_pConfiguration, pConfig);
    setTexture(SGTextureCache::sharedTextureCache()->addImage(pConfig->getAtlasName().c_str()));
    createFontChars();
}
} // namespace sg2d
