/*
 * Draws one text as two labels, a shadow under the main one, and adds a third made of underscores
 * for a link. Layout properties arrive through the OnSGBProperty methods and are mostly just
 * stored; Init reads them when it builds the labels, so they have to come before it. Later setters
 * write to the living labels, and Layout sizes the node and places the labels again after a change
 * of text or box. A touch passes through Press and Unpress and ends in the click event or in the
 * one nick handler that all labels share.
 */
#include "classes/client/view/gui/components/CShadowLabel.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/components/CCustomLabelTTF.h"
#include "sg2d/cocoa/SGString.h"
#include "sg2d/label_nodes/SGLabelTTF.h"
#include "sg2d/touch_dispatcher/SGTouch.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

using namespace sg2d;

namespace
{
constexpr float kNickPressGrowth = 0.05f;

// The handler is a function-local static, built at the first call, so other static initialisers
// may set it whatever order they run in.
CShadowLabel::TNickHandler& NickHandler()
{
    static CShadowLabel::TNickHandler handler;
    return handler;
}

bool Is(const char* szName, const char* szWanted)
{
    return std::strcmp(szName, szWanted) == 0;
}

// The touch is brought into the node's own space first, so the test still holds when the node or a
// parent is moved or scaled.
bool Inside(SGNode* pNode, SGTouch* pTouch)
{
    const SGPoint point = pNode->convertToNodeSpace(pTouch->getLocation());
    const SGSize& size = pNode->getContentSize();
    return SGRect(0, 0, size.width, size.height).containsPoint(point);
}

// One decimal integer of 0 to 255 at the text, up to the next "," or the end; false for anything else.
bool ReadChannel(const char*& szText, uint8_t& uChannel)
{
    while (*szText == ' ')
        ++szText;
    char* szEnd = nullptr;
    const long nValue = std::strtol(szText, &szEnd, 10);
    // strtol leaves szEnd at the start when it finds no number, which tells "a" from a real 0. The
    // range test must come before the cast: 256 would otherwise wrap to 0.
    if (szEnd == szText || nValue < 0 || nValue > 255)
        return false;
    szText = szEnd;
    while (*szText == ' ')
        ++szText;
    uChannel = static_cast<uint8_t>(nValue);
    return true;
}
} // namespace

void CShadowLabel::SetNickHandler(TNickHandler handler)
{
    NickHandler() = std::move(handler);
}

CShadowLabel::TNickHandler CShadowLabel::GetNickHandler()
{
    return NickHandler();
}

bool CShadowLabel::OpenProfile(const SNickTap& tap)
{
    // Calling an empty std::function throws, so an unset handler is answered with false instead.
    if (!NickHandler())
        return false;
    NickHandler()(tap);
    return true;
}

bool CShadowLabel::ParseShadowColor(const char* szText, sgColor3B& color)
{
    if (szText == nullptr)
        return false;
    // Channels are read into a local, because in "10,20,x" two succeed before the third fails and
    // the caller's colour must stay untouched.
    sgColor3B read;
    const char* p = szText;
    // The chain stops at the first mismatch, so nothing is read behind the terminating zero:
    // "10,20" fails at its second comma test. The last test refuses trailing text such as
    // "1,2,3,4".
    if (!ReadChannel(p, read.r) || *p++ != ',' || !ReadChannel(p, read.g) || *p++ != ',' || !ReadChannel(p, read.b) ||
        *p != '\0')
        return false;
    color = read;
    return true;
}

// Five bytes give 4 underscores, six give ceil(4.8) = 5 and an empty text gives none. Bytes are
// counted, not letters, so a two-byte UTF-8 letter counts twice.
std::string CShadowLabel::UnderlineFor(const std::string& strText)
{
    return std::string(static_cast<size_t>(std::ceil(0.8 * static_cast<double>(strText.size()))), '_');
}

CShadowLabel::CShadowLabel() = default;

CShadowLabel::~CShadowLabel()
{
    if (IsInitialised())
        CShadowLabel::Release();
}

// Text, shadow and underline all come from here with the same font, box, alignment and anchor, so
// the shadow matches the text glyph for glyph. The box is the node's content size at the time of
// the call. The casts are there because the getters are not const.
SGLabelTTF* CShadowLabel::MakeLabel(const std::string& strText) const
{
    SGLabelTTF* pLabel = SGLabelTTF::createWithDimensions(strText.c_str(), m_strFontName.c_str(), m_fFontSize,
                                                          const_cast<CShadowLabel*>(this)->getContentSize(),
                                                          m_nHorizontalAlignment, m_nVerticalAlignment);
    pLabel->setAnchorPoint(const_cast<CShadowLabel*>(this)->getAnchorPoint());
    pLabel->setTruncateWithEllipsis(m_bCropWithEllipsis);
    return pLabel;
}

