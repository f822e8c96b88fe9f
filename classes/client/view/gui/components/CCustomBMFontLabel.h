/*
 * Declares a text layer that can be coloured and faded like a label although the drawing is done
 * by a child. The layout's values are kept in fields here, separate from the child, and outlive it
 * when the layer is released and initialised again.
 */
#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "sg2d/SGRGBAProtocol.h"

#include <string>

namespace sg2d
{
class SGLabelBMFont;
class SGLabelTTF;
} // namespace sg2d

// A bitmap-font text; in Chinese, whose glyphs the bitmap fonts lack, it shows the text in the system font instead.
class CCustomBMFontLabel : public CBaseSGBLayer, public sg2d::SGRGBAProtocol
{
public:
    static constexpr const char* kChineseFont = "common/resources/fonts/DINPro-Bold.ttf";
    // Size at a layout scale of 1; Init multiplies it by m_fScale.
    static constexpr float kChineseFontSize = 19.0f;

    struct TCustomBMFontLabelInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        std::string strText;
    };

    ~CCustomBMFontLabel() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    void onEnter() override;

    void setColor(const sg2d::sgColor3B& color) override;
    const sg2d::sgColor3B& getColor() override { return m_color; }
    uint8_t getOpacity() override { return m_uOpacity; }
    void setOpacity(uint8_t uOpacity) override;
    void setOpacityModifyRGB(bool bValue) override;
    bool isOpacityModifyRGB() override;
    // Null counts as an empty text. On a layer that is not initialised it also runs Init.
    virtual void SetString(const char* szText);
    void SetText(const std::string& strText) { SetString(strText.c_str()); }
    // Draws the text smaller, never larger, so that it is at most the width wide (in the parent's points).
    void FitWidth(float fMaxWidth);

    bool OnSGBPropertyCheck(const char* szName, bool bValue) override;
    bool OnSGBPropertyFontTTF(const char* szName, sg2d::SGString* pFont) override;
    bool OnSGBPropertyFntFile(const char* szName, sg2d::SGString* pFntFile) override;
    bool OnSGBPropertyFloat(const char* szName, float fValue) override;
    bool OnSGBPropertyText(const char* szName, sg2d::SGString* pText) override;
    bool OnSGBPropertyColor3(const char* szName, sg2d::sgColor3B color) override;
    bool OnSGBPropertyByte(const char* szName, unsigned char uValue) override;
    bool OnSGBPropertyBlendFunc(const char* szName, sg2d::sgBlendFunc blendFunc) override;

    const std::string& GetText() const { return m_strText; }
    const std::string& GetFontFile() const { return m_strFontFile; }
    // Tells which kind the last Init chose. It stays true when the bitmap font failed to load, so
    // test GetBitmapLabel() before using the label.
    bool UsesBitmapFont() const { return m_bUsesBitmapFont; }
    sg2d::SGLabelBMFont* GetBitmapLabel() const { return m_pBitmapLabel; }
    sg2d::SGLabelTTF* GetSystemFontLabel() const { return m_pSystemFontLabel; }

private:
    sg2d::SGRGBAProtocol* ShownLabel() const;

    std::string m_strText;
    // Used for the system font's size only.
    float m_fScale = 1.0f;
    std::string m_strFontFile;
    uint8_t m_uOpacity = 255;
    sg2d::sgColor3B m_color{255, 255, 255};
    sg2d::sgBlendFunc m_blendFunc{0, 0};
    // When the layout turns this off, the bitmap font is used in Chinese too.
    bool m_bChineseTranslation = true;
    // Both labels are children of this layer, which keeps them alive; these pointers do not own
    // them, and at most one is set.
    sg2d::SGLabelBMFont* m_pBitmapLabel = nullptr;
    sg2d::SGLabelTTF* m_pSystemFontLabel = nullptr;
    bool m_bUsesBitmapFont = false;
};
