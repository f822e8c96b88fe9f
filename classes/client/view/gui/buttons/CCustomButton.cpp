/*
 * Turns layout properties into a working button in two stages. The OnSGBProperty methods mostly
 * just store values; SetSGBName then builds the engine control from them, so frames, preferred
 * size, anchor and zoom that come later do not reach it. Init adds the two labels, the click
 * handler and the enabled state, and can run again because it releases the earlier labels first. A
 * tap reaches the code's handler through OnControlClick and the layout's own through
 * OnLayoutControlEvent, both with this button as the sender.
 */
#include "classes/client/view/gui/buttons/CCustomButton.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/IGameSound.h"
#include "extensions/GUI/SGControlButton.h"
#include "extensions/GUI/SGInvocation.h"
#include "extensions/GUI/SGScale9Sprite.h"
#include "sg2d/cocoa/SGString.h"
#include "sg2d/label_nodes/SGLabelTTF.h"
#include "sg2d/sgMacros.h"
#include "sg2d/sprite_nodes/SGSpriteFrame.h"

#include <cstring>

using namespace sg2d;
using namespace sg2d::extension;

namespace
{
constexpr int kCentred = 1;
// Maps the index used by the colour and frame arrays to the control's state value: index 2 is
// state 4, not 3.
const int kStates[3] = {CCustomButton::kStateNormal, CCustomButton::kStateHighlighted, CCustomButton::kStateDisabled};

bool Is(const char* szName, const char* szWanted)
{
    // A null name matches nothing; strcmp must not be given one.
    return szName != nullptr && std::strcmp(szName, szWanted) == 0;
}

// "r,g,b"; anything else keeps the colour, as the labels do.
void ReadColour(const char* szName, SGString* pValue, sgColor3B& colour)
{
    if (!CShadowLabel::ParseShadowColor(pValue ? pValue->getCString() : nullptr, colour))
        g_pLogFunc("WARN", "CCustomButton: \"%s\" is not three numbers of 0 to 255: the default is kept", szName);
}

// The state index (0 normal, 1 highlighted, 2 disabled) of a "name|1".."name|3" property, or -1.
int StateIndex(const char* szName, const char* szBase)
{
    // The name must not be null. With the base "titleColor", "titleColor|3" has its bar at index
    // 10 and gives 2, while "titleColor|12" gives -1 because a second character follows the digit.
    // The prefix is compared first, so index uLength is at most the name's terminator.
    const size_t uLength = std::strlen(szBase);
    if (std::strncmp(szName, szBase, uLength) != 0 || szName[uLength] != '|')
        return -1;
    const char* szState = szName + uLength + 1;
    if (szState[0] < '1' || szState[0] > '3' || szState[1] != '\0')
        return -1;
    return szState[0] - '1';
}
} // namespace

CCustomButton::CCustomButton() = default;

CCustomButton::~CCustomButton()
{
    CCustomButton::Release();
}

void CCustomButton::onEnter()
{
    // A button that no code has set up starts itself here with the layout's title as a text key.
    // It has no click handler then, but the layout's control block still works.
    if (!IsInitialised())
        (void)Init(TCustomButtonInitInfo("", true, nullptr, nullptr, nullptr));
    CBaseSGBLayer::onEnter();
}

bool CCustomButton::Init(const CSceneLayer::TInitInfo& info)
{
    const auto* pInfo = dynamic_cast<const TCustomButtonInitInfo*>(&info);
    SGAssert(pInfo != nullptr);
    Release();
    if (!CBaseSGBLayer::Init(info) || !IsInitialised())
        return IsInitialised();
    m_clickHandler = pInfo->handler;
    m_pClickTarget = pInfo->target;
    // The layout's title is kept apart from m_strTitle, which holds the text after localization,
    // so a later Init with an empty title starts from the original key again.
    const std::string& strTitle = pInfo->title.empty() ? m_strLayoutTitle : pInfo->title;
    m_strTitle = pInfo->localize ? IGameLocalization::Get().Localize(strTitle) : strTitle;
    BuildLabels();
    // Needs the labels, as it colours them too. m_bEnabled is the layout's value and SetEnabled
    // does not change it, so a repeated Init undoes an earlier SetEnabled; without an "enabled"
    // property the button starts disabled.
    SetEnabled(m_bEnabled);
    if (pInfo->clipNode != nullptr && m_pControlButton != nullptr)
        m_pSlideProxy = SetupButton(m_pControlButton, nullptr, pInfo->clipNode);
    return IsInitialised();
}