bool CShadowLabel::Init(const CSceneLayer::TInitInfo& info)
{
    // When the base returns false no labels are made, and the result is the node's present state
    // rather than a plain failure.
    if (!CBaseSGBLayer::Init(info))
        return IsInitialised();
    const TShadowLabelInitInfo defaults;
    // Any other kind of info is accepted too: the cast gives null and the defaults, with an empty
    // text, are used.
    const auto* pInfo = dynamic_cast<const TShadowLabelInitInfo*>(&info);
    if (pInfo == nullptr)
        pInfo = &defaults;
    m_bPressed = false;
    const std::string strText = pInfo->bUseLayoutText ? m_strLayoutText : pInfo->strText;
    m_shadowOffset = SGPoint(1, -1);
    // This has to precede MakeLabel, which takes the content size as the text box.
    if (pInfo->bFitHeight)
        setContentSize(SGSize(getContentSize().width, 0));

    m_pMainLabel = MakeLabel(strText);
    m_pMainLabel->setColor(m_color);
    m_pMainLabel->setOpacity(m_uOpacity);
    m_pShadowLabel = MakeLabel(strText);
    m_pShadowLabel->setColor(m_shadowColor);
    // The shadow is never more opaque than its text: a text laid out clear to fade in later casts none.
    m_pShadowLabel->setOpacity(static_cast<uint8_t>(std::clamp(m_nShadowOpacity, 0, static_cast<int>(m_uOpacity))));
    // The shadow is added first so that, at equal z-order, it is drawn beneath the text.
    addChild(m_pShadowLabel);
    addChild(m_pMainLabel);
    m_pUnderlineLabel = nullptr;
    setTouchEnabled(m_nLinkMode != kPlainText);
    if (m_nLinkMode == kLink)
    {
        m_pUnderlineLabel = MakeLabel(UnderlineFor(strText));
        m_pUnderlineLabel->setColor(m_color);
        m_pUnderlineLabel->setOpacity(m_uOpacity);
        addChild(m_pUnderlineLabel);
    }
    Layout();
    // Init empties both keys, so SetProfileKeys has to be called after it.
    m_strFirstKey.clear();
    m_strSecondKey.clear();
    return IsInitialised();
}

void CShadowLabel::Release()
{
    if (!IsInitialised())
        return;
    // Ending the press first gives the old scale back, so a nick released under a finger does not
    // stay enlarged.
    Unpress();
    // The loop goes over the addresses of the members so that it can also null them; the other
    // methods take a null main label to mean that nothing is built.
    for (SGLabelTTF** ppLabel : {&m_pUnderlineLabel, &m_pMainLabel, &m_pShadowLabel})
    {
        if (*ppLabel)
            removeChild(*ppLabel, true);
        *ppLabel = nullptr;
    }
    CBaseSGBLayer::Release();
}

void CShadowLabel::onEnter()
{
    // A label that enters the stage without an earlier Init is built here with an empty text.
    if (!IsInitialised())
        static_cast<void>(Init(TShadowLabelInitInfo()));
    CBaseSGBLayer::onEnter();
}

void CShadowLabel::Layout()
{
    if (m_pMainLabel == nullptr)
        return;
    // A label off the stage holds a placeholder: its size comes from a forced render.
    const SGSize size = m_pMainLabel->isHiddenTexture() ? GetLabelSize() : m_pMainLabel->getContentSize();
    // A measured size of 0 x 0 does not overwrite the content size, so the box from the layout
    // survives.
    if (size.width != 0.0f || size.height != 0.0f)
        setContentSize(size);
    const SGPoint& anchor = getAnchorPoint();
    // The labels share the node's anchor, so size times anchor makes their rectangles cover the
    // node's. A 100 x 20 label with anchor 0.5 goes to (50, 10), its shadow to (51, 9).
    m_labelPosition = SGPoint(size.width * anchor.x, size.height * anchor.y);
    m_pMainLabel->setPosition(m_labelPosition);
    if (m_pUnderlineLabel)
        m_pUnderlineLabel->setPosition(m_labelPosition);
    m_pShadowLabel->setPosition(SGPoint(m_labelPosition.x + m_shadowOffset.x, m_labelPosition.y + m_shadowOffset.y));
}

