/*
 * Pairs one BlockInput with one UnblockInput on the same scene, which stays retained in between so
 * that it still exists when Give reaches it.
 */
#include "classes/client/view/gui/shop/CCityInputBlock.h"

#include "classes/client/view/gui/scenes/CCityScene.h"
#include "classes/client/view/gui/widgets/CSaveGameNotify.h"

void CCityInputBlock::Take(bool bSavingIndicator)
{
    if (m_pScene != nullptr)
        return;
    m_pScene = m_scene == EScene::City ? CCityScene::GetCurrent() : CGameScene::GetRunning();
    if (m_pScene == nullptr)
        return;
    m_pScene->retain();
    m_pScene->BlockInput();
    auto* pCity = dynamic_cast<CCityScene*>(m_pScene);
    // Remembers whether the indicator was really shown, so Give hides only what Take showed.
    m_bIndicator = bSavingIndicator && pCity != nullptr && pCity->GetSaveNotify() != nullptr;
    if (m_bIndicator)
        pCity->GetSaveNotify()->Show();
}

void CCityInputBlock::Give()
{
    CGameScene* pScene = m_pScene;
    // Cleared first, so a nested Give finds nothing left to undo.
    m_pScene = nullptr;
    if (pScene == nullptr)
        return;
    // m_bIndicator is set only when the scene cast to CCityScene, so pCity is not null once it is
    // true.
    if (auto* pCity = dynamic_cast<CCityScene*>(pScene); m_bIndicator && pCity->GetSaveNotify() != nullptr)
        pCity->GetSaveNotify()->Hide();
    m_bIndicator = false;
    pScene->UnblockInput();
    pScene->release();
}
