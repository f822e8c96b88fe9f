#pragma once

#include "sg2d/SGLabelProtocol.h"
#include "sg2d/SGRGBAProtocol.h"
#include "sg2d/sprite_nodes/SGSpriteBatchNode.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sg2d
{
class SGBMFontConfiguration;
class SGSprite;

enum
{
    kSGTextAlignmentLeft = 0,
    kSGTextAlignmentCenter = 1,
    kSGTextAlignmentRight = 2
};

// A label drawn from a bitmap font: one sprite per character, all from the font's atlas in one batch, with the
// text wrapped to a width and its lines aligned. A font that cannot be loaded leaves the label's font as it was.
class SGLabelBMFont : public SGSpriteBatchNode, public SGLabelProtocol, public SGRGBAProtocol
{
public:
    SGLabelBMFont();
    ~SGLabelBMFont() override;

    static SGLabelBMFont* create();
    static SGLabelBMFont* create(const char* str, const char* fntFile);
    static SGLabelBMFont* create(const char* str, const char* fntFile, float width, int alignment,
                                 const SGPoint& imageOffset);
    bool initWithString(const char* theString, const char* fntFile, float width, int alignment,
                        const SGPoint& imageOffset);
    // Empties the cache of parsed font descriptions.
    static void purgeCachedData();

    uint8_t getOpacity() override { return m_cOpacity; }
    void setOpacity(uint8_t opacity) override;
    const sgColor3B& getColor() override { return m_tColor; }
    void setColor(const sgColor3B& color) override;
    bool isOpacityModifyRGB() override { return m_bIsOpacityModifyRGB; }
    void setOpacityModifyRGB(bool isOpacityModifyRGB) override;
    void setString(const char* newString) override;
    virtual void setString(const char* newString, bool fromUpdate);
    virtual void updateString(bool fromUpdate);
    const char* getString() override { return m_sInitialString.c_str(); }
    virtual void setCString(const char* label);
    virtual void updateLabel();
    virtual void setAlignment(int alignment);
    virtual void setWidth(float width);
    virtual void setLineBreakWithoutSpace(bool breakWithoutSpace);
    virtual void setScale(float scale);
    void setScaleX(float scaleX) override;
    void setScaleY(float scaleY) override;
    void setAnchorPoint(const SGPoint& point) override;

    void setFntFile(const char* fntFile);
    const char* getFntFile() const { return m_sFntFile.c_str(); }
    SGBMFontConfiguration* getConfiguration() const { return m_pConfiguration; }
    // The text as laid out, in 16-bit code units (line feeds where wrapping broke the lines).
    const std::vector<uint16_t>& getCodeUnits() const { return m_sString; }
    void createFontChars();

protected:
    void wrapLines();
    void alignLines();
    SGSprite* charSprite(int tag);
    // The largest tag among the children: the wrapping's search for the next tag stops there.
    int largestChildTag();

    uint8_t m_cOpacity;
    sgColor3B m_tColor;
    bool m_bIsOpacityModifyRGB;
    std::vector<uint16_t> m_sString;
    std::string m_sFntFile;
    std::string m_sInitialString;
    int m_pAlignment;
    float m_fWidth;
    SGBMFontConfiguration* m_pConfiguration;
    bool m_bLineBreakWithoutSpaces;
    SGPoint m_tImageOffset;
};

// The cached configuration of the description file, parsed on first use; null when it cannot be made.
SGBMFontConfiguration* FNTConfigLoadFile(const char* file);
void FNTConfigRemoveCache();
// UTF-8 to 16-bit code units; a malformed or cut-short sequence gives 0xFFFF, never reading past the text.
std::vector<uint16_t> sgUTF8ToCodeUnits(const char* text);
} // namespace sg2d