void CCustomButton::Setup(CCustomButton* pButton, const std::string& strTitle, bool bLocalize,
                          SEL_SGControlHandler handler, SGObject* pTarget)
{
    if (pButton != nullptr)
        (void)pButton->Init(TCustomButtonInitInfo(strTitle, bLocalize, handler, pTarget, nullptr));
}

void CCustomButton::Release()
{
    if (!IsInitialised())
        return;
    // This method keeps the control button, so labels left on it would show beside the pair that
    // the next Init adds.
    for (SGLabelTTF** ppLabel : {&m_pTitleLabel, &m_pShadowLabel})
    {
        if (*ppLabel != nullptr)
            (*ppLabel)->removeFromParentAndCleanup(true);
        *ppLabel = nullptr;
    }
    // The proxy is one of the layer's components: the base releases it.
    m_pSlideProxy = nullptr;
    CBaseSGBLayer::Release();
}

void CCustomButton::SetSGBName(const char* szName)
{
    CBaseSGBLayer::SetSGBName(szName);
    // The control is built once; a later call only passes the name to the base.
    if (m_pControlButton != nullptr)
        return;
    m_pControlButton = SGControlButton::createWithTitle("", m_strFontName.c_str(), m_fFontSize);
    m_pControlButton->addTargetWithActionForControlEvents(this, sgcontrol_selector(CCustomButton::OnControlClick),
                                                          SGControlEventTouchUpInside);
    for (int i = 0; i < 3; ++i)
        if (m_backgroundFrames[i] != nullptr)
            m_pControlButton->setBackgroundSpriteFrameForState(m_backgroundFrames[i], kStates[i]);
    // OnControlClick plays the button's own release sound, so the control's sound is turned off.
    m_pControlButton->setClickSound(false);
    m_pControlButton->setZoomOnTouchDown(m_bZoomOnTouchDown);
    // The tag moves to the control and this node gets -1. Handlers receive this node as the
    // sender, so they find the layout's tag on GetControlButton(), not on the sender.
    m_pControlButton->setTag(getTag());
    setTag(-1);
    m_pControlButton->setPreferredSize(m_preferredSize);
    m_pControlButton->setAnchorPoint(m_anchorPoint);
    // With the position at zero, the layout's anchor point of the control lies on this node's
    // origin.
    m_pControlButton->setPosition(SGPointZero);
    addChild(m_pControlButton);
    // Covers a control block that was read before the control existed; OnSGBPropertyBlockSGControl
    // covers the opposite order.
    AttachLayoutHandler();
}

void CCustomButton::AttachLayoutHandler()
{
    // The flag keeps a second block from registering twice, which would call the handler twice for
    // one event. A later block still changes the handler and target, which are read at each event,
    // but not the registered event mask.
    if (m_bLayoutHandlerAttached || m_pControlButton == nullptr || m_controlBlock.mSELSGControlHandler == nullptr ||
        m_controlBlock.mTarget == nullptr)
        return;
    m_pControlButton->addTargetWithActionForControlEvents(this, sgcontrol_selector(CCustomButton::OnLayoutControlEvent),
                                                          m_controlBlock.mControlEvents);
    m_bLayoutHandlerAttached = true;
}

void CCustomButton::OnLayoutControlEvent(SGObject*, unsigned int uEvent)
{
    if (m_pControlButton == nullptr || !m_pControlButton->isEnabled())
        return;
    // Code that gives the button the layout's own handler and target already answers the click.
    if (uEvent == SGControlEventTouchUpInside && m_clickHandler == m_controlBlock.mSELSGControlHandler &&
        m_pClickTarget == m_controlBlock.mTarget)
        return;
    // Reached for the other events, or when the code's handler or target differs from the
    // layout's. In the second case one tap calls both handlers, each once.
    SGInvocation invocation(m_controlBlock.mTarget, m_controlBlock.mSELSGControlHandler, static_cast<int>(uEvent));
    invocation.invoke(this);
}

