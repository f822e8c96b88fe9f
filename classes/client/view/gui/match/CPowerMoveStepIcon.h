#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/TTypedInit.h"

class CMatchEventDef;

namespace sg2d
{
class SGSprite;
}

// One step of a power move on its event bar: the step's event icon in a coloured disc, a question mark while the
// step is to come, a check once won, a cross once lost.
class CPowerMoveStepIcon : public TTypedInit<CPowerMoveStepIcon, CBaseSGBLayer>
{
public:
    enum EState : int
    {
        kToCome = -1,
        kCurrent = 0,
        kSucceeded = 1,
        kFailed = 2,
        kPlain = 3,
        kPlainLost = 4,
    };

    struct TIconInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        const CMatchEventDef* eventDef = nullptr;
    };

    ~CPowerMoveStepIcon() override;

    [[nodiscard]] bool Init(const TIconInitInfo& info);
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    void SetState(int nState);
    int GetState() const { return m_nState; }
    sg2d::SGSprite* GetDisc() const { return m_pDisc; }
    sg2d::SGSprite* GetEventIcon() const { return m_pEventIcon; }
    sg2d::SGSprite* GetGlow() const { return m_pGlow; }

private:
    sg2d::SGSprite* AddSprite(const std::string& strFrame);

    sg2d::SGNode* m_pIconHolder = nullptr;
    sg2d::SGNode* m_pFail = nullptr;
    sg2d::SGNode* m_pCheck = nullptr;
    sg2d::SGSprite* m_pGlow = nullptr;
    sg2d::SGNode* m_pQuestion = nullptr;
    sg2d::SGSprite* m_pDisc = nullptr;
    sg2d::SGSprite* m_pEventIcon = nullptr;
    int m_nState = kToCome;
};
