/*
 * Builds a small tile with a ball in the middle of the window and turns the ball while the layer
 * is on stage. Init() creates the nodes, and onEnter() and onExit() start and stop the spin.
 */
#include "classes/client/view/gui/tutorial/CTutorialWait.h"

#include "sg2d/SGDirector.h"
#include "sg2d/actions/SGRepeatForever.h"
#include "sg2d/actions/SGRotateBy.h"
#include "sg2d/layers_scenes_transitions_nodes/SGLayerGradient.h"
#include "sg2d/sprite_nodes/SGSprite.h"

bool CTutorialWait::Init(const CSceneLayer::TInitInfo& info)
{
    if (!ITutorialLayer::Init(info))
        return false;
    const sg2d::SGSize window = sg2d::SGDirector::sharedDirector()->getWinSize();
    setContentSize(window);
    // The nodes are built only while the layer has no children, so a second Init() does not stack
    // another tile on the first.
    if (getChildrenCount() == 0)
    {
        // A tile of the game's navy, a little see-through, under the turning ball.
        sg2d::SGLayerGradient* pBack =
            sg2d::SGLayerGradient::create(sg2d::sgColor4B{24, 40, 80, 210}, sg2d::sgColor4B{14, 22, 44, 210});
        pBack->setContentSize(sg2d::SGSize(50, 50));
        pBack->ignoreAnchorPointForPosition(false);
        pBack->setAnchorPoint(sg2d::SGPoint(0.5f, 0.5f));
        pBack->setPosition(sg2d::SGPoint(window.width / 2, window.height / 2));
        addChild(pBack);
        if (sg2d::SGSprite* pBall = sg2d::SGSprite::createWithSpriteFrameName("balon_placeholder.png"))
        {
            // Half of the 50 by 50 tile, so the ball sits at its centre.
            pBall->setPosition(sg2d::SGPoint(25, 25));
            pBack->addChild(pBall);
            m_pBall = pBall;
        }
    }
    // Must follow the base Init(), which sets the state back to kStateFresh.
    m_nStepState = kStateWaitingCommands;
    return true;
}

void CTutorialWait::onEnter()
{
    ITutorialLayer::onEnter();
    if (m_pBall != nullptr)
        m_pBall->runAction(sg2d::SGRepeatForever::create(sg2d::SGRotateBy::create(1.0f, 360.0f)));
}

void CTutorialWait::onExit()
{
    if (m_pBall != nullptr)
        m_pBall->stopAllActions();
    ITutorialLayer::onExit();
}
