/*
 * Steps a CCustomParticleSystem by hand to check how visibility and emission depend on each other.
 * Once Start has been called, hiding removes the particles and stops emission, and showing emits
 * again. isVisible() also needs living particles, so it can be false while the flag is set.
 */
#include "classes/client/view/gui/components/CCustomParticleSystem.h"

#include <gtest/gtest.h>

#include "tests/sg2d/SGWindowGLTestSupport.h"

using namespace sg2d;

namespace
{
using CCustomParticleSystemGLTest = sg2d_test::SGWindowGLTest;

// A system that emits 10 particles a second, each living a second, for ever.
CCustomParticleSystem* Emitter()
{
    CCustomParticleSystem* pSystem = CCustomParticleSystem::create();
    // At most about 10 particles live at once, so the limit of 50 never holds emission back.
    pSystem->setTotalParticles(50);
    pSystem->setEmissionRate(10.0f);
    pSystem->setLife(1.0f);
    pSystem->setLifeVar(0.0f);
    pSystem->setDuration(kSGParticleDurationInfinity);
    return pSystem;
}

TEST_F(CCustomParticleSystemGLTest, HidingAStartedSystemEndsItsParticlesAndShowingItEmitsAnew)
{
    CCustomParticleSystem* pSystem = Emitter();
    ASSERT_TRUE(pSystem->Start());
    // At one particle per 0.1 s, 0.55 s is enough for several and too short for any to die.
    pSystem->update(0.55f);
    ASSERT_GT(pSystem->getParticleCount(), 0u);
    EXPECT_TRUE(pSystem->isVisible());

    pSystem->setVisible(false);
    EXPECT_EQ(0u, pSystem->getParticleCount());
    EXPECT_FALSE(pSystem->isActive());
    EXPECT_FALSE(pSystem->isVisible());

    pSystem->setVisible(true);
    EXPECT_TRUE(pSystem->isActive());
    EXPECT_FALSE(pSystem->isVisible()) << "nothing emitted yet";
    pSystem->update(0.55f);
    EXPECT_GT(pSystem->getParticleCount(), 0u);
    EXPECT_TRUE(pSystem->isVisible());
}

TEST_F(CCustomParticleSystemGLTest, AnExhaustedSystemCountsAsHiddenWhateverItsFlag)
{
    CCustomParticleSystem* pSystem = Emitter();
    pSystem->setDuration(0.3f);
    ASSERT_TRUE(pSystem->Start());
    pSystem->update(0.25f);
    EXPECT_TRUE(pSystem->isVisible());
    // Adds 3 s, well past the 0.3 s of emission plus the 1 s the last particle lives.
    for (int i = 0; i < 30; ++i)
        pSystem->update(0.1f);
    EXPECT_EQ(0u, pSystem->getParticleCount());
    EXPECT_FALSE(pSystem->isVisible());
}

TEST_F(CCustomParticleSystemGLTest, VisibilityOnlySwitchesEmissionWhileStarted)
{
    CCustomParticleSystem* pSystem = Emitter();
    // Emission is halted first, so that an active system afterwards could come from setVisible
    // alone.
    pSystem->stopSystem();
    pSystem->setVisible(false);
    pSystem->setVisible(true);
    EXPECT_FALSE(pSystem->isActive()) << "not started: the flag only";

    pSystem->setVisible(false);
    ASSERT_TRUE(pSystem->Start());
    // The qualified call reads the plain node flag, without the particle count that the override
    // adds.
    EXPECT_FALSE(pSystem->SGNode::isVisible()) << "starts with the visibility it had when first started";
    pSystem->Stop();
    EXPECT_FALSE(pSystem->IsStarted());
    EXPECT_FALSE(pSystem->isActive());
}
} // namespace
