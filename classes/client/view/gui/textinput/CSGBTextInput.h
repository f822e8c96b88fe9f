#pragma once

#include "KeloFramework/classes/core/TEvent.h"
#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "extensions/GUI/SGEditBoxDelegate.h"

#include <string>

namespace sg2d
{
class SGLabelTTF;
namespace extension
{
class SGEditBox;
class SGScale9Sprite;
} // namespace extension
} // namespace sg2d

// The text entry of the screens: an edit box styled after the layout's model label, whose every change is
// filtered, and which reports the text when the player presses return. Its length limit is the edit box's, in
// UTF-16 units (0 accepts nothing, a negative one none).
class CSGBTextInput : public CBaseSGBLayer, public sg2d::extension::SGEditBoxDelegate
{
public:
    struct STIInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        std::string text;
        std::string placeholder;
        sg2d::SGSize size;
        bool clearOnBegin = false;
        bool spare = true;
        bool password = false;
        int maxLength = 0;
        bool singleLine = true;
        int filterMode = 3;
    };

    ~CSGBTextInput() override;

    void SetSGBName(const char* szName) override;
    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    void editBoxEditingDidBegin(sg2d::extension::SGEditBox* pEditBox) override;
    void editBoxEditingDidEnd(sg2d::extension::SGEditBox*) override {}
    void editBoxTextChanged(sg2d::extension::SGEditBox* pEditBox, const std::string& strText) override;
    void editBoxReturn(sg2d::extension::SGEditBox* pEditBox) override;

    std::string GetText();
    // Shown filtered: texts from elsewhere (other players) keep no invalid byte.
    void SetText(const std::string& strText);
    std::string GetPlaceholder();
    void SetMaxLength(int nMaxLength);
    void SetKeyboardVisible(bool bVisible);

    sg2d::extension::SGEditBox* GetEditBox() const { return m_pEditBox; }
    const std::string& GetReturnText() const { return m_strReturnText; }
    const std::string& GetBeginText() const { return m_strBeginText; }
    // Whether the field still shows the text it was initialised with: not edited nor set since.
    bool HasInitialText() const { return m_bInitialText; }
    int GetFilterMode() const { return m_nFilterMode; }

    TEvent<const std::string&> m_returnEvent;
    // Every edit the player makes, with the text as filtered.
    TEvent<const std::string&> m_textChangedEvent;

private:
    void OnSuspended(int);

    sg2d::SGLabelTTF* m_pModel = nullptr;
    sg2d::extension::SGScale9Sprite* m_pBackground = nullptr;
    sg2d::extension::SGEditBox* m_pEditBox = nullptr;
    bool m_bSpare = true;
    bool m_bClearOnBegin = false;
    bool m_bInitialText = false;
    std::string m_strReturnText;
    std::string m_strBeginText;
    int m_nFilterMode = 3;
    // Line feeds pass the filter of a field of several lines.
    bool m_bMultiLine = false;
    TEventListener<int> m_suspendListener;
};
