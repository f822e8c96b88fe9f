/*
 * Runs a native edit box inside a layout-built layer and puts every text that enters through it or
 * through SetText past CTextFilter. SetSGBName builds the box from the layout's model label, and
 * Init then applies limit, placeholder, text and input mode to it, so the name has to be set
 * before Init for those settings to reach a box. While editing, the box calls back as its
 * delegate, and the callbacks pass the text on through the change and return events. A popup being
 * shown closes the keyboard.
 */
#include "classes/client/view/gui/textinput/CSGBTextInput.h"

#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/textinput/CTextFilter.h"
#include "classes/common/IGameServiceLink.h"
#include "extensions/GUI/SGEditBox.h"
#include "extensions/GUI/SGEditBoxImpl.h"
#include "extensions/GUI/SGScale9Sprite.h"
#include "sg2d/SGDirector.h"
#include "sg2d/label_nodes/SGLabelTTF.h"
#include "sg2d/platform/SGEGLViewProtocol.h"

using namespace sg2d;
using namespace sg2d::extension;

namespace
{
// Modes and flags go to different setters, so the two zeros here do not clash.
constexpr int kInputModeAny = 0;
constexpr int kInputModeSingleLine = 6;
constexpr int kInputFlagPassword = 0;
} // namespace

CSGBTextInput::~CSGBTextInput()
{
    // Release returns early on a layer that was not initialised, yet SetSGBName may already have
    // made the box. The delegate is therefore cleared here as well, or a box that is still
    // referenced elsewhere would call into a destroyed object.
    CSGBTextInput::Release();
    if (m_pEditBox)
        m_pEditBox->setDelegate(nullptr);
}

void CSGBTextInput::SetSGBName(const char* szName)
{
    CBaseSGBLayer::SetSGBName(szName);
    // A second call keeps the existing box instead of adding another child.
    if (m_pEditBox != nullptr)
        return;
    SGScale9Sprite* pBack = SGScale9Sprite::createWithSpriteFrameName("GrpEsp_pixelTransparente@2x.png");
    m_pEditBox = SGEditBox::create(getContentSize(), pBack ? pBack : SGScale9Sprite::create());
    if (m_pEditBox == nullptr)
        return;
    // The model label only lends its font, size and colour to the box.
    if (m_pModel != nullptr)
    {
        m_pEditBox->setFont(m_pModel->getFontName(), static_cast<int>(m_pModel->getFontSize()));
        m_pEditBox->setFontColor(m_pModel->getColor());
    }
    m_pEditBox->setInputMode(kInputModeSingleLine);
    m_pEditBox->setAnchorPoint(SGPointZero);
    m_pEditBox->setPosition(SGPointZero);
    m_pEditBox->setDelegate(this);
    addChild(m_pEditBox);
    // The model has served its purpose and would show beneath the box. Its pointer is cleared
    // because the removal may free the label.
    if (m_pModel != nullptr)
    {
        m_pModel->removeFromParentAndCleanup(true);
        m_pModel = nullptr;
    }
}

bool CSGBTextInput::Init(const CSceneLayer::TInitInfo& info)
{
    const STIInitInfo& inputInfo = WidgetBinding::InfoAs<STIInitInfo>(info);
    if (!CBaseSGBLayer::Init(info) || !IsInitialised())
        return IsInitialised();
    setAnchorPoint(SGPointZero);
    m_bSpare = inputInfo.spare;
    m_bClearOnBegin = inputInfo.clearOnBegin;
    // Filter mode and line mode have to be stored before SetText below, which filters with them.
    m_nFilterMode = inputInfo.filterMode;
    m_bMultiLine = !inputInfo.singleLine;
    m_strBeginText.clear();
    if (m_pEditBox != nullptr)
    {
        m_pEditBox->setMaxLength(inputInfo.maxLength);
        m_pEditBox->setPlaceHolder(inputInfo.placeholder.c_str());
        if (!inputInfo.text.empty())
            SetText(inputInfo.text);
        // SetText resets this flag, so it is set after that call.
        m_bInitialText = !inputInfo.text.empty();
        if (inputInfo.password)
            m_pEditBox->setInputFlag(kInputFlagPassword);
        // Replaces the single-line mode that SetSGBName gave the box.
        if (!inputInfo.singleLine)
            m_pEditBox->setInputMode(kInputModeAny);
    }
    m_suspendListener.Connect(IGameServiceLink::OnPopupShown(), this, &CSGBTextInput::OnSuspended);
    return IsInitialised();
}

