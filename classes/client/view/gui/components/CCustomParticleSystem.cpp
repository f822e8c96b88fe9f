/*
 * Wraps a particle emitter with a started state that Start and Stop control. While it is started,
 * a change of visibility also switches the emission; otherwise setVisible only records and passes
 * on the flag.
 */
#include "classes/client/view/gui/components/CCustomParticleSystem.h"

using namespace sg2d;

CCustomParticleSystem* CCustomParticleSystem::create()
{
    CCustomParticleSystem* pSystem = new CCustomParticleSystem();
    if (!pSystem->init())
    {
        delete pSystem;
        return nullptr;
    }
    pSystem->autorelease();
    return pSystem;
}

bool CCustomParticleSystem::Start()
{
    Stop();
    if (!m_bVisibilityCaptured)
    {
        m_bVisibilityCaptured = true;
        // Asks the base node for the plain flag, since this class's isVisible would answer false
        // while no particle lives. Only the first Start reads it; later ones reuse it.
        m_bCapturedVisibility = SGNode::isVisible(false);
    }
    unscheduleUpdate();
    scheduleUpdateWithPriority(1);
    setVisible(m_bCapturedVisibility);
    m_bStarted = true;
    return true;
}

void CCustomParticleSystem::Stop()
{
    if (!m_bStarted)
        return;
    stopSystem();
    unscheduleUpdate();
    m_bStarted = false;
}

void CCustomParticleSystem::setVisible(bool bVisible)
{
    // Only a real change counts, so showing a visible emitter again does not restart its time.
    if (m_bStarted && bVisible != m_bLastVisibility)
    {
        if (bVisible)
        {
            m_bIsActive = true;
            m_fElapsed = 0.0f;
            m_fEmitCounter = 0.0f;
        }
        else
        {
            resetSystem();
            // Stopping comes after the reset so that the hidden system ends up stopped.
            stopSystem();
            // A hidden system is not updated, so its ended particles are dropped here.
            m_uParticleCount = 0;
        }
    }
    m_bLastVisibility = bVisible;
    SGParticleSystemQuad::setVisible(bVisible);
}

bool CCustomParticleSystem::isVisible(bool bCheckAncestors)
{
    return SGParticleSystemQuad::isVisible(bCheckAncestors) && m_uParticleCount > 0;
}

SGNode* CCustomParticleSystem::CLoader::createSGNode(SGNode* /*pParent*/, extension::SGBReader* /*pReader*/)
{
    return CCustomParticleSystem::create();
}
