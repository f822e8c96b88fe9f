/*
 * Builds autoreleased scenes as large as the window; the centre anchor is ignored for placement,
 * and a scene whose init() fails is deleted before reaching the autorelease pool.
 */
#include "sg2d/layers_scenes_transitions_nodes/SGScene.h"

#include "sg2d/SGDirector.h"

namespace sg2d
{
SGScene::SGScene()
{
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(SGPoint(0.5f, 0.5f));
}

SGScene::~SGScene() = default;

bool SGScene::init()
{
    setContentSize(SGDirector::sharedDirector()->getWinSize());
    return true;
}

SGScene* SGScene::create()
{
    SGScene* pScene = new SGScene();
    if (!pScene->init())
    {
        delete pScene;
        return nullptr;
    }
    pScene->autorelease();
    return pScene;
}
} // namespace sg2d
