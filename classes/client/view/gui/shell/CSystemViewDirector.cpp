/*
 * Binds the view director's lifetime to this object: the constructor makes it and publishes it as
 * the global instance, and the destructor drops the reference.
 */
#include "classes/client/view/gui/shell/CSystemViewDirector.h"

#include "classes/client/view/gui/framework/CGameScene.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/ICityScene.h"
#include "classes/client/view/gui/shell/CFrameworkLoaders.h"

CSystemViewDirector::CSystemViewDirector() : m_pDirector(new CGameViewDirector())
{
    CGameViewDirector::SetInstance(m_pDirector);
}

CSystemViewDirector::~CSystemViewDirector()
{
    // Shut down before it is unpublished, so code reached from here can still find the director
    // through Get.
    m_pDirector->Shutdown();
    // Another director may have been published since, and that one must stay registered.
    if (CGameViewDirector::Get() == m_pDirector)
        CGameViewDirector::SetInstance(nullptr);
    m_pDirector->release();
}

bool CSystemViewDirector::Init()
{
    CFrameworkLoaders::Register();
    return m_pDirector->Init();
}

void CSystemViewDirector::ClearPools()
{
    m_pDirector->ClearPools();
}

bool CSystemViewDirector::IsCityOnTop()
{
    return ICityScene::IsCityOnTop();
}
