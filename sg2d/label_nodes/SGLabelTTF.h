#pragma once

#include "sg2d/SGLabelProtocol.h"
#include "sg2d/label_nodes/SGLabelTextureCache.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <string>

namespace sg2d
{
// A string in a system font: the text is rendered into an RGBA4444 texture that the label shows as a sprite.
// While the label is effectively invisible it holds a tiny empty texture instead. Rendered textures are shared
// through the label texture cache, so showing a label again or repeating a text costs no typesetting.
class SGLabelTTF : public SGSprite, public SGLabelProtocol
{
public:
    SGLabelTTF();
    ~SGLabelTTF() override;

    static SGLabelTTF* create();
    // Centred horizontally, aligned to the top, as large as the text.
    static SGLabelTTF* create(const char* string, const char* fontName, float fontSize);
    static SGLabelTTF* createWithDimensions(const char* string, const char* fontName, float fontSize,
                                            const SGSize& dimensions, int hAlignment, int vAlignment);

    bool init() override;
    // Aligned left and top, as large as the text.
    bool initWithString(const char* string, const char* fontName, float fontSize);
    bool initWithString(const char* string, const char* fontName, float fontSize, const SGSize& dimensions,
                        int hAlignment, int vAlignment);

    void setVisible(bool bVisible) override;
    void onVisibilityChanged(bool hidden) override;

    void setString(const char* label) override;
    const char* getString() override { return m_string.c_str(); }
    virtual void setDimensions(const SGSize& dim);
    virtual void setFontSize(float fontSize);
    virtual void setFontName(const char* fontName);

    int getHorizontalAlignment() const { return m_hAlignment; }
    void setHorizontalAlignment(int alignment);
    int getVerticalAlignment() const { return m_vAlignment; }
    void setVerticalAlignment(int alignment);
    const SGSize& getDimensions() const { return m_tDimensions; }
    float getFontSize() const { return m_fFontSize; }
    const char* getFontName() const { return m_strFontName.c_str(); }
    void setTruncateWithEllipsis(bool bTruncate);
    bool isTruncateWithEllipsis() const { return m_bTruncateWithEllipsis; }
    bool isHiddenTexture() const { return m_bHidden; }

    // Renders the text again; with force, the real text even while the label is hidden.
    void updateTexture(bool force);

private:
    // What decides the pixels of the text texture, or of the placeholder.
    SGLabelTextureCache::Key textureKey(bool bPlaceholder) const;
    // Typesets the text of the key into a new texture and shows it.
    void renderTexture(const SGLabelTextureCache::Key& key);

    SGSize m_tDimensions;
    SGSize m_tHiddenStateSize;
    int m_hAlignment;
    int m_vAlignment;
    std::string m_strFontName;
    float m_fFontSize;
    bool m_bTruncateWithEllipsis;
    bool m_bHidden;
    std::string m_string;
};
} // namespace sg2d
