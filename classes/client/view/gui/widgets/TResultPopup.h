#pragma once

#include "KeloFramework/classes/core/KeloLog.h"
#include "KeloFramework/classes/core/TKeloLatentResult.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/CGameScene.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"

// A popup that answers through one latent result owned by its class: one popup of the class is open at a time,
// a second Show while the answer is pending gets the shared failed result. Every way out ends the answer: a
// handler completes it, a pop without a handler or the release of a shown popup fails it (-1).
// TDerived has a row of the layout class table and takes its init info in Init.
template <class TDerived, class TValue = bool> class TResultPopup : public CBaseSGBLayer
{
public:
    using TResult = TKeloLatentResult<TValue>;

    enum EPop
    {
        kPopTop,  // the topmost layer that has no pop queued yet
        kPopThis, // this popup, once it is on top
    };

    ~TResultPopup() override { TResultPopup::Release(); }

    // The class's result: idle until the first Show.
    static TResult* GetResult() { return &ms_result; }

    // Builds or reuses the popup, initialises it and pushes it on the current game scene.
    template <class TInfo> static TResult* ShowPopup(const TInfo& info)
    {
        if (ms_result.GetState() == CKeloLatentObject::STATE_PENDING || !ms_result.Start())
            return TResult::FailShared();
        CGameScene* pScene = CGameViewDirector::CurrentGameScene();
        TDerived* pPopup = pScene != nullptr ? GetOrCreateLayer<TDerived>(CGameViewDirector::Get(), nullptr) : nullptr;
        if (pPopup == nullptr || !pPopup->Init(info))
        {
            g_pLogFunc("WARN", "TResultPopup::ShowPopup(): %s: %s", TLayoutClassName<TDerived>::kName,
                       pScene == nullptr ? "no game scene" : "its layout cannot be had");
            ms_result.Complete(false, -1);
            return &ms_result;
        }
        // From here on the popup owns the answer: a push the scene drops ends in its release, which fails it.
        pPopup->m_bAnswering = true;
        pScene->PushLayer(pPopup);
        return &ms_result;
    }

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override
    {
        if (!CBaseSGBLayer::Init(info))
            return false;
        m_bClosing = false;
        setTouchPriority(3);
        return true;
    }

    void Release() override
    {
        FailPending();
        m_bClosing = false;
        CBaseSGBLayer::Release();
    }

    TLayerInfo GetLayerInfo() override { return WidgetBinding::PopupLayerInfo(kKindPopup); }

    void OnPopBegin() override
    {
        if (FailsAtPopBegin())
            FailPending();
    }

    bool IsAnswering() const { return m_bAnswering; }
    bool IsClosing() const { return m_bClosing; }

protected:
    // Whether a pop that no handler asked for fails the answer when it begins (else at the release).
    virtual bool FailsAtPopBegin() { return true; }

    // Requests the pop once; false when this popup already asked to close (a second tap).
    bool Close(EPop pop)
    {
        if (m_bClosing)
            return false;
        CGameScene* pScene = CGameViewDirector::CurrentGameScene();
        if (pScene == nullptr)
            return true;
        // A popup that is not on top is not removed: a later tap may try again.
        m_bClosing = pop == kPopThis ? pScene->RemoveLayer(this) : true;
        if (pop == kPopTop)
            pScene->PopTopLayer();
        return true;
    }

    // Pops, then completes the answer with the value; listeners run while the popup is still on screen. False
    // when the popup was already closing.
    bool Answer(const TValue& value, EPop pop)
    {
        if (!Close(pop))
            return false;
        if (m_bAnswering)
        {
            m_bAnswering = false;
            if (ms_result.GetState() == CKeloLatentObject::STATE_PENDING)
                ms_result.Complete(true, value, 0);
        }
        return true;
    }

    // Completes a pending answer done with the value, without a pop (for a pop that is already under way).
    void AnswerPending(const TValue& value)
    {
        if (!m_bAnswering)
            return;
        m_bAnswering = false;
        if (ms_result.GetState() == CKeloLatentObject::STATE_PENDING)
            ms_result.Complete(true, value, 0);
    }

    void FailPending()
    {
        if (!m_bAnswering)
            return;
        m_bAnswering = false;
        // A failed answer carries no value of an earlier one.
        if (ms_result.GetState() == CKeloLatentObject::STATE_PENDING)
            ms_result.Complete(false, TValue(), -1);
    }

private:
    static inline TResult ms_result;
    bool m_bAnswering = false;
    bool m_bClosing = false;
};
