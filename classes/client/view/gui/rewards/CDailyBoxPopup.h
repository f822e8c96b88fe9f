#pragma once

#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

class CPremiumBoxGroup;

// The daily briefcase won through the daily quests: a briefcase game of the daily kind, dealt at once, that closes
// when its prize is accepted.
class CDailyBoxPopup : public CBaseSGBLayer
{
public:
    // What Screens::Open<CDailyBoxPopup> takes: nothing of its own.
    using TInfo = CBaseSGBLayer::TSGBInitInfo;

    ~CDailyBoxPopup() override;

    // False when no deal could be made (the game showed the error).
    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    TLayerInfo GetLayerInfo() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    CPremiumBoxGroup* GetGroup() const { return m_pGroup; }

private:
    void OnGroupStateChanged(CPremiumBoxGroup* pGroup);

    CPremiumBoxGroup* m_pGroup = nullptr;
    TEventListener<CPremiumBoxGroup*> m_stateListener;
};
