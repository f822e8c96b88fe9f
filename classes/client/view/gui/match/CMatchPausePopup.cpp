#include "classes/client/view/gui/match/CMatchPausePopup.h"

#include "classes/client/view/gui/widgets/WidgetBinding.h"

CMatchPausePopup* CMatchPausePopup::Show(const TMPInitInfo&)
{
    return nullptr;
}

CMatchPausePopup::~CMatchPausePopup()
{
    CMatchPausePopup::Release();
}

bool CMatchPausePopup::Init(const CSceneLayer::TInitInfo& info)
{
    if (const auto* pInfo = dynamic_cast<const TMPInitInfo*>(&info))
        return Init(*pInfo);
    return CBaseSGBLayer::Init(info);
}

bool CMatchPausePopup::Init(const TMPInitInfo& info)
{
    if (!CBaseSGBLayer::Init(info))
        return false;
    m_pMatch = info.match;
    m_bPlayerPaused = info.playerPaused;
    return true;
}

void CMatchPausePopup::Release()
{
    CBaseSGBLayer::Release();
}

CSceneLayer::TLayerInfo CMatchPausePopup::GetLayerInfo()
{
    return WidgetBinding::PopupLayerInfo(kKindPopup);
}

const char* CMatchPausePopup::GetSGBFile()
{
    return "common/resources/layout/popups/partidoPausePopUp.sgbi";
}

bool CMatchPausePopup::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString*, sg2d::SGNode*)
{
    return false;
}

void CMatchPausePopup::update(float) {}

void CMatchPausePopup::OnResume(sg2d::SGObject*, unsigned int) {}

void CMatchPausePopup::OnSkip(sg2d::SGObject*, unsigned int) {}

void CMatchPausePopup::OnSkipConfirmed(CKeloLatentResult*) {}

void CMatchPausePopup::Simulate()
{
    m_bSimulating = true;
}

void CMatchPausePopup::Close() {}

void CMatchPausePopup::GivePauseBack() {}

void CMatchPausePopup::CloseConfirmation() {}

int CMatchPausePopup::SecondsLeft() const
{
    return 0;
}
