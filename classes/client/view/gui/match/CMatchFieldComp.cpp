#include "classes/client/view/gui/match/CMatchFieldComp.h"

CMatchFieldComp::~CMatchFieldComp()
{
    CMatchFieldComp::Release();
}

bool CMatchFieldComp::Init(const CSceneLayer::TInitInfo& info)
{
    return CBaseSGBLayer::Init(info);
}

void CMatchFieldComp::Release()
{
    CBaseSGBLayer::Release();
}

const char* CMatchFieldComp::GetSGBFile()
{
    return "common/resources/layout/components/partidoComps/fieldMiniPartido.sgbi";
}

bool CMatchFieldComp::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString*, sg2d::SGNode*)
{
    return false;
}

void CMatchFieldComp::update(float) {}

void CMatchFieldComp::SetMatch(CMatch* pMatch)
{
    m_pMatch = pMatch;
}

void CMatchFieldComp::Start()
{
    m_bRolling = true;
}

void CMatchFieldComp::OnMatchEvent(CMatchEvent*) {}

void CMatchFieldComp::SkipBoard() {}

void CMatchFieldComp::RestoreBallAfterGoal() {}

void CMatchFieldComp::OnMatchFinished() {}

bool CMatchFieldComp::HasRunningAnimations() const
{
    return false;
}