void CShadowLabel::SetString(const char* szText)
{
    if (szText == nullptr)
        szText = "";
    if (m_pMainLabel)
    {
        m_pMainLabel->setString(szText);
        m_pShadowLabel->setString(szText);
    }
    else
    {
        // Without labels there is nothing to write to yet, so the text travels through Init.
        TShadowLabelInitInfo info;
        info.strText = szText;
        static_cast<void>(Init(info));
    }
    Layout();
}

void CShadowLabel::SetDimensions(const SGSize& size)
{
    if (m_pMainLabel == nullptr)
        static_cast<void>(Init(TShadowLabelInitInfo()));
    // Init may have ended without making labels, hence the second test.
    if (m_pMainLabel == nullptr)
        return;
    m_pMainLabel->setDimensions(size);
    m_pShadowLabel->setDimensions(size);
    Layout();
}

void CShadowLabel::SetLabelPosition(const SGPoint& position)
{
    m_labelPosition = position;
}

SGSize CShadowLabel::GetLabelSize()
{
    if (m_pMainLabel == nullptr)
        return SGSize(0, 0);
    m_pMainLabel->updateTexture(true);
    return m_pMainLabel->getContentSize();
}

void CShadowLabel::SetProfileKeys(const std::string& strFirstKey, const std::string& strSecondKey)
{
    m_strFirstKey = strFirstKey;
    m_strSecondKey = strSecondKey;
}

void CShadowLabel::SetShadowColor(const sgColor3B& color)
{
    if (color.r == m_shadowColor.r && color.g == m_shadowColor.g && color.b == m_shadowColor.b)
        return;
    if (m_pShadowLabel)
        m_pShadowLabel->setColor(color);
    m_shadowColor = color;
}

void CShadowLabel::setColor(const sgColor3B& color)
{
    // An equal colour returns early; any other is stored even when no label exists, so that Init
    // can apply it.
    if (color.r == m_color.r && color.g == m_color.g && color.b == m_color.b)
        return;
    if (m_pMainLabel)
        m_pMainLabel->setColor(color);
    m_color = color;
}

void CShadowLabel::setOpacity(uint8_t uOpacity)
{
    m_uOpacity = uOpacity;
    if (m_pMainLabel)
    {
        m_pMainLabel->setOpacity(uOpacity);
        m_pShadowLabel->setOpacity(uOpacity);
    }
}

void CShadowLabel::setOpacityModifyRGB(bool bValue)
{
    if (m_pMainLabel)
    {
        m_pMainLabel->setOpacityModifyRGB(bValue);
        m_pShadowLabel->setOpacityModifyRGB(bValue);
    }
}

bool CShadowLabel::isOpacityModifyRGB()
{
    return m_pMainLabel ? m_pMainLabel->isOpacityModifyRGB() : false;
}

void CShadowLabel::Press()
{
    m_bPressed = true;
    if (m_nLinkMode == kNick)
    {
        // The scale is read at the moment of the press, so the growth adds to whatever the owner
        // set: 0.8 becomes 0.85 and later exactly 0.8 again.
        m_fScaleBeforePress = getScale();
        setScale(m_fScaleBeforePress + kNickPressGrowth);
    }
}

// Acts only while a press is on, so move, cancel and Release can all call it without writing back
// an outdated scale.
void CShadowLabel::Unpress()
{
    if (!m_bPressed)
        return;
    m_bPressed = false;
    if (m_nLinkMode == kNick)
        setScale(m_fScaleBeforePress);
}

bool CShadowLabel::sgTouchBegan(SGTouch* pTouch, SGEvent* /*pEvent*/)
{
    if (m_nLinkMode == kPlainText || m_pMainLabel == nullptr || !Inside(m_pMainLabel, pTouch))
        return false;
    Press();
    return true;
}

void CShadowLabel::sgTouchMoved(SGTouch* pTouch, SGEvent* /*pEvent*/)
{
    // Sliding off the text ends the press for good: sliding back does not renew it, and
    // sgTouchEnded then does nothing.
    if (m_bPressed && !Inside(m_pMainLabel, pTouch))
        Unpress();
}

void CShadowLabel::sgTouchEnded(SGTouch* pTouch, SGEvent* pEvent)
{
    if (!m_bPressed)
        return;
    SGLayer::sgTouchEnded(pTouch, pEvent);
    // The press ends before the handler or the listeners run, so they find the label unpressed and
    // at its normal scale.
    Unpress();
    if (m_nLinkMode == kNick)
    {
        if (!OpenProfile({m_pMainLabel->getString(), m_strFirstKey, m_strSecondKey}))
            g_pLogFunc("INFO", "CShadowLabel::sgTouchEnded(): no public profile screen to open");
    }
    else if (m_nLinkMode == kLink)
    {
        m_clickEvent.Fire(this);
    }
}

