#include "classes/client/view/gui/city/CCityLayer.h"

#include "classes/client/view/gui/headers/CHeaderCompMain.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CGameWorldData.h"

#include "sg2d/SGDirector.h"

CCityLayer::~CCityLayer()
{
    CCityLayer::Release();
}

CCityLayer* CCityLayer::Create(const TCLInitInfo& info)
{
    auto* pLayer = new CCityLayer();
    (void)pLayer->Init(info);
    pLayer->autorelease();
    return pLayer;
}

bool CCityLayer::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CSceneLayer::Init(info))
        return false;
    const auto* pCityInfo = dynamic_cast<const TCLInitInfo*>(&info);
    const float fHeaderHeight =
        pCityInfo != nullptr && pCityInfo->header != nullptr ? pCityInfo->header->GetHeaderHeight() : 0.0f;
    const sg2d::SGSize window = sg2d::SGDirector::sharedDirector()->getWinSize();
    setContentSize(sg2d::SGSize(window.width, window.height - fHeaderHeight));
    return IsInitialised();
}

void CCityLayer::Release()
{
    CSceneLayer::Release();
}

THeaderConfig CCityLayer::GetHeaderConfig()
{
    THeaderConfig config;
    config.bringToFront = true;
    config.visible = true;
    config.mode = 1;
    CGameDataMgr* pData = CGameDataMgr::GetInstance();
    CGameWorldData* pWorld = pData != nullptr ? pData->GetWorldData() : nullptr;
    if (pWorld != nullptr && pWorld->GetPlayerData() != nullptr)
        config.cityName = pWorld->GetPlayerData()->GetProfile().teamName;
    return config;
}

void CCityLayer::CheckPendingPopups()
{
}
