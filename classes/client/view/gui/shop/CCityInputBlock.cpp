#include "classes/client/view/gui/shop/CCityInputBlock.h"

#include "classes/client/view/gui/scenes/CCityScene.h"
#include "classes/client/view/gui/widgets/CSaveGameNotify.h"

void CCityInputBlock::Take(bool bSavingIndicator)
{
    if (m_pScene != nullptr)
        return;
    m_pScene = CCityScene::GetCurrent();
    if (m_pScene == nullptr)
        return;
    m_pScene->retain();
    m_pScene->BlockInput();
    m_bIndicator = bSavingIndicator && m_pScene->GetSaveNotify() != nullptr;
    if (m_bIndicator)
        m_pScene->GetSaveNotify()->Show();
}

void CCityInputBlock::Give()
{
    CCityScene* pScene = m_pScene;
    m_pScene = nullptr;
    if (pScene == nullptr)
        return;
    if (m_bIndicator && pScene->GetSaveNotify() != nullptr)
        pScene->GetSaveNotify()->Hide();
    m_bIndicator = false;
    pScene->UnblockInput();
    pScene->release();
}