void CCustomButton::BuildLabels()
{
    if (m_pControlButton == nullptr)
        return;
    auto make = [this]()
    {
        SGLabelTTF* pLabel = SGLabelTTF::createWithDimensions(m_strTitle.c_str(), m_strFontName.c_str(), m_fFontSize,
                                                              SGSizeZero, kCentred, kCentred);
        pLabel->setAnchorPoint(m_labelAnchorPoint);
        pLabel->setTruncateWithEllipsis(m_bCropWithEllipsis);
        return pLabel;
    };
    m_pTitleLabel = make();
    m_pShadowLabel = make();
    m_pTitleLabel->setColor(m_titleColors[0]);
    m_pShadowLabel->setColor(m_shadowColor);
    // Only the low eight bits count: 127 stays 127, but 256 would become 0 and 300 would become
    // 44.
    m_pShadowLabel->setOpacity(static_cast<uint8_t>(m_nShadowOpacity & 0xFF));
    // Must be set before LayoutLabels, which adds it to the centre.
    m_shadowOffset = SGPoint(1, -1);
    LayoutLabels();
    // The shadow is added first so that the title is drawn over it.
    m_pControlButton->addChild(m_pShadowLabel);
    m_pControlButton->addChild(m_pTitleLabel);
}

void CCustomButton::LayoutLabels()
{
    // Both labels are created in BuildLabels and cleared in Release together, so testing the title
    // label covers the shadow as well.
    if (m_pControlButton == nullptr || m_pTitleLabel == nullptr)
        return;
    const SGSize& size = m_pControlButton->getContentSize();
    // A control of 200 by 60 puts the title at (100, 30) and the shadow at (101, 29). Which point
    // of the text lies there is set by the layout's labelAnchorPoint.
    m_labelCentre = SGPoint(size.width * 0.5f, size.height * 0.5f);
    m_pTitleLabel->setPosition(m_labelCentre);
    m_pShadowLabel->setPosition(SGPoint(m_labelCentre.x + m_shadowOffset.x, m_labelCentre.y + m_shadowOffset.y));
}

void CCustomButton::SetTitle(const char* szTitle)
{
    const char* szText = szTitle ? szTitle : "";
    // With labels present the text is shown unlocalized. Otherwise Init runs with the handler and
    // target already stored, so they are not lost, and an empty text then brings up the layout's
    // title instead of a blank one.
    if (m_pTitleLabel != nullptr)
    {
        m_strTitle = szText;
        m_pTitleLabel->setString(szText);
        m_pShadowLabel->setString(szText);
    }
    else
        (void)Init(TCustomButtonInitInfo(szText, true, m_clickHandler, m_pClickTarget, nullptr));
    LayoutLabels();
}

void CCustomButton::SetEnabled(bool bEnabled)
{
    if (m_pControlButton == nullptr)
        return;
    m_pControlButton->setEnabled(bEnabled);
    // Index 0 is the normal colour and index 2 the disabled one, as StateIndex numbers them.
    if (m_pTitleLabel != nullptr)
        m_pTitleLabel->setColor(bEnabled ? m_titleColors[0] : m_titleColors[2]);
    if (m_pShadowLabel != nullptr)
        m_pShadowLabel->setColor(bEnabled ? m_shadowColor : m_disabledShadowColor);
}

void CCustomButton::SetBackgroundColor(const sgColor3B& color)
{
    // A state without a sprite is passed over, and so is the whole call while there is no control.
    for (int nState : kStates)
        if (SGScale9Sprite* pSprite = GetBackgroundSprite(nState))
            pSprite->setColor(color);
}

SGScale9Sprite* CCustomButton::GetBackgroundSprite(int nState)
{
    return m_pControlButton ? m_pControlButton->getBackgroundSpriteForState(nState) : nullptr;
}

void CCustomButton::OnControlClick(SGObject*, unsigned int uEvent)
{
    if (m_pControlButton == nullptr || !m_pControlButton->isEnabled())
        return;
    // An empty "soundRelease" in the layout makes the button silent; without that property the
    // default sound is played.
    if (!m_strReleaseSound.empty())
        IGameSound::Get().PlayEffect(m_strReleaseSound, false);
    SGInvocation invocation(m_pClickTarget, m_clickHandler, static_cast<int>(uEvent));
    invocation.invoke(this);
}

