/*
 * Draws one text through a child label whose kind is chosen when the layer is initialised. The
 * layout's property handlers only store font, scale, colour and opacity; Init reads them, creates
 * either a system-font or a bitmap-font label and adds it as a child. Later text, colour and
 * opacity changes go to that child and are also stored here, so they can be made before it exists.
 * Release removes the child, and a new Init builds another.
 */
#include "classes/client/view/gui/components/CCustomBMFontLabel.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/common/IGameLocalization.h"
#include "sg2d/cocoa/SGString.h"
#include "sg2d/label_nodes/SGLabelBMFont.h"
#include "sg2d/label_nodes/SGLabelTTF.h"

#include <cstring>

using namespace sg2d;

namespace
{
constexpr int kChinese = 2;

bool Is(const char* szName, const char* szWanted)
{
    return std::strcmp(szName, szWanted) == 0;
}

std::string TextOf(SGString* pString)
{
    return pString ? pString->getCString() : "";
}
} // namespace

CCustomBMFontLabel::~CCustomBMFontLabel()
{
    if (IsInitialised())
        CCustomBMFontLabel::Release();
}

bool CCustomBMFontLabel::Init(const CSceneLayer::TInitInfo& info)
{
    // When the base answers false no label is built, and the caller gets the layer's present
    // state.
    if (!CBaseSGBLayer::Init(info))
        return IsInitialised();
    const auto* pInfo = dynamic_cast<const TCustomBMFontLabelInitInfo*>(&info);
    // An info of another type gives an empty text.
    m_strText = pInfo ? pInfo->strText : "";
    SGNode* pLabel = nullptr;
    if (IGameLocalization::Get().GetLanguageType() == kChinese && m_bChineseTranslation)
    {
        m_bUsesBitmapFont = false;
        // The layout's scale goes into the font size: a scale of 1.5 asks for 1.5 * 19 = 28.5.
        m_pSystemFontLabel = SGLabelTTF::create(m_strText.c_str(), kChineseFont, m_fScale * kChineseFontSize);
        pLabel = m_pSystemFontLabel;
    }
    else
    {
        m_bUsesBitmapFont = true;
        m_pBitmapLabel = SGLabelBMFont::create(m_strText.c_str(), m_strFontFile.c_str());
        // The engine makes an empty label when the font does not load: it is not kept.
        if (m_pBitmapLabel != nullptr && m_pBitmapLabel->getConfiguration() == nullptr)
            m_pBitmapLabel = nullptr;
        pLabel = m_pBitmapLabel;
        if (m_pBitmapLabel == nullptr)
            g_pLogFunc("ERROR", "CCustomBMFontLabel::Init(): no bitmap font \"%s\": the text is not shown",
                       m_strFontFile.c_str());
    }
    if (pLabel)
    {
        // The label takes over this layer's anchor and sits at the origin, so with an anchor of
        // (0.5, 0.5) the text is centred on the origin.
        pLabel->setAnchorPoint(getAnchorPoint());
        ShownLabel()->setColor(m_color);
        ShownLabel()->setOpacity(m_uOpacity);
        pLabel->setPosition(SGPoint(0, 0));
        addChild(pLabel);
    }
    return IsInitialised();
}

void CCustomBMFontLabel::Release()
{
    if (!IsInitialised())
        return;
    if (m_pSystemFontLabel)
        removeChild(m_pSystemFontLabel, true);
    if (m_pBitmapLabel)
        removeChild(m_pBitmapLabel, true);
    // The removed labels may be gone by now; with both pointers null, ShownLabel() answers null
    // and the setters only store their values.
    m_pSystemFontLabel = nullptr;
    m_pBitmapLabel = nullptr;
    CBaseSGBLayer::Release();
}

void CCustomBMFontLabel::onEnter()
{
    if (!IsInitialised())
        static_cast<void>(Init(TCustomBMFontLabelInitInfo()));
    CBaseSGBLayer::onEnter();
}

// At most one label exists, since Init builds one kind and Release clears both. The result is null
// before Init and when the bitmap font did not load, so callers test it.
SGRGBAProtocol* CCustomBMFontLabel::ShownLabel() const
{
    if (m_pSystemFontLabel)
        return m_pSystemFontLabel;
    return m_pBitmapLabel;
}

void CCustomBMFontLabel::SetString(const char* szText)
{
    m_strText = szText ? szText : "";
    // The first text may come before the layer enters the scene: it initialises the layer at once,
    // and onEnter then finds nothing left to do if that succeeded.
    if (!IsInitialised())
    {
        TCustomBMFontLabelInitInfo info;
        info.strText = m_strText;
        static_cast<void>(Init(info));
        return;
    }
    if (m_pSystemFontLabel)
        m_pSystemFontLabel->setString(m_strText.c_str());
    else if (m_pBitmapLabel)
        m_pBitmapLabel->setString(m_strText.c_str());
}

