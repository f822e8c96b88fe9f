/*
 * Runs a push button that shows one title label and one background sprite out of those stored per
 * state. The setters for a state fill four tables, of titles, colours, labels and sprites;
 * needsLayout picks the entries for m_eState, sizes the sprite and then the button around both.
 * The touch methods set m_eState first, then call setHighlighted, which lays out and zooms, and
 * send the control events last. Both create functions end in initWithLabelAndBackgroundSprite,
 * which makes the tables; before that the setters for a state store nothing.
 */
#include "extensions/GUI/SGControlButton.h"

#include "extensions/GUI/RectUnion.h"
#include "extensions/GUI/SGColor3bObject.h"
#include "extensions/GUI/SGScale9Sprite.h"
#include "sg2d/SGDirector.h"
#include "sg2d/SGLabelProtocol.h"
#include "sg2d/actions/SGScaleTo.h"
#include "sg2d/cocoa/SGDictionary.h"
#include "sg2d/cocoa/SGString.h"
#include "sg2d/label_nodes/SGLabelBMFont.h"
#include "sg2d/label_nodes/SGLabelTTF.h"
#include "sg2d/platform/SGAudioEngine.h"
#include "sg2d/platform/SGFileUtils.h"
#include "sg2d/sgMacros.h"

using namespace sg2d;

