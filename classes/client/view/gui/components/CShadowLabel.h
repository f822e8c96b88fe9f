#pragma once

#include "KeloFramework/classes/core/TEvent.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "sg2d/SGRGBAProtocol.h"

#include <functional>
#include <string>

namespace sg2d
{
class SGLabelTTF;
}

// A system-font text drawn over its own shadow one point right and below, optionally cut with an ellipsis, and
// optionally a link (its listeners hear a tap) or a player's nick (a tap opens the player's public profile).
class CShadowLabel : public CBaseSGBLayer, public sg2d::SGRGBAProtocol
{
public:
    enum ELinkMode
    {
        kPlainText = 0,
        kLink = 1,
        kNick = 2
    };

    struct TShadowLabelInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        std::string strText;
        bool bUseLayoutText = false;
        bool bFitHeight = false;
    };

    // Who a tapped nick names; the keys are as the owning screen wrote them.
    struct SNickTap
    {
        std::string strNick;
        std::string strFirstKey;
        std::string strSecondKey;
    };
    using TNickHandler = std::function<void(const SNickTap&)>;
    // The public profile screen fills this; by default a nick tap is logged and opens nothing.
    static void SetNickHandler(TNickHandler handler);
    static TNickHandler GetNickHandler();
    // Hands the player to the handler, as a tapped nick does (crests and ranking rows use it too); false when no
    // handler is set.
    static bool OpenProfile(const SNickTap& tap);

    // Three decimal integers separated by ",", each 0 to 255; false (the colour unchanged) otherwise.
    static bool ParseShadowColor(const char* szText, sg2d::sgColor3B& color);
    // One "_" for each 1.25 bytes of the text, rounded up.
    static std::string UnderlineFor(const std::string& strText);

    CShadowLabel();
    ~CShadowLabel() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    void onEnter() override;

    void setColor(const sg2d::sgColor3B& color) override;
    const sg2d::sgColor3B& getColor() override { return m_color; }
    uint8_t getOpacity() override { return m_uOpacity; }
    void setOpacity(uint8_t uOpacity) override;
    void setOpacityModifyRGB(bool bValue) override;
    bool isOpacityModifyRGB() override;
    virtual void SetString(const char* szText);
    virtual void SetLabelPosition(const sg2d::SGPoint& position);

    void SetText(const std::string& strText) { SetString(strText.c_str()); }
    void SetShadowColor(const sg2d::sgColor3B& color);
    // The text box of both labels; a height of 0 lets a long text wrap at the width and grow the label.
    void SetDimensions(const sg2d::SGSize& size);
    sg2d::SGSize GetLabelSize();
    void SetProfileKeys(const std::string& strFirstKey, const std::string& strSecondKey);

    bool sgTouchBegan(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;
    void sgTouchMoved(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;
    void sgTouchEnded(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;
    void sgTouchCancelled(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;

    bool OnSGBPropertyString(const char* szName, sg2d::SGString* pValue) override;
    bool OnSGBPropertyCheck(const char* szName, bool bValue) override;
    bool OnSGBPropertyInteger(const char* szName, int nValue) override;
    bool OnSGBPropertyFontTTF(const char* szName, sg2d::SGString* pFont) override;
    bool OnSGBPropertyFloat(const char* szName, float fValue) override;
    bool OnSGBPropertySize(const char* szName, sg2d::SGSize size) override;
    bool OnSGBPropertyIntegerLabeled(const char* szName, int nValue) override;
    bool OnSGBPropertyText(const char* szName, sg2d::SGString* pText) override;
    bool OnSGBPropertyColor3(const char* szName, sg2d::sgColor3B color) override;
    bool OnSGBPropertyByte(const char* szName, unsigned char uValue) override;

    int GetLinkMode() const { return m_nLinkMode; }
    // A screen switches a nick off (kPlainText) for a sender that is no player, and on again for one who is.
    void SetLinkMode(int nMode) { m_nLinkMode = nMode; }
    const sg2d::sgColor3B& GetShadowColor() const { return m_shadowColor; }
    float GetFontSize() const { return m_fFontSize; }
    sg2d::SGLabelTTF* GetMainLabel() const { return m_pMainLabel; }
    sg2d::SGLabelTTF* GetShadowLabel() const { return m_pShadowLabel; }
    sg2d::SGLabelTTF* GetUnderlineLabel() const { return m_pUnderlineLabel; }
    bool IsPressed() const { return m_bPressed; }

    TEvent<CShadowLabel*> m_clickEvent;

private:
    sg2d::SGLabelTTF* MakeLabel(const std::string& strText) const;
    void Layout();
    void Press();
    void Unpress();

    int m_nLinkMode = kPlainText;
    std::string m_strFirstKey;
    std::string m_strSecondKey;
    sg2d::SGPoint m_labelPosition;
    sg2d::SGPoint m_shadowOffset;
    std::string m_strFontName;
    std::string m_strLayoutText;
    uint8_t m_uOpacity = 250;
    sg2d::sgColor3B m_color{255, 255, 255};
    sg2d::sgColor3B m_shadowColor{0, 0, 0};
    float m_fFontSize = 12.0f;
    int m_nHorizontalAlignment = 0;
    int m_nVerticalAlignment = 0;
    int m_nShadowOpacity = 255;
    bool m_bCropWithEllipsis = false;
    bool m_bPressed = false;
    // The scale found when a nick was pressed, given back when the press ends.
    float m_fScaleBeforePress = 1.0f;
    sg2d::SGLabelTTF* m_pMainLabel = nullptr;
    sg2d::SGLabelTTF* m_pShadowLabel = nullptr;
    sg2d::SGLabelTTF* m_pUnderlineLabel = nullptr;
};
