/*
 * Turns a step definition into a layer, initialises it and puts it on the city scene. ShowStep
 * picks the layer class from the definition's type, ShowBuildingStep uses the city input, and both
 * go through Present, which also deals with the failures. The layers are held in m_layers until
 * Drop or EndAll lets them go, so a step can outlive its stay on the scene while it waits. Install
 * must come first for the city's clean-up event to reach EndAll.
 */
#include "classes/client/view/gui/tutorial/CTutorialPresenter.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/framework/Screens.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"
#include "classes/client/view/gui/scenes/CCityScene.h"
#include "classes/client/view/gui/tutorial/CHintPopup.h"
#include "classes/client/view/gui/tutorial/CTutorialCityInput.h"
#include "classes/client/view/gui/tutorial/CTutorialConditionalInput.h"
#include "classes/client/view/gui/tutorial/CTutorialEditPopup.h"
#include "classes/client/view/gui/tutorial/CTutorialPopup.h"
#include "classes/client/view/gui/tutorial/CTutorialTooltip.h"
#include "classes/client/view/gui/tutorial/CTutorialWait.h"
#include "classes/common/TGameServiceInstance.h"
#include "classes/common/data/CHintDef.h"
#include "classes/common/data/CQuestTutorialActionDef.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CTutorialMgr.h"
#include "sg2d/platform/SGCommon.h"

#include <algorithm>
#include <string>
#include <utility>

namespace
{
using TInstance = TGameServiceInstance<ITutorialPresenter, CTutorialPresenter>;

// Create compares these numbers with the type in the step definitions, so they have to stay in
// line with that data.
enum EStepType
{
    kPopup = 0,
    kTooltip = 1,
    kInput = 2,
    kCityInput = 3,
    kWait = 4,
    kConditional = 5,
    kEditPopup = 6
};

// The new layer belongs to the autorelease pool only, so something must retain it before the pool
// is drained; Present does so through m_layers.
template <class T> ITutorialLayer* Made()
{
    auto* pLayer = new T();
    pLayer->autorelease();
    return pLayer;
}

template <class T> ITutorialLayer* Pooled(const char* szName)
{
    return GetOrCreateLayer<T>(CGameViewDirector::Get(), szName, nullptr);
}
} // namespace

void CTutorialPresenter::Install()
{
    TInstance::Install();
    Get().m_cityListener.Connect(CCityScene::ms_CleanupEvent, &Get(), &CTutorialPresenter::OnCityCleanup);
}

void CTutorialPresenter::Uninstall()
{
    // Ends the running steps while the presenter is still registered, then stops listening to the
    // city.
    Get().EndAll();
    Get().m_cityListener.Disconnect();
    TInstance::Uninstall();
}

CTutorialPresenter& CTutorialPresenter::Get()
{
    return TInstance::Get();
}

ITutorialLayer* CTutorialPresenter::Create(const CQuestTutorialActionDef& def)
{
    switch (def.GetType())
    {
    case kPopup:
        return Pooled<CTutorialPopup>(TLayoutClassName<CTutorialPopup>::kName);
    case kTooltip:
        return Made<CTutorialTooltip>();
    case kInput:
        return Made<CTutorialInput>();
    case kCityInput:
        return Made<CTutorialCityInput>();
    case kWait:
        return Made<CTutorialWait>();
    case kConditional:
        return Made<CTutorialConditionalInput>();
    case kEditPopup:
        return Pooled<CTutorialEditPopup>(TLayoutClassName<CTutorialEditPopup>::kName);
    default:
        // A null layer is not handled here: Present reports an unknown type as a design error and
        // aborts the sequence.
        return nullptr;
    }
}

void CTutorialPresenter::ShowStep(const CQuestTutorialActionDef& def, int nSequence)
{
    ITutorialPresenter::ShowStep(def, nSequence);
    Present(Create(def), def, nSequence);
}

// The layer class is fixed here, whatever type the definition carries.
void CTutorialPresenter::ShowBuildingStep(const CQuestTutorialActionDef& def, int nSequence)
{
    ITutorialPresenter::ShowBuildingStep(def, nSequence);
    Present(Made<CTutorialCityInput>(), def, nSequence);
}