void CSGBTextInput::Release()
{
    if (!IsInitialised())
        return;
    m_suspendListener.Disconnect();
    CBaseSGBLayer::Release();
}

bool CSGBTextInput::onAssignSGBMemberVariable(SGObject*, SGString* pName, SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"model", WidgetBinding::Slot(m_pModel)}, {"bg", WidgetBinding::Slot(m_pBackground)}});
}

void CSGBTextInput::editBoxEditingDidBegin(SGEditBox* pEditBox)
{
    if (pEditBox == nullptr)
        return;
    // Clearing comes before the begin text is read, so with this option the begin text is empty.
    if (m_bClearOnBegin)
        pEditBox->setText("");
    m_bInitialText = false;
    m_strBeginText = pEditBox->getText();
}

void CSGBTextInput::editBoxTextChanged(SGEditBox* pEditBox, const std::string& strText)
{
    if (pEditBox == nullptr)
        return;
    // The filtered text is written back and then read from the box, so listeners get what the box
    // holds. In mode 3, "a_b" becomes "ab".
    pEditBox->setText(CTextFilter::Filter(strText, m_nFilterMode, m_bMultiLine).c_str());
    const std::string strShown = pEditBox->getText();
    m_textChangedEvent.Fire(strShown);
}

void CSGBTextInput::editBoxReturn(SGEditBox* pEditBox)
{
    if (pEditBox == nullptr)
        return;
    // Stored before the event, so a handler can already use GetReturnText. The event carries a
    // separate copy, which stays unchanged if a handler causes another return.
    m_strReturnText = pEditBox->getText();
    const std::string strText = m_strReturnText;
    m_returnEvent.Fire(strText);
}

std::string CSGBTextInput::GetText()
{
    return m_pEditBox ? m_pEditBox->getText() : "";
}

void CSGBTextInput::SetText(const std::string& strText)
{
    // A text set from code also ends the initial state, even when it equals the initial text.
    m_bInitialText = false;
    if (m_pEditBox)
        m_pEditBox->setText(CTextFilter::Filter(strText, m_nFilterMode, m_bMultiLine).c_str());
}

std::string CSGBTextInput::GetPlaceholder()
{
    return m_pEditBox ? m_pEditBox->getPlaceHolder() : "";
}

void CSGBTextInput::SetMaxLength(int nMaxLength)
{
    if (m_pEditBox)
        m_pEditBox->setMaxLength(nMaxLength);
}

void CSGBTextInput::SetKeyboardVisible(bool bVisible)
{
    if (bVisible)
    {
        // Opens the keyboard by the same route as a touch on the box.
        if (m_pEditBox)
            m_pEditBox->touchDownAction(m_pEditBox, 0);
    }
    // An edit box left editing behind a hidden keyboard would take what is typed and never open it again: its
    // editing ends with the keyboard.
    else if (m_pEditBox && m_pEditBox->getImpl()->isEditing())
        m_pEditBox->closeKeyboard();
    else if (SGEGLViewProtocol* pView = SGDirector::sharedDirector()->getOpenGLView())
        pView->setIMEKeyboardState(false);
}

void CSGBTextInput::OnSuspended(int)
{
    if (m_pEditBox)
        m_pEditBox->closeKeyboard();
}