namespace sg2d::extension
{
namespace
{
constexpr const char* kClickSound = "sound/FX_BUTTON_001.wav";

// The entry of the state, else the entry of the normal state.
SGObject* entryForState(SGDictionary* pTable, int state)
{
    // The result is null before init has made the table and when neither state has an entry, so
    // callers have to check it.
    if (pTable == nullptr)
        return nullptr;
    SGObject* pEntry = pTable->objectForKey(state);
    return pEntry != nullptr ? pEntry : pTable->objectForKey(SGControlStateNormal);
}

SGRect boxOrZero(SGNode* pNode)
{
    // A missing node counts as a zero rectangle, which lets needsLayout measure before a label or
    // sprite is there.
    return pNode != nullptr ? pNode->boundingBox() : SGRectZero;
}
} // namespace

// m_bParentInited and m_bZoomOnTouchDown start false on purpose for SGControl::init: its virtual
// setter calls then neither lay out nor start a zoom.
SGControlButton::SGControlButton()
    : m_pCurrentTitle(nullptr), m_currentTitleColor(sgc3(255, 255, 255)), m_bDoesAdjustBackgroundImage(false),
      m_pTitleLabel(nullptr), m_pBackgroundSprite(nullptr), m_bZoomOnTouchDown(false), m_bIsPushed(false),
      m_bParentInited(false), m_bClickSound(false), m_pTitleDispatchTable(nullptr), m_pTitleColorDispatchTable(nullptr),
      m_pTitleLabelDispatchTable(nullptr), m_pBackgroundSpriteDispatchTable(nullptr), m_nMarginV(2), m_nMarginH(8)
{
}

SGControlButton::~SGControlButton()
{
    // These references are separate from those the node holds on its children, so each retained
    // member needs its own release.
    SG_SAFE_RELEASE(m_pCurrentTitle);
    SG_SAFE_RELEASE(m_pTitleLabel);
    SG_SAFE_RELEASE(m_pBackgroundSprite);
    SG_SAFE_RELEASE(m_pTitleDispatchTable);
    SG_SAFE_RELEASE(m_pTitleColorDispatchTable);
    SG_SAFE_RELEASE(m_pTitleLabelDispatchTable);
    SG_SAFE_RELEASE(m_pBackgroundSpriteDispatchTable);
}

SGControlButton* SGControlButton::create()
{
    SGControlButton* pButton = new SGControlButton();
    if (pButton->init())
        return static_cast<SGControlButton*>(pButton->autorelease());
    delete pButton;
    return nullptr;
}

SGControlButton* SGControlButton::createWithTitle(const char* szTitle, const char* szFontName, float fFontSize)
{
    SGControlButton* pButton = new SGControlButton();
    // A null title is replaced because the init method takes a std::string, which must not be
    // built from a null pointer.
    if (pButton->initWithTitleAndFontNameAndFontSize(szTitle != nullptr ? szTitle : "", szFontName, fFontSize))
        return static_cast<SGControlButton*>(pButton->autorelease());
    delete pButton;
    return nullptr;
}

bool SGControlButton::init()
{
    return initWithLabelAndBackgroundSprite(SGLabelTTF::create("", "Helvetica", 12), SGScale9Sprite::create());
}

bool SGControlButton::initWithTitleAndFontNameAndFontSize(const std::string& strTitle, const char* szFontName,
                                                          float fFontSize)
{
    return initWithLabelAndBackgroundSprite(SGLabelTTF::create(strTitle.c_str(), szFontName, fFontSize),
                                            SGScale9Sprite::create());
}

bool SGControlButton::initWithBackgroundSprite(SGScale9Sprite* pSprite)
{
    return initWithLabelAndBackgroundSprite(SGLabelTTF::create("", "Arial", 30), pSprite);
}

bool SGControlButton::initWithLabelAndBackgroundSprite(SGNode* node, SGScale9Sprite* backgroundSprite)
{
    // The base init is named explicitly, since the button's own init leads back to this method.
    if (!SGControl::init())
        return false;
    SGAssert(node != NULL);
    SGAssert(backgroundSprite != NULL);

    // From here on needsLayout does its work, even while the tables are still being made; it
    // accepts missing tables, labels and sprites.
    m_bParentInited = true;
    setTitleDispatchTable(SGDictionary::create());
    setTitleColorDispatchTable(SGDictionary::create());
    setTitleLabelDispatchTable(SGDictionary::create());
    setBackgroundSpriteDispatchTable(SGDictionary::create());
    setTouchEnabled(true);

    m_bIsPushed = false;
    m_bZoomOnTouchDown = true;
    m_bClickSound = true;
    SG_SAFE_RELEASE(m_pCurrentTitle);
    m_pCurrentTitle = nullptr;
    m_bDoesAdjustBackgroundImage = true;
    needsLayout();
    // A zero size selects the mode in which the background follows the title plus margins.
    setPreferredSize(SGSizeZero);

    ignoreAnchorPointForPosition(false);
    setAnchorPoint(SGPoint(0.5f, 0.5f));

    setTitleLabel(node);
    setBackgroundSprite(backgroundSprite);
    // On a first init no label or sprite is a child yet, so these calls only record the button's
    // own values. The label keeps its colour, which is read below for the normal state.
    setColor(sgc3(255, 255, 255));
    setOpacity(255);
    setOpacityModifyRGB(true);

    SGLabelProtocol* pLabel = dynamic_cast<SGLabelProtocol*>(node);
    SGRGBAProtocol* pRGBA = dynamic_cast<SGRGBAProtocol*>(node);
    // The state is normal here, so each of these four setters lays the button out. The label and
    // sprite assigned above drop out in the first of those layouts, as their tables are still
    // empty, and come back once their own setters have stored them.
    setTitleForState(SGString::create(pLabel != nullptr && pLabel->getString() ? pLabel->getString() : ""),
                     SGControlStateNormal);
    setTitleColorForState(pRGBA != nullptr ? pRGBA->getColor() : sgc3(255, 255, 255), SGControlStateNormal);
    setTitleLabelForState(node, SGControlStateNormal);
    setBackgroundSpriteForState(backgroundSprite, SGControlStateNormal);

    // setLabelAnchorPoint does not lay out by itself, so the needsLayout after it is what places
    // and measures the label with this anchor.
    setLabelAnchorPoint(SGPoint(0.5f, 0.5f));
    needsLayout();
    return true;
}

void SGControlButton::setTitleLabel(SGNode* pLabel)
{
    // This only holds the label shown at present; setTitleLabelForState is what stores a label and
    // makes it a child. needsLayout calls this on every pass, often with the same label.
    if (pLabel != m_pTitleLabel)
        sgAssignRetained(m_pTitleLabel, pLabel);
}

void SGControlButton::setBackgroundSprite(SGScale9Sprite* pSprite)
{
    if (pSprite != m_pBackgroundSprite)
        sgAssignRetained(m_pBackgroundSprite, pSprite);
}

void SGControlButton::setTitleDispatchTable(SGDictionary* pTable)
{
    if (pTable != m_pTitleDispatchTable)
        sgAssignRetained(m_pTitleDispatchTable, pTable);
}

void SGControlButton::setTitleColorDispatchTable(SGDictionary* pTable)
{
    if (pTable != m_pTitleColorDispatchTable)
        sgAssignRetained(m_pTitleColorDispatchTable, pTable);
}

void SGControlButton::setTitleLabelDispatchTable(SGDictionary* pTable)
{
    if (pTable != m_pTitleLabelDispatchTable)
        sgAssignRetained(m_pTitleLabelDispatchTable, pTable);
}

void SGControlButton::setBackgroundSpriteDispatchTable(SGDictionary* pTable)
{
    if (pTable != m_pBackgroundSpriteDispatchTable)
        sgAssignRetained(m_pBackgroundSpriteDispatchTable, pTable);
}

void SGControlButton::setPreferredSize(const SGSize& size)
{
    // Both sides must be zero for the automatic mode. A size of (100, 0) is a fixed one: the width
    // is 100 and needsLayout takes the height from the title.
    if (size.width == 0 && size.height == 0)
        m_bDoesAdjustBackgroundImage = true;
    else
    {
        m_bDoesAdjustBackgroundImage = false;
        if (m_pBackgroundSpriteDispatchTable != nullptr)
        {
            // The sprites of all states get the size, not just the visible one, because
            // needsLayout reads it back from whichever sprite the state selects.
            SGDictElement* pElement = m_pBackgroundSpriteDispatchTable->firstElement();
            for (; pElement != nullptr; pElement = pElement->nextElement())
                static_cast<SGScale9Sprite*>(pElement->getObject())->setPreferredSize(size);
        }
    }
    // Remembered for sprites that setBackgroundSpriteForState adds later.
    m_preferredSize = size;
    needsLayout();
}

void SGControlButton::setLabelAnchorPoint(const SGPoint& point)
{
    // Kept as a member so that needsLayout can apply it again after the label has changed.
    m_labelAnchorPoint = point;
    if (m_pTitleLabel != nullptr)
        m_pTitleLabel->setAnchorPoint(point);
}

void SGControlButton::setMargins(int nMarginH, int nMarginV)
{
    // The margins are per side and count only in the automatic mode; with a preferred size they
    // change nothing.
    m_nMarginV = nMarginV;
    m_nMarginH = nMarginH;
    needsLayout();
}

void SGControlButton::setEnabled(bool bEnabled)
{
    SGControl::setEnabled(bEnabled);
    needsLayout();
}

void SGControlButton::setSelected(bool bSelected)
{
    SGControl::setSelected(bSelected);
    // The base call has already laid out with the old state, so the layout after this line is the
    // one that shows the selection.
    m_eState = bSelected ? SGControlStateHighlighted : SGControlStateNormal;
    needsLayout();
}

void SGControlButton::setHighlighted(bool bHighlighted)
{
    // m_eState is not touched here: a caller that wants the highlighted look must set it first, as
    // the touch methods do, so that this layout finds it.
    SGControl::setHighlighted(bHighlighted);
    // A zoom still running would work against the new one on the same scale. Stopping it before
    // the early return also ends it when zooming has been switched off.
    stopActionByTag(kZoomActionTag);
    needsLayout();
    if (!m_bZoomOnTouchDown)
        return;
    // Only an enabled, unselected button grows. The target is absolute, so a release during the
    // zoom, say at 1.04, still goes back to 1.0.
    const float fScale = isHighlighted() && isEnabled() && !isSelected() ? 1.1f : 1.0f;
    SGAction* pZoom = SGScaleTo::create(0.05f, fScale);
    pZoom->setTag(kZoomActionTag);
    runAction(pZoom);
}

void SGControlButton::setOpacity(uint8_t opacity)
{
    SGControl::setOpacity(opacity);
    if (m_pBackgroundSpriteDispatchTable == nullptr)
        return;
    // Sprites of hidden states are included, so a state change does not bring back an old opacity.
    // A sprite stored afterwards keeps its own until the next call.
    for (SGDictElement* pElement = m_pBackgroundSpriteDispatchTable->firstElement(); pElement != nullptr;
         pElement = pElement->nextElement())
        static_cast<SGScale9Sprite*>(pElement->getObject())->setOpacity(opacity);
}

SGString* SGControlButton::getTitleForState(int state)
{
    if (m_pTitleDispatchTable == nullptr)
        return SGString::create("");
    // Unlike the case without a table, this can be null, when neither the state nor the normal
    // state has a title.
    return static_cast<SGString*>(entryForState(m_pTitleDispatchTable, state));
}

void SGControlButton::setTitleForState(SGString* pTitle, int state)
{
    if (m_pTitleDispatchTable == nullptr)
        return;
    // A null title just clears the entry, after which the state uses the normal title again.
    m_pTitleDispatchTable->removeObjectForKey(state);
    if (pTitle != nullptr)
        m_pTitleDispatchTable->setObject(pTitle, state);
    // Only the state on show needs a layout now; the others pick up the change when they become
    // current.
    if (getState() == state)
        needsLayout();
}

sgColor3B SGControlButton::getTitleColorForState(int state)
{
    SGColor3bObject* pColour = static_cast<SGColor3bObject*>(entryForState(m_pTitleColorDispatchTable, state));
    return pColour != nullptr ? pColour->value : sgc3(255, 255, 255);
}

void SGControlButton::setTitleColorForState(const sgColor3B& color, int state)
{
    if (m_pTitleColorDispatchTable == nullptr)
        return;
    m_pTitleColorDispatchTable->removeObjectForKey(state);
    SGColor3bObject* pColour = new SGColor3bObject(color);
    m_pTitleColorDispatchTable->setObject(pColour, state);
    // The table holds its own reference, so the one from new is given up and the box lives as long
    // as its entry.
    pColour->release();
    if (getState() == state)
        needsLayout();
}

SGNode* SGControlButton::getTitleLabelForState(int state)
{
    return static_cast<SGNode*>(entryForState(m_pTitleLabelDispatchTable, state));
}

void SGControlButton::setTitleLabelForState(SGNode* pLabel, int state)
{
    if (m_pTitleLabelDispatchTable == nullptr)
        return;
    // The lookup skips the fallback on purpose: entryForState could return the normal state's
    // label, which would then be removed from the button.
    if (SGNode* pPrevious = static_cast<SGNode*>(m_pTitleLabelDispatchTable->objectForKey(state)))
    {
        // The child goes first, while the table's reference still keeps the label alive.
        removeChild(pPrevious, true);
        m_pTitleLabelDispatchTable->removeObjectForKey(state);
    }
    if (pLabel != nullptr)
    {
        m_pTitleLabelDispatchTable->setObject(pLabel, state);
        // Hidden until needsLayout selects it, otherwise the labels of all states would show at
        // once. Order 1 puts it above the background sprites, which are added with the default
        // order.
        pLabel->setVisible(false);
        pLabel->setAnchorPoint(SGPoint(0.5f, 0.5f));
        addChild(pLabel, 1);
    }
    if (getState() == state)
        needsLayout();
}

void SGControlButton::setTitleTTFForState(const char* szFontName, int state)
{
    SGString* pTitle = getTitleForState(state);
    const char* szTitle = pTitle != nullptr ? pTitle->getCString() : "";
    // The new label has size 12 whatever the old one had, so setTitleTTFSizeForState must be
    // called after this, not before.
    setTitleLabelForState(SGLabelTTF::create(szTitle, szFontName, 12), state);
}

const char* SGControlButton::getTitleTTFForState(int state)
{
    // The cast gives null for a missing label and for one of another class, such as a bitmap font
    // label; both yield an empty name.
    SGLabelTTF* pLabel = dynamic_cast<SGLabelTTF*>(getTitleLabelForState(state));
    return pLabel != nullptr ? pLabel->getFontName() : "";
}

void SGControlButton::setTitleTTFSizeForState(float fSize, int state)
{
    // The fallback applies here: for a state without a label of its own, this resizes the normal
    // state's label and so every state that shares it.
    if (SGLabelTTF* pLabel = dynamic_cast<SGLabelTTF*>(getTitleLabelForState(state)))
        pLabel->setFontSize(fSize);
}

float SGControlButton::getTitleTTFSizeForState(int state)
{
    SGLabelTTF* pLabel = dynamic_cast<SGLabelTTF*>(getTitleLabelForState(state));
    return pLabel != nullptr ? pLabel->getFontSize() : 0;
}

void SGControlButton::setTitleBMFontForState(const char* szFntFile, int state)
{
    SGString* pTitle = getTitleForState(state);
    const char* szTitle = pTitle != nullptr ? pTitle->getCString() : "";
    // This replaces the state's whole label, a TTF one included; only the title text carries over.
    setTitleLabelForState(SGLabelBMFont::create(szTitle, szFntFile), state);
}

const char* SGControlButton::getTitleBMFontForState(int state)
{
    SGLabelBMFont* pLabel = dynamic_cast<SGLabelBMFont*>(getTitleLabelForState(state));
    return pLabel != nullptr ? pLabel->getFntFile() : "";
}

SGScale9Sprite* SGControlButton::getBackgroundSpriteForState(int state)
{
    return static_cast<SGScale9Sprite*>(entryForState(m_pBackgroundSpriteDispatchTable, state));
}

void SGControlButton::setBackgroundSpriteForState(SGScale9Sprite* pSprite, int state)
{
    if (m_pBackgroundSpriteDispatchTable == nullptr)
        return;
    // As with labels, only the state's own entry is removed, not the normal sprite it may fall
    // back to.
    if (SGNode* pPrevious = static_cast<SGNode*>(m_pBackgroundSpriteDispatchTable->objectForKey(state)))
    {
        removeChild(pPrevious, true);
        m_pBackgroundSpriteDispatchTable->removeObjectForKey(state);
    }
    if (pSprite != nullptr)
    {
        const SGSize remembered = pSprite->getPreferredSize();
        m_pBackgroundSpriteDispatchTable->setObject(pSprite, state);
        pSprite->setVisible(false);
        pSprite->setAnchorPoint(SGPoint(0.5f, 0.5f));
        addChild(pSprite);
        // Without a preferred size the sprite is left as it is, since needsLayout sizes it from
        // the title.
        if (m_preferredSize.width != 0 || m_preferredSize.height != 0)
        {
            // The same size again would not make the sprite lay its pieces out anew.
            if (remembered.equals(m_preferredSize))
                pSprite->setPreferredSize(SGSize(m_preferredSize.width + 1, m_preferredSize.height + 1));
            pSprite->setPreferredSize(m_preferredSize);
        }
    }
    if (getState() == state)
        needsLayout();
}

void SGControlButton::setBackgroundSpriteFrameForState(SGSpriteFrame* pSpriteFrame, int state)
{
    // When no sprite can be made from the frame, the state keeps the background it had.
    if (SGScale9Sprite* pSprite = SGScale9Sprite::createWithSpriteFrame(pSpriteFrame))
        setBackgroundSpriteForState(pSprite, state);
}

void SGControlButton::needsLayout()
{
    // SGControl::init reaches this method through its setters, before the button has any tables.
    if (!m_bParentInited)
        return;
    // The nodes of the previous layout are hidden before new ones are chosen; at the end only the
    // chosen pair is made visible.
    if (m_pTitleLabel != nullptr)
        m_pTitleLabel->setVisible(false);
    if (m_pBackgroundSprite != nullptr)
        m_pBackgroundSprite->setVisible(false);
    setLabelAnchorPoint(m_labelAnchorPoint);

    SGString* pTitle = getTitleForState(m_eState);
    // Retained before the old title is released, because both are often the same string.
    SG_SAFE_RETAIN(pTitle);
    SG_SAFE_RELEASE(m_pCurrentTitle);
    m_pCurrentTitle = pTitle;
    m_currentTitleColor = getTitleColorForState(m_eState);

    // Label and sprite are put at the same point before measuring, so with middle anchors their
    // union is simply the larger width by the larger height. This centre still belongs to the old
    // size and is replaced below.
    const SGPoint centre(m_obContentSize.width / 2, m_obContentSize.height / 2);
    setTitleLabel(getTitleLabelForState(m_eState));
    if (m_pTitleLabel != nullptr)
    {
        // Text and colour are written at each layout because one label can serve several states: a
        // highlighted state with only its own colour recolours the normal label, and the next
        // normal layout has to undo that.
        if (SGLabelProtocol* pLabel = dynamic_cast<SGLabelProtocol*>(m_pTitleLabel); pLabel && m_pCurrentTitle)
            pLabel->setString(m_pCurrentTitle->getCString());
        if (SGRGBAProtocol* pRGBA = dynamic_cast<SGRGBAProtocol*>(m_pTitleLabel))
            pRGBA->setColor(m_currentTitleColor);
        m_pTitleLabel->setPosition(centre);
    }
    setBackgroundSprite(getBackgroundSpriteForState(m_eState));
    if (m_pBackgroundSprite != nullptr)
        m_pBackgroundSprite->setPosition(centre);

    // Measured only after the text is set, as the title's size depends on it.
    const SGSize titleSize = boxOrZero(m_pTitleLabel).size;
    if (m_pBackgroundSprite != nullptr)
    {
        // With the default margins of 8 and 2, a title of 60 by 20 gives a background of 76 by 24.
        if (m_bDoesAdjustBackgroundImage)
            m_pBackgroundSprite->setContentSize(
                SGSize(titleSize.width + m_nMarginH * 2, titleSize.height + m_nMarginV * 2));
        else
        {
            // A side that is not positive is taken from the title without margins: a preferred
            // (100, 0) with a title of 60 by 20 becomes 100 by 20.
            SGSize preferred = m_pBackgroundSprite->getPreferredSize();
            if (preferred.width <= 0)
                preferred.width = titleSize.width;
            if (preferred.height <= 0)
                preferred.height = titleSize.height;
            m_pBackgroundSprite->setContentSize(preferred);
        }
    }

    const SGRect maxRect = RectUnion(boxOrZero(m_pTitleLabel), boxOrZero(m_pBackgroundSprite));
    // The content size also decides which touches count as inside. A title of 120 by 20 on a
    // background of 100 by 40 makes the button 120 by 40.
    setContentSize(SGSize(maxRect.size.width, maxRect.size.height));
    const SGPoint newCentre(m_obContentSize.width / 2, m_obContentSize.height / 2);
    for (SGNode* pNode : {static_cast<SGNode*>(m_pTitleLabel), static_cast<SGNode*>(m_pBackgroundSprite)})
    {
        if (pNode == nullptr)
            continue;
        pNode->setPosition(newCentre);
        pNode->setVisible(true);
    }
}

bool SGControlButton::sgTouchBegan(SGTouch* pTouch, SGEvent*)
{
    // isVisible covers the button's own flag and hasVisibleParents the ancestors. Returning false
    // leaves the touch unclaimed.
    if (!isTouchInside(pTouch) || !isEnabled() || !isVisible() || !hasVisibleParents())
        return false;
    // Set before setHighlighted, whose layout reads it. The event goes out last, so a handler
    // finds the button already in its pressed state.
    m_eState = SGControlStateHighlighted;
    m_bIsPushed = true;
    setHighlighted(true);
    sendActionsForControlEvents(SGControlEventTouchDown);
    return true;
}

void SGControlButton::sgTouchMoved(SGTouch* pTouch, SGEvent*)
{
    // A handler may disable or select the button while the finger is down; the highlight is then
    // dropped and no more drag events are sent for such moves.
    if (!isEnabled() || !m_bIsPushed || isSelected())
    {
        if (isHighlighted())
            setHighlighted(false);
        return;
    }
    // The highlighted flag remembers whether the previous move was inside. Moving out, further
    // outside and back in therefore sends drag exit, drag outside and drag enter, and staying in
    // sends drag inside.
    const bool bInside = isTouchInside(pTouch);
    if (bInside && !isHighlighted())
    {
        m_eState = SGControlStateHighlighted;
        setHighlighted(true);
        sendActionsForControlEvents(SGControlEventTouchDragEnter);
    }
    else if (bInside)
        sendActionsForControlEvents(SGControlEventTouchDragInside);
    else if (isHighlighted())
    {
        m_eState = SGControlStateNormal;
        setHighlighted(false);
        sendActionsForControlEvents(SGControlEventTouchDragExit);
    }
    else
        sendActionsForControlEvents(SGControlEventTouchDragOutside);
}

void SGControlButton::sgTouchEnded(SGTouch* pTouch, SGEvent*)
{
    // The pressed state is cleared before any action is sent, so what a handler sets, such as a
    // disabled state, is not overwritten afterwards.
    m_eState = SGControlStateNormal;
    m_bIsPushed = false;
    setHighlighted(false);
    if (!isTouchInside(pTouch))
    {
        sendActionsForControlEvents(SGControlEventTouchUpOutside);
        return;
    }
    // The sound is started before the actions, and nothing uses the button after the send, because
    // a handler may have let go of it.
    if (m_bClickSound && SGDirector::sharedDirector()->isButtonSoundEnabled())
        SGAudioEngine::sharedEngine()->playEffect(SGFileUtils::sharedFileUtils()->fullPathFromRelativePath(kClickSound),
                                                  false);
    sendActionsForControlEvents(SGControlEventTouchUpInside);
}

void SGControlButton::sgTouchCancelled(SGTouch*, SGEvent*)
{
    // A cancelled touch is reset like an ended one, but its position is not tested: neither a
    // touch up event nor the click sound follows.
    m_eState = SGControlStateNormal;
    m_bIsPushed = false;
    setHighlighted(false);
    sendActionsForControlEvents(SGControlEventTouchCancel);
}
} // namespace sg2d::extension
