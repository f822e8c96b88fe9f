#pragma once

#include "extensions/SGBReader/SGParticleSystemQuadLoader.h"
#include "sg2d/particle_nodes/SGParticleSystemQuad.h"

// A layout emitter that code starts and stops; while started, hiding it ends its particles and showing it emits
// anew. It counts as visible only while it has live particles.
class CCustomParticleSystem : public sg2d::SGParticleSystemQuad
{
public:
    class CLoader;

    static CCustomParticleSystem* create();

    virtual bool Start();
    virtual void Stop();

    bool isVisible(bool bCheckAncestors = false) override;
    void setVisible(bool bVisible) override;

    bool IsStarted() const { return m_bStarted; }

private:
    bool m_bStarted = false;
    bool m_bVisibilityCaptured = false;
    bool m_bLastVisibility = true;
    bool m_bCapturedVisibility = true;
};

// Reads "customParticleSystem" nodes as the quad system's loader does.
class CCustomParticleSystem::CLoader : public sg2d::extension::SGParticleSystemQuadLoader
{
public:
    SG_STATIC_NEW_AUTORELEASE_OBJECT_METHOD(CLoader)

protected:
    sg2d::SGNode* createSGNode(sg2d::SGNode* pParent, sg2d::extension::SGBReader* pReader) override;
};
