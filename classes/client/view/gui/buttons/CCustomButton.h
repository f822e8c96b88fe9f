#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "extensions/SGBReader/SGNodeLoader.h"
#include "sg2d/cocoa/SGRef.h"

#include <string>

namespace sg2d
{
class SGLabelTTF;
namespace extension
{
class SGScale9Sprite;
}
} // namespace sg2d

// The tappable button of every layout that game code drives: an engine control button built from the layout's
// button properties, a title over its own shadow in separate enabled and disabled colours, a click handler and
// a click sound, and a touch proxy for a button inside a clipped scrolling area.
class CCustomButton : public CBaseSGBLayer
{
public:
    enum EState
    {
        kStateNormal = 1,
        kStateHighlighted = 2,
        kStateDisabled = 4
    };

    struct TCustomButtonInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        TCustomButtonInitInfo() = default;
        TCustomButtonInitInfo(std::string strTitle, bool bLocalize, sg2d::extension::SEL_SGControlHandler handler,
                              sg2d::SGObject* pTarget, sg2d::SGNode* pClipNode)
            : title(std::move(strTitle)), localize(bLocalize), handler(handler), target(pTarget), clipNode(pClipNode)
        {
        }
        std::string title;
        bool localize = true;
        sg2d::extension::SEL_SGControlHandler handler = nullptr;
        sg2d::SGObject* target = nullptr;
        sg2d::SGNode* clipNode = nullptr;
    };

    CCustomButton();
    ~CCustomButton() override;

    void onEnter() override;
    // Any other info is a programming error.
    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    void SetSGBName(const char* szName) override;
    // Every string property is taken; only the button's own four names have an effect.
    bool OnSGBPropertyString(const char* szName, sg2d::SGString* pValue) override;
    bool OnSGBPropertyCheck(const char* szName, bool bValue) override;
    bool OnSGBPropertyInteger(const char* szName, int nValue) override;
    bool OnSGBPropertySpriteFrame(const char* szName, sg2d::SGSpriteFrame* pFrame) override;
    bool OnSGBPropertyFontTTF(const char* szName, sg2d::SGString* pValue) override;
    bool OnSGBPropertyFloat(const char* szName, float fValue) override;
    bool OnSGBPropertySize(const char* szName, sg2d::SGSize size) override;
    bool OnSGBPropertyText(const char* szName, sg2d::SGString* pValue) override;
    bool OnSGBPropertyColor3(const char* szName, sg2d::sgColor3B color) override;
    bool OnSGBPropertyByte(const char* szName, unsigned char uValue) override;
    bool OnSGBPropertyPoint(const char* szName, sg2d::SGPoint point) override;
    bool OnSGBPropertyBlockSGControl(const char* szName, sg2d::extension::BlockSGControlData* pData) override;

    // Initialises a button the layout may lack (null: nothing) with a title and a click handler.
    static void Setup(CCustomButton* pButton, const std::string& strTitle, bool bLocalize,
                      sg2d::extension::SEL_SGControlHandler handler, sg2d::SGObject* pTarget);

    // Shown as given; a button not initialised yet is initialised with the text as a text key.
    virtual void SetTitle(const char* szTitle);
    void SetTitle(const std::string& strTitle) { SetTitle(strTitle.c_str()); }
    void SetEnabled(bool bEnabled);
    void SetBackgroundColor(const sg2d::sgColor3B& color);
    sg2d::extension::SGScale9Sprite* GetBackgroundSprite(int nState);

    sg2d::extension::SGControlButton* GetControlButton() const { return m_pControlButton; }
    sg2d::SGLabelTTF* GetTitleLabel() const { return m_pTitleLabel; }
    sg2d::SGLabelTTF* GetShadowLabel() const { return m_pShadowLabel; }
    CSlideButton* GetSlideProxy() const { return m_pSlideProxy; }
    const std::string& GetTitle() const { return m_strTitle; }
    const std::string& GetReleaseSound() const { return m_strReleaseSound; }
    bool IsLayoutEnabled() const { return m_bEnabled; }
    const sg2d::sgColor3B& GetShadowColor() const { return m_shadowColor; }
    const sg2d::sgColor3B& GetDisabledShadowColor() const { return m_disabledShadowColor; }

private:
    void OnControlClick(sg2d::SGObject* pSender, unsigned int uEvent);
    // Hands the control events the layout's control block names to its handler, once both the block and the
    // control button exist.
    void AttachLayoutHandler();
    void OnLayoutControlEvent(sg2d::SGObject* pSender, unsigned int uEvent);
    void BuildLabels();
    void LayoutLabels();

    sg2d::SGPoint m_labelCentre;
    sg2d::SGPoint m_shadowOffset;
    uint8_t m_uOpacity = 250;
    sg2d::sgColor3B m_shadowColor{24, 24, 24};
    sg2d::sgColor3B m_disabledShadowColor{24, 24, 24};
    int m_nShadowOpacity = 127;
    sg2d::SGLabelTTF* m_pTitleLabel = nullptr;
    sg2d::SGLabelTTF* m_pShadowLabel = nullptr;
    sg2d::SGObject* m_pClickTarget = nullptr;
    sg2d::extension::SEL_SGControlHandler m_clickHandler = nullptr;
    sg2d::extension::SGControlButton* m_pControlButton = nullptr;
    CSlideButton* m_pSlideProxy = nullptr;
    bool m_bEnabled = false;
    bool m_bIgnoreAnchor = false;
    sg2d::extension::BlockSGControlData m_controlBlock{};
    bool m_bLayoutHandlerAttached = false;
    std::string m_strTitle;
    // The title the layout gives; an Init with an empty title shows it.
    std::string m_strLayoutTitle;
    std::string m_strFontName;
    float m_fFontSize = 0;
    sg2d::SGPoint m_anchorPoint;
    sg2d::SGPoint m_labelAnchorPoint;
    sg2d::SGSize m_preferredSize;
    bool m_bZoomOnTouchDown = false;
    sg2d::sgColor3B m_titleColors[3] = {{255, 255, 255}, {255, 255, 255}, {255, 255, 255}};
    sg2d::SGRef<sg2d::SGSpriteFrame> m_backgroundFrames[3];
    sg2d::SGRef<sg2d::SGSpriteFrame> m_pDisplayFrame;
    std::string m_strReleaseSound = "FX_BUTTON_001";
    bool m_bCropWithEllipsis = false;
};