void CTutorialPresenter::ShowHint(const CHintDef& def)
{
    ITutorialPresenter::ShowHint(def);
    if (Screens::Open<CHintPopup>(CHintPopup::InfoFor(def)) == nullptr)
        g_pLogFunc("WARN", "CTutorialPresenter::ShowHint(): the popup of hint %d cannot be shown", def.GetID());
}

void CTutorialPresenter::Present(ITutorialLayer* pLayer, const CQuestTutorialActionDef& def, int nSequence)
{
    CTutorialMgr* pTutorial = CGameWorld::GetTutorialMgr();
    CCityScene* pCity = CCityScene::GetCurrent();
    if (pCity == nullptr)
    {
        // Nothing can show the step: the sequence starts again next time, as after a restart (ending it would
        // record a new player's tutorial as done).
        g_pLogFunc("WARN", "CTutorialPresenter::ShowStep(): no city scene for step %d", def.GetID());
        // The layer was made but never stored in m_layers, so it is handed back here instead of
        // through Drop.
        if (pLayer != nullptr)
            CBaseSGBLayer::ReturnUnheld(pLayer);
        if (pTutorial != nullptr)
            pTutorial->ForgetSequence(nSequence);
        return;
    }
    ITutorialLayer::STLInitInfo info;
    // Only the address is passed on, and input steps read the definition long after Init, so it
    // must outlive the step.
    info.pActionDef = &def;
    info.nTutorialId = nSequence;
    if (pLayer == nullptr || !pLayer->Init(info))
    {
        const std::string strText = "CTutorialPresenter::ShowStep - step " + std::to_string(def.GetID()) + " of type " +
                                    std::to_string(def.GetType()) + " cannot be shown";
        g_pLogFunc("ERROR", "%s", strText.c_str());
        sg2d::SGMessageBox(strText.c_str(), "Design error");
        if (pLayer != nullptr)
            CBaseSGBLayer::ReturnUnheld(pLayer);
        // A step that cannot be shown would fail again next time, so the sequence is aborted here,
        // not forgotten as in the case without a city.
        if (pTutorial != nullptr)
            pTutorial->AbortSequence(nSequence);
        return;
    }
    // A step whose set-up already ended it (a design error) shows nothing.
    if (pLayer->GetStepState() == ITutorialLayer::kStateEnded)
        return;
    // Held before the push, so that a step ending during the push is already found by Drop.
    m_layers.emplace_back(pLayer);
    // A conditional step without tags has nothing to point at; it is never pushed, and the
    // reference in m_layers is what keeps it alive.
    const bool bOffScene = def.GetType() == kConditional && def.GetTags().empty();
    if (!bOffScene)
        pCity->PushLayer(pLayer);
}

void CTutorialPresenter::Drop(ITutorialLayer* pLayer)
{
    const auto it = std::find(m_layers.begin(), m_layers.end(), pLayer);
    // A layer that is no longer held, for example after EndAll took over the list, is ignored.
    if (it == m_layers.end())
        return;
    sg2d::SGRef<ITutorialLayer> pHeld = std::move(*it);
    m_layers.erase(it);
    // The release is put off because the layer may still be running the very method that led here.
    pHeld.releaseLater();
}

void CTutorialPresenter::EndAll()
{
    std::vector<sg2d::SGRef<ITutorialLayer>> layers;
    // The list is emptied before the loop, so a Drop caused by EndSilently finds nothing and
    // cannot erase from the vector being walked.
    layers.swap(m_layers);
    for (sg2d::SGRef<ITutorialLayer>& pLayer : layers)
    {
        pLayer->EndSilently();
        pLayer.reset();
    }
    // The manager forgets its sequences only after the layers have ended.
    if (CTutorialMgr* pTutorial = CGameWorld::GetTutorialMgr())
        pTutorial->ForgetAll();
}

void CTutorialPresenter::OnCityCleanup(CCityScene*)
{
    EndAll();
}
