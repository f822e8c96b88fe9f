#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

class CFinishLeagueResultRow;

namespace sg2d
{
class SGLabelTTF;
}

// Both results a league keeps for the day's pairing on the match result screen: the match just played (the
// player at home) and the rival's home match, "-" "-" until it is played. The last reader of the finished match:
// it lets the match go once it has read it.
class CFinishLeagueResults : public CBaseSGBLayer
{
public:
    ~CFinishLeagueResults() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    sg2d::SGLabelTTF* GetCaption() const { return m_pCaption; }
    CFinishLeagueResultRow* GetHomeRow() const { return m_pHomeRow; }
    CFinishLeagueResultRow* GetAwayRow() const { return m_pAwayRow; }

private:
    sg2d::SGLabelTTF* m_pCaption = nullptr;
    CFinishLeagueResultRow* m_pHomeRow = nullptr;
    CFinishLeagueResultRow* m_pAwayRow = nullptr;
};
