#pragma once

#include "KeloFramework/classes/core/TEvent.h"
#include "KeloFramework/classes/core/TKeloLatentResult.h"

#include <string>

// What the game service shows and touches of the screens: its popups, the running scene's input blocks and the
// restart from a new start-up scene. The screens register their implementation; the default shows nothing, ends
// every popup at once and has no scene.
class IGameServiceView
{
public:
    virtual ~IGameServiceView() = default;

    // The running game scene's input blocks.
    virtual int GetInputBlockCount() = 0;
    virtual void BlockInput() = 0;
    virtual void UnblockInput() = 0;
    // Pops a layer of the running scene; null pops the top layer.
    virtual void RemoveLayer(void* pLayer) = 0;
    // Whether the news popup is up (or on its way up); RemoveNewsPopup takes that popup down (never another one).
    virtual bool IsNewsPopupCreated() = 0;
    virtual void RemoveNewsPopup() = 0;
    // The error popup: the button's text key and the text already localized; its result completes when it closes
    // (failed when it could not be shown or went away unanswered).
    virtual CKeloLatentResult* ShowErrorPopup(const std::string& strButton, const std::string& strText,
                                              bool bReport) = 0;
    // The basic image popup (texts already localized); its closing fires BasicImagePopupClosed, and so does a popup
    // that could not be shown.
    virtual void ShowBasicImagePopup(const std::string& strTitle, const std::string& strText,
                                     const std::string& strButton) = 0;
    // The wait popup; returns its layer (null when none could be shown).
    virtual void* ShowWaitPopup(const std::string& strText) = 0;
    // Pops every scene and replaces the running one with a new start-up scene.
    virtual void RestartFromStartupScene() = 0;

    // Fired whenever any basic image popup closes: the image popup class fires this one event.
    static TEvent<int>& BasicImagePopupClosed()
    {
        static TEvent<int> s_event;
        return s_event;
    }

    class CDefault;
    static IGameServiceView& Get();
    static void Register(IGameServiceView* pView);
};

class IGameServiceView::CDefault final : public IGameServiceView
{
public:
    int GetInputBlockCount() override { return 0; }
    void BlockInput() override {}
    void UnblockInput() override {}
    void RemoveLayer(void*) override {}
    bool IsNewsPopupCreated() override { return false; }
    void RemoveNewsPopup() override {}
    CKeloLatentResult* ShowErrorPopup(const std::string&, const std::string&, bool) override
    {
        m_result.Reset();
        (void)m_result.Start();
        m_result.Complete(true, 0);
        return &m_result;
    }
    void ShowBasicImagePopup(const std::string&, const std::string&, const std::string&) override
    {
        BasicImagePopupClosed().Fire(0);
    }
    void* ShowWaitPopup(const std::string&) override { return nullptr; }
    void RestartFromStartupScene() override {}

private:
    CKeloLatentResult m_result;
};

#include "classes/common/TGameServiceSlot.h"

inline IGameServiceView& IGameServiceView::Get()
{
    return TGameServiceSlot<IGameServiceView, CDefault>::Get();
}

inline void IGameServiceView::Register(IGameServiceView* pView)
{
    TGameServiceSlot<IGameServiceView, CDefault>::Register(pView);
}