void CShadowLabel::sgTouchCancelled(SGTouch* /*pTouch*/, SGEvent* /*pEvent*/)
{
    Unpress();
}

bool CShadowLabel::OnSGBPropertyString(const char* szName, SGString* pValue)
{
    // Another name skips the parse, and a good value is stored by the parse itself. A null value
    // counts as unreadable text.
    if (Is(szName, "shadowColor") && !ParseShadowColor(pValue ? pValue->getCString() : nullptr, m_shadowColor))
        g_pLogFunc("WARN", "CShadowLabel: \"shadowColor\" is not three numbers of 0 to 255: the default is kept");
    return true;
}

bool CShadowLabel::OnSGBPropertyCheck(const char* szName, bool bValue)
{
    if (Is(szName, "cropWithEllypsis"))
    {
        m_bCropWithEllipsis = bValue;
        if (m_pMainLabel)
            m_pMainLabel->setTruncateWithEllipsis(bValue);
        return true;
    }
    if (Is(szName, "link") || Is(szName, "nick"))
    {
        // Only a ticked box sets the mode, so an unticked "nick" read after a ticked "link" does
        // not undo it. If both are ticked, the later one wins.
        if (bValue)
            m_nLinkMode = Is(szName, "link") ? kLink : kNick;
        return true;
    }
    return CBaseSGBLayer::OnSGBPropertyCheck(szName, bValue);
}

bool CShadowLabel::OnSGBPropertyInteger(const char* szName, int nValue)
{
    if (!Is(szName, "shadowOpacity"))
        return CBaseSGBLayer::OnSGBPropertyInteger(szName, nValue);
    // Stored unchecked; Init clamps it, so 300 with a text opacity of 250 ends as 250.
    m_nShadowOpacity = nValue;
    return true;
}

bool CShadowLabel::OnSGBPropertyFontTTF(const char* szName, SGString* pFont)
{
    if (!Is(szName, "fontName"))
        return CBaseSGBLayer::OnSGBPropertyFontTTF(szName, pFont);
    m_strFontName = pFont ? pFont->getCString() : "";
    return true;
}

bool CShadowLabel::OnSGBPropertyFloat(const char* szName, float fValue)
{
    if (!Is(szName, "fontSize"))
        return CBaseSGBLayer::OnSGBPropertyFloat(szName, fValue);
    // The size goes through FontSizeForLanguage, so GetFontSize may differ from the number in the
    // layout.
    m_fFontSize = CCustomLabelTTF::FontSizeForLanguage(fValue);
    return true;
}

bool CShadowLabel::OnSGBPropertySize(const char* szName, SGSize size)
{
    if (!Is(szName, "dimensions"))
        return CBaseSGBLayer::OnSGBPropertySize(szName, size);
    // The box has no field of its own: it becomes the content size, where MakeLabel finds it.
    setContentSize(size);
    return true;
}

bool CShadowLabel::OnSGBPropertyIntegerLabeled(const char* szName, int nValue)
{
    if (Is(szName, "horizontalAlignment"))
        m_nHorizontalAlignment = nValue;
    else if (Is(szName, "verticalAlignment"))
        m_nVerticalAlignment = nValue;
    else
        return CBaseSGBLayer::OnSGBPropertyIntegerLabeled(szName, nValue);
    return true;
}

bool CShadowLabel::OnSGBPropertyText(const char* szName, SGString* pText)
{
    if (!Is(szName, "string"))
        return CBaseSGBLayer::OnSGBPropertyText(szName, pText);
    // Init shows this text only when its info sets bUseLayoutText; otherwise strText is taken.
    m_strLayoutText = pText ? pText->getCString() : "";
    return true;
}

bool CShadowLabel::OnSGBPropertyColor3(const char* szName, sgColor3B color)
{
    if (!Is(szName, "color"))
        return CBaseSGBLayer::OnSGBPropertyColor3(szName, color);
    m_color = color;
    return true;
}

bool CShadowLabel::OnSGBPropertyByte(const char* szName, unsigned char uValue)
{
    if (!Is(szName, "opacity"))
        return CBaseSGBLayer::OnSGBPropertyByte(szName, uValue);
    m_uOpacity = uValue;
    return true;
}
