#pragma once

#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/common/game/ITutorialPresenter.h"
#include "sg2d/cocoa/SGRef.h"

#include <vector>

class CCityScene;
class ITutorialLayer;

// Shows the tutorial manager's steps on the city scene: it makes each step's layer, pushes it (a conditional step
// without target waits off the scene) and holds it until the step ends. When the city scene goes away its layers
// end without reporting and the manager forgets its running sequences, as after a restart.
class CTutorialPresenter final : public ITutorialPresenter
{
public:
    // Registers the one presenter for the tutorial manager (again is harmless).
    static void Install();
    static void Uninstall();
    // The one presenter (whether or not it is installed).
    static CTutorialPresenter& Get();

    void ShowStep(const CQuestTutorialActionDef& def, int nSequence) override;
    void ShowBuildingStep(const CQuestTutorialActionDef& def, int nSequence) override;
    // The hint's popup over the city.
    void ShowHint(const CHintDef& def) override;

    // The step of the layer ended: the presenter's hold is given back at the end of the frame.
    void Drop(ITutorialLayer* pLayer);
    // Ends every held layer without reporting, gives back the header's buttons and has the manager forget its
    // sequences.
    void EndAll();

    const std::vector<sg2d::SGRef<ITutorialLayer>>& GetLayers() const { return m_layers; }

private:
    ITutorialLayer* Create(const CQuestTutorialActionDef& def);
    void Present(ITutorialLayer* pLayer, const CQuestTutorialActionDef& def, int nSequence);
    void OnCityCleanup(CCityScene* pCity);

    std::vector<sg2d::SGRef<ITutorialLayer>> m_layers;
    TEventListener<CCityScene*> m_cityListener;
};