bool CCustomButton::OnSGBPropertyString(const char* szName, SGString* pValue)
{
    // The "string" property writes the same two members, so whichever is read last wins.
    if (Is(szName, "title|1"))
        m_strTitle = m_strLayoutTitle = pValue ? pValue->getCString() : "";
    else if (Is(szName, "soundRelease"))
        m_strReleaseSound = pValue ? pValue->getCString() : "";
    else if (Is(szName, "shadowColor"))
        ReadColour(szName, pValue, m_shadowColor);
    else if (Is(szName, "shadowColorDisabled"))
        ReadColour(szName, pValue, m_disabledShadowColor);
    return true;
}

bool CCustomButton::OnSGBPropertyCheck(const char* szName, bool bValue)
{
    // Only stored here: "enabled" takes effect in Init, "zoomOnTouchDown" in SetSGBName and
    // "cropWithEllypsis" when the labels are built.
    if (Is(szName, "enabled"))
        m_bEnabled = bValue;
    else if (Is(szName, "zoomOnTouchDown"))
        m_bZoomOnTouchDown = bValue;
    else if (Is(szName, "cropWithEllypsis"))
        m_bCropWithEllipsis = bValue;
    else if (Is(szName, "ignoreAnchorPointForPosition"))
        m_bIgnoreAnchor = bValue;
    else
        return false;
    return true;
}

bool CCustomButton::OnSGBPropertyInteger(const char* szName, int nValue)
{
    if (!Is(szName, "shadowOpacity"))
        return false;
    m_nShadowOpacity = nValue;
    return true;
}

bool CCustomButton::OnSGBPropertySpriteFrame(const char* szName, SGSpriteFrame* pFrame)
{
    sg2d::SGRef<SGSpriteFrame>* pSlot = nullptr;
    // StateIndex cannot take a null name, hence the test before it. "backgroundSpriteFrame|1"
    // fills slot 0, and a slot left null is skipped when SetSGBName sets the frames.
    if (Is(szName, "displayFrame"))
        pSlot = &m_pDisplayFrame;
    else if (const int nIndex = szName ? StateIndex(szName, "backgroundSpriteFrame") : -1; nIndex >= 0)
        pSlot = &m_backgroundFrames[nIndex];
    else
        return false;
    pSlot->reset(pFrame);
    return true;
}

bool CCustomButton::OnSGBPropertyFontTTF(const char* szName, SGString* pValue)
{
    if (!Is(szName, "titleTTF|1"))
        return false;
    m_strFontName = pValue ? pValue->getCString() : "";
    return true;
}

bool CCustomButton::OnSGBPropertyFloat(const char* szName, float fValue)
{
    if (!Is(szName, "titleTTFSize|1"))
        return false;
    m_fFontSize = fValue;
    return true;
}

bool CCustomButton::OnSGBPropertySize(const char* szName, SGSize size)
{
    if (!Is(szName, "preferedSize"))
        return false;
    m_preferredSize = size;
    return true;
}

bool CCustomButton::OnSGBPropertyText(const char* szName, SGString* pValue)
{
    if (!Is(szName, "string"))
        return false;
    m_strTitle = m_strLayoutTitle = pValue ? pValue->getCString() : "";
    return true;
}

bool CCustomButton::OnSGBPropertyColor3(const char* szName, sgColor3B color)
{
    // "titleColor|3" fills index 2, the colour SetEnabled(false) gives the title.
    const int nIndex = szName ? StateIndex(szName, "titleColor") : -1;
    if (nIndex < 0)
        return false;
    m_titleColors[nIndex] = color;
    return true;
}

bool CCustomButton::OnSGBPropertyByte(const char* szName, unsigned char uValue)
{
    if (!Is(szName, "opacity"))
        return false;
    m_uOpacity = uValue;
    return true;
}

bool CCustomButton::OnSGBPropertyPoint(const char* szName, SGPoint point)
{
    // The first anchor places the control on this node, the second the text on the control's
    // centre.
    if (Is(szName, "anchorPoint"))
        m_anchorPoint = point;
    else if (Is(szName, "labelAnchorPoint"))
        m_labelAnchorPoint = point;
    else
        return false;
    return true;
}

bool CCustomButton::OnSGBPropertyBlockSGControl(const char* szName, BlockSGControlData* pData)
{
    if (!Is(szName, "sgControl"))
        return false;
    // The block is copied, so pData is not needed after the call. A null one leaves the earlier
    // block in place, and the property still counts as taken.
    if (pData)
        m_controlBlock = *pData;
    AttachLayoutHandler();
    return true;
}
