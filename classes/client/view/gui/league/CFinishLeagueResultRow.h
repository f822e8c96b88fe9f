#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/TTypedInit.h"

#include <string>

namespace sg2d
{
class SGLabelTTF;
}

// One result of a league pairing on the match result screen: the home club's goals first, then the away club's. With
// another info it shows nothing of a result.
class CFinishLeagueResultRow : public TTypedInit<CFinishLeagueResultRow, CBaseSGBLayer, EOtherInfo::kBaseInitForOthers>
{
public:
    struct TInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        bool home = true;
        std::string firstScore = "-";
        std::string secondScore = "-";
    };

    ~CFinishLeagueResultRow() override;

    [[nodiscard]] bool Init(const TInitInfo& info);
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    sg2d::SGLabelTTF* GetTitle() const { return m_pTitle; }
    sg2d::SGLabelTTF* GetFirstScore() const { return m_pFirstScore; }
    sg2d::SGLabelTTF* GetSecondScore() const { return m_pSecondScore; }

private:
    sg2d::SGLabelTTF* m_pTitle = nullptr;
    sg2d::SGLabelTTF* m_pFirstScore = nullptr;
    sg2d::SGLabelTTF* m_pSecondScore = nullptr;
};
