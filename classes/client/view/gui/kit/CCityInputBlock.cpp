/*
 * Blocks a scene's input on Take and unblocks that same scene on Give; the held reference is both
 * the mark that a block is taken and the scene to return it to.
 */
#include "classes/client/view/gui/kit/CCityInputBlock.h"

#include "classes/client/view/gui/scenes/CCityScene.h"
#include "classes/client/view/gui/widgets/CSaveGameNotify.h"

CCityInputBlock::CCityInputBlock(EScene scene) : m_scene(scene)
{
}

CCityInputBlock::~CCityInputBlock()
{
    Give();
}

void CCityInputBlock::Take(bool bSavingIndicator)
{
    if (m_pScene != nullptr)
        return;
    m_pScene.reset(m_scene == EScene::City ? CCityScene::GetCurrent() : CGameScene::GetRunning());
    if (m_pScene == nullptr)
        return;
    m_pScene->BlockInput();
    auto* pCity = dynamic_cast<CCityScene*>(m_pScene.get());
    m_bIndicator = bSavingIndicator && pCity != nullptr && pCity->GetSaveNotify() != nullptr;
    if (m_bIndicator)
        pCity->GetSaveNotify()->Show();
}

void CCityInputBlock::Give()
{
    // Moved out first, so the holder is already free while the scene is being unblocked.
    const sg2d::SGRef<CGameScene> scene = std::move(m_pScene);
    if (scene == nullptr)
        return;
    // m_bIndicator is set only when Take found a city scene, so pCity is not null where it is
    // used.
    if (auto* pCity = dynamic_cast<CCityScene*>(scene.get()); m_bIndicator && pCity->GetSaveNotify() != nullptr)
        pCity->GetSaveNotify()->Hide();
    m_bIndicator = false;
    scene->UnblockInput();
}
