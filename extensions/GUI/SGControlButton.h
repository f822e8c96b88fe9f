/*
 * Declares a control that keeps a title, title colour, title label and background for each control
 * state and draws the ones in use through one current label and one current background. Setters
 * change either the current pieces or the entry for one state, and the per-state entries sit in
 * four dictionaries that can also be replaced whole. Touches arrive through the overridden
 * handlers, and changes of enabled, selected or highlighted state through their own overrides.
 * needsLayout is overridden too, as the place where size depends on title, margins and preferred
 * size.
 */
#pragma once

#include "extensions/GUI/SGControl.h"

#include <string>

namespace sg2d
{
// Only pointers to these classes appear below, so a declaration is enough; code that uses their
// members must include their own headers.
class SGSpriteFrame;
class SGString;
} // namespace sg2d

namespace sg2d::extension
{
class SGScale9Sprite;

// The push button: a title label over a nine-slice background, both per control state, sized to its title plus
// margins or to a preferred size, zooming while pressed, sending control events and playing the click sound when
// released inside.
class SGControlButton : public SGControl
{
public:
    SGControlButton();
    ~SGControlButton() override;

    static SGControlButton* create();
    static SGControlButton* createWithTitle(const char* szTitle, const char* szFontName, float fFontSize);

    virtual sg2d::SGString* getCurrentTitle() { return m_pCurrentTitle; }
    // Returns a reference to the member, so a caller that keeps the reference sees later colour
    // changes; copy the value to hold on to it.
    virtual const sg2d::sgColor3B& getCurrentTitleColor() { return m_currentTitleColor; }
    virtual sg2d::SGNode* getTitleLabel() { return m_pTitleLabel; }
    virtual void setTitleLabel(sg2d::SGNode* pLabel);
    virtual SGScale9Sprite* getBackgroundSprite() { return m_pBackgroundSprite; }
    virtual void setBackgroundSprite(SGScale9Sprite* pSprite);
    // Returned by value, unlike the label anchor below, so the result doesn't follow later
    // changes.
    virtual sg2d::SGSize getPreferredSize() { return m_preferredSize; }
    virtual void setPreferredSize(const sg2d::SGSize& size);
    virtual bool getZoomOnTouchDown() { return m_bZoomOnTouchDown; }
    // Stores the flag and nothing else; a zoom already running is not touched by this call.
    virtual void setZoomOnTouchDown(bool bZoom) { m_bZoomOnTouchDown = bZoom; }
    virtual const sg2d::SGPoint& getLabelAnchorPoint() { return m_labelAnchorPoint; }
    virtual void setLabelAnchorPoint(const sg2d::SGPoint& point);
    // Hands out the table itself, not a copy. Editing it through this pointer runs none of the
    // button's setters.
    virtual sg2d::SGDictionary* getTitleDispatchTable() { return m_pTitleDispatchTable; }
    virtual void setTitleDispatchTable(sg2d::SGDictionary* pTable);
    virtual sg2d::SGDictionary* getTitleColorDispatchTable() { return m_pTitleColorDispatchTable; }
    virtual void setTitleColorDispatchTable(sg2d::SGDictionary* pTable);
    virtual sg2d::SGDictionary* getTitleLabelDispatchTable() { return m_pTitleLabelDispatchTable; }
    virtual void setTitleLabelDispatchTable(sg2d::SGDictionary* pTable);
    virtual sg2d::SGDictionary* getBackgroundSpriteDispatchTable() { return m_pBackgroundSpriteDispatchTable; }
    virtual void setBackgroundSpriteDispatchTable(sg2d::SGDictionary* pTable);
    virtual int getVerticalMargin() { return m_nMarginV; }
    virtual int getHorizontalMargin() { return m_nMarginH; }
    // Horizontal margin first, although the getters and the fields list the vertical one first;
    // swapped arguments still compile because both are int.
    virtual void setMargins(int nMarginH, int nMarginV);
    virtual bool initWithLabelAndBackgroundSprite(sg2d::SGNode* pLabel, SGScale9Sprite* pBackgroundSprite);
    // The title is a std::string, which must not be built from a null pointer, so a C string
    // passed here has to be non-null.
    virtual bool initWithTitleAndFontNameAndFontSize(const std::string& strTitle, const char* szFontName,
                                                     float fFontSize);
    virtual bool initWithBackgroundSprite(SGScale9Sprite* pSprite);
    virtual sg2d::SGString* getTitleForState(int state);
    virtual void setTitleForState(sg2d::SGString* pTitle, int state);
    // By value, unlike getCurrentTitleColor, so the result is independent of the button's later
    // changes.
    virtual sg2d::sgColor3B getTitleColorForState(int state);
    virtual void setTitleColorForState(const sg2d::sgColor3B& color, int state);
    virtual sg2d::SGNode* getTitleLabelForState(int state);
    virtual void setTitleLabelForState(sg2d::SGNode* pLabel, int state);
    virtual void setTitleTTFForState(const char* szFontName, int state);
    virtual const char* getTitleTTFForState(int state);
    virtual void setTitleTTFSizeForState(float fSize, int state);
    virtual float getTitleTTFSizeForState(int state);
    virtual void setTitleBMFontForState(const char* szFntFile, int state);
    virtual const char* getTitleBMFontForState(int state);
    virtual SGScale9Sprite* getBackgroundSpriteForState(int state);
    virtual void setBackgroundSpriteForState(SGScale9Sprite* pSprite, int state);
    // Takes a bare frame instead of a ready nine-slice sprite. The button loader calls it with a
    // non-null frame only.
    virtual void setBackgroundSpriteFrameForState(sg2d::SGSpriteFrame* pSpriteFrame, int state);

    bool sgTouchBegan(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;
    void sgTouchMoved(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;
    void sgTouchEnded(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;
    void sgTouchCancelled(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;
    void setOpacity(uint8_t opacity) override;
    // Reports the button's own stored value, not the opacity of its label or background.
    uint8_t getOpacity() override { return m_cOpacity; }
    void setEnabled(bool bEnabled) override;
    void setSelected(bool bSelected) override;
    void setHighlighted(bool bHighlighted) override;
    void needsLayout() override;
    bool init() override;

    bool getClickSound() const { return m_bClickSound; }
    // The game's own buttons may switch the click off.
    void setClickSound(bool bClickSound) { m_bClickSound = bClickSound; }
    bool isPushed() const { return m_bIsPushed; }

    // Tag of the zoom action run while pressed.
    static constexpr int kZoomActionTag = static_cast<int>(0xCCCB0001);

protected:
    // The current title, colour, label and background are kept apart from the tables further down,
    // so the plain getters need no lookup by state.
    sg2d::SGString* m_pCurrentTitle;
    sg2d::sgColor3B m_currentTitleColor;
    bool m_bDoesAdjustBackgroundImage;
    sg2d::SGNode* m_pTitleLabel;
    SGScale9Sprite* m_pBackgroundSprite;
    sg2d::SGSize m_preferredSize;
    bool m_bZoomOnTouchDown;
    sg2d::SGPoint m_labelAnchorPoint;
    bool m_bIsPushed;
    bool m_bParentInited;
    bool m_bClickSound;
    // The four tables hold the per-state entries; their setters swap a whole table at once.
    sg2d::SGDictionary* m_pTitleDispatchTable;
    sg2d::SGDictionary* m_pTitleColorDispatchTable;
    sg2d::SGDictionary* m_pTitleLabelDispatchTable;
    sg2d::SGDictionary* m_pBackgroundSpriteDispatchTable;
    int m_nMarginV;
    int m_nMarginH;
};
} // namespace sg2d::extension