void CCustomBMFontLabel::FitWidth(float fMaxWidth)
{
    // Each call starts again from scale 1, so repeated fits do not add up and a shorter text gets
    // its full size back. A text 200 wide with a limit of 150 is drawn at 0.75; a limit of 0 or
    // less leaves the scale at 1.
    setScale(1.0f);
    SGNode* pLabel = m_pSystemFontLabel != nullptr ? static_cast<SGNode*>(m_pSystemFontLabel) : m_pBitmapLabel;
    const float fWidth = pLabel != nullptr ? pLabel->getContentSize().width * pLabel->getScaleX() : 0.0f;
    if (fWidth > fMaxWidth && fMaxWidth > 0.0f)
        setScale(fMaxWidth / fWidth);
}

void CCustomBMFontLabel::setColor(const sgColor3B& color)
{
    // The label already has this colour, because Init applies m_color to it and later changes set
    // both.
    if (color.r == m_color.r && color.g == m_color.g && color.b == m_color.b)
        return;
    if (ShownLabel())
        ShownLabel()->setColor(color);
    m_color = color;
}

void CCustomBMFontLabel::setOpacity(uint8_t uOpacity)
{
    m_uOpacity = uOpacity;
    if (ShownLabel())
        ShownLabel()->setOpacity(uOpacity);
}

void CCustomBMFontLabel::setOpacityModifyRGB(bool bValue)
{
    // The flag lives in the label alone: without a label the call does nothing and the getter
    // answers false.
    if (ShownLabel())
        ShownLabel()->setOpacityModifyRGB(bValue);
}

bool CCustomBMFontLabel::isOpacityModifyRGB()
{
    return ShownLabel() ? ShownLabel()->isOpacityModifyRGB() : false;
}

// Like the handlers below, it takes one property name and passes the others to the base. The value
// is only stored, so it shows no effect until the next Init.
bool CCustomBMFontLabel::OnSGBPropertyCheck(const char* szName, bool bValue)
{
    if (!Is(szName, "chineseTranslation"))
        return CBaseSGBLayer::OnSGBPropertyCheck(szName, bValue);
    m_bChineseTranslation = bValue;
    return true;
}

bool CCustomBMFontLabel::OnSGBPropertyFontTTF(const char* szName, SGString* pFont)
{
    if (!Is(szName, "fontName"))
        return CBaseSGBLayer::OnSGBPropertyFontTTF(szName, pFont);
    // Both this property and "fntFile" set the bitmap font's file, so the one read last counts.
    m_strFontFile = TextOf(pFont);
    return true;
}

bool CCustomBMFontLabel::OnSGBPropertyFntFile(const char* szName, SGString* pFntFile)
{
    if (!Is(szName, "fntFile"))
        return CBaseSGBLayer::OnSGBPropertyFntFile(szName, pFntFile);
    m_strFontFile = TextOf(pFntFile);
    return true;
}

bool CCustomBMFontLabel::OnSGBPropertyFloat(const char* szName, float fValue)
{
    if (!Is(szName, "scale"))
        return CBaseSGBLayer::OnSGBPropertyFloat(szName, fValue);
    m_fScale = fValue;
    return true;
}

bool CCustomBMFontLabel::OnSGBPropertyText(const char* szName, SGString* pText)
{
    if (!Is(szName, "string"))
        return CBaseSGBLayer::OnSGBPropertyText(szName, pText);
    m_strText = TextOf(pText);
    return true;
}

bool CCustomBMFontLabel::OnSGBPropertyColor3(const char* szName, sgColor3B color)
{
    if (!Is(szName, "color"))
        return CBaseSGBLayer::OnSGBPropertyColor3(szName, color);
    m_color = color;
    return true;
}

bool CCustomBMFontLabel::OnSGBPropertyByte(const char* szName, unsigned char uValue)
{
    if (!Is(szName, "opacity"))
        return CBaseSGBLayer::OnSGBPropertyByte(szName, uValue);
    m_uOpacity = uValue;
    return true;
}

bool CCustomBMFontLabel::OnSGBPropertyBlendFunc(const char* szName, sgBlendFunc blendFunc)
{
    if (!Is(szName, "blendFunc"))
        return CBaseSGBLayer::OnSGBPropertyBlendFunc(szName, blendFunc);
    m_blendFunc = blendFunc;
    return true;
}
