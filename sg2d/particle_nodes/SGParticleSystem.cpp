/*
 * Emits, ages and moves particles kept packed at the front of one array, where slots below
 * m_uParticleCount are the live ones. initWithTotalParticles allocates the array and schedules
 * update, which first emits from a time accumulator, then steps the live particles if the node is
 * visible. Each survivor goes to updateQuadWithParticle and the step closes with postStep; both
 * are empty here and left to subclasses. The emitter mode selects modeA for gravity or modeB for
 * radius, and must be set before the properties of that mode.
 */
#include "sg2d/particle_nodes/SGParticleSystem.h"

#include "sg2d/platform/SGGL.h"
#include "sg2d/sgMacros.h"
#include "sg2d/support/SGPointExtension.h"
#include "sg2d/textures/SGTexture2D.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

namespace sg2d
{
namespace
{
// A random value in [-1, 1] from the C library's rand.
float randomMinus1To1()
{
    // The factor is 2 to the power -31, so the range holds where RAND_MAX is 2^31 - 1: a rand of 0
    // gives -1 and 2^30 gives 0.
    return 2.0f * (static_cast<float>(std::rand()) * 4.656612873077392578125e-10f) - 1.0f;
}

// Spreads evenly around the value: 10 with variance 3 gives 7 to 13. One rand is used up even when
// the variance is 0, so the sequence doesn't depend on the variances.
float vary(float value, float variance)
{
    return value + variance * randomMinus1To1();
}

// Uses four random values in the order r, g, b, a, and clamps after the variation so that a wide
// variance cannot leave the 0 to 1 range.
void varyColor(sgColor4F& out, const sgColor4F& value, const sgColor4F& variance)
{
    out.r = clampf(vary(value.r, variance.r), 0, 1);
    out.g = clampf(vary(value.g, variance.g), 0, 1);
    out.b = clampf(vary(value.b, variance.b), 0, 1);
    out.a = clampf(vary(value.a, variance.a), 0, 1);
}

// Any mode other than gravity counts as radius, as in initParticle and update.
const char* modeName(int nMode)
{
    return nMode == kSGParticleModeGravity ? "gravity" : "radius";
}
} // namespace

void sgConstructParticles(tSGParticle* pParticles, unsigned int count)
{
    // The empty parentheses matter: they zero the plain members before the points' constructors
    // run.
    for (unsigned int i = 0; i < count; ++i)
        new (&pParticles[i]) tSGParticle();
}

// Until initWithTotalParticles runs the capacity is 0, so isFull is true and addParticle refuses;
// the zero emission rate keeps update from emitting too.
SGParticleSystem::SGParticleSystem()
    : m_fElapsed(0), modeA{}, modeB{}, m_pParticles(nullptr), m_fEmitCounter(0), m_uParticleIdx(0),
      m_pBatchNode(nullptr), m_uAtlasIndex(0), m_bTransformSystemDirty(false), m_uAllocatedParticles(0),
      m_bIsActive(true), m_uParticleCount(0), m_fDuration(0), m_fLife(0), m_fLifeVar(0), m_fAngle(0), m_fAngleVar(0),
      m_fStartSize(0), m_fStartSizeVar(0), m_fEndSize(0),
      m_fEndSizeVar(0), m_tStartColor{}, m_tStartColorVar{}, m_tEndColor{}, m_tEndColorVar{}, m_fStartSpin(0),
      m_fStartSpinVar(0), m_fEndSpin(0), m_fEndSpinVar(0), m_fEmissionRate(0), m_uTotalParticles(0),
      m_pTexture(nullptr), m_tBlendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA}, m_bOpacityModifyRGB(false),
      m_ePositionType(kSGPositionTypeFree), m_bIsAutoRemoveOnFinish(false), m_nEmitterMode(kSGParticleModeGravity)
{
}

SGParticleSystem::~SGParticleSystem()
{
    unscheduleUpdate();
    // The array comes from calloc, hence free; a null pointer, left when nothing was allocated, is
    // fine here.
    std::free(m_pParticles);
    SG_SAFE_RELEASE(m_pTexture);
}

bool SGParticleSystem::init()
{
    return initWithTotalParticles(150);
}

// The limit itself passes: 16384 quads have 65536 vertices, numbered 0 to 65535, the full range of
// a 16-bit index. One more is logged under the caller's name and refused.
bool SGParticleSystem::checkTotal(const char* szFunction, unsigned int total)
{
    if (total <= kSGParticleMaxTotal)
        return true;
    SGLog("SGParticleSystem::%s(): too many particles: %u (at most %u)", szFunction, total, kSGParticleMaxTotal);
    return false;
}

bool SGParticleSystem::initWithTotalParticles(unsigned int numberOfParticles)
{
    // Comes before any change, so a refused total leaves the system as it was.
    if (!checkTotal("initWithTotalParticles", numberOfParticles))
        return false;
    m_uTotalParticles = numberOfParticles;
    std::free(m_pParticles);
    m_pParticles = static_cast<tSGParticle*>(std::calloc(numberOfParticles, sizeof(tSGParticle)));
    // calloc may return null for zero elements, so null is a failure only when particles were
    // asked for.
    if (!m_pParticles && numberOfParticles > 0)
        return false;
    sgConstructParticles(m_pParticles, numberOfParticles);
    m_uAllocatedParticles = numberOfParticles;
    m_bIsActive = true;
    m_tBlendFunc = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    m_ePositionType = kSGPositionTypeFree;
    m_nEmitterMode = kSGParticleModeGravity;
    m_bIsAutoRemoveOnFinish = false;
    m_bTransformSystemDirty = false;
    scheduleUpdateWithPriority(1);
    return true;
}

// Fills the slot just past the live ones and then counts it, which keeps the live range packed.
bool SGParticleSystem::addParticle()
{
    if (isFull())
        return false;
    initParticle(&m_pParticles[m_uParticleCount]);
    ++m_uParticleCount;
    return true;
}

// Sets up one slot from the current settings. The random values are drawn in the order of these
// statements, so moving one changes what every later property gets from the same seed.
void SGParticleSystem::initParticle(tSGParticle* particle)
{
    particle->timeToLive = std::max(0.0f, vary(m_fLife, m_fLifeVar));
    particle->pos.x = vary(m_tSourcePosition.x, m_tPosVar.x);
    particle->pos.y = vary(m_tSourcePosition.y, m_tPosVar.y);

    sgColor4F start;
    sgColor4F end;
    varyColor(start, m_tStartColor, m_tStartColorVar);
    varyColor(end, m_tEndColor, m_tEndColorVar);
    // Differences are divided by the lifetime to give a change per second: red from 0.2 to 1.0
    // over 2 seconds is 0.4. A lifetime of 0 makes these quotients infinite or NaN, but update
    // retires such a particle before reading them.
    const float life = particle->timeToLive;
    particle->color = start;
    particle->deltaColor = {(end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life,
                            (end.a - start.a) / life};

    float startSize = std::max(0.0f, vary(m_fStartSize, m_fStartSizeVar));
    particle->size = startSize;
    // The marker is compared with the setting itself, before variation. When it matches, no random
    // value is drawn for the end size, so the sequence is one shorter.
    if (m_fEndSize == kSGParticleStartSizeEqualToEndSize)
        particle->deltaSize = 0;
    else
        particle->deltaSize = (std::max(0.0f, vary(m_fEndSize, m_fEndSizeVar)) - startSize) / life;

    float startSpin = vary(m_fStartSpin, m_fStartSpinVar);
    float endSpin = vary(m_fEndSpin, m_fEndSpinVar);
    particle->rotation = startSpin;
    particle->deltaRotation = (endSpin - startSpin) / life;

    // Remembers where the emitter was at birth, so update can cancel its later movement. Grouped
    // particles skip this, and update doesn't read startPos for them.
    if (m_ePositionType == kSGPositionTypeFree)
        particle->startPos = convertToWorldSpace(SGPointZero);
    else if (m_ePositionType == kSGPositionTypeRelative)
        particle->startPos = m_obPosition;

    // Serves both modes: the direction of flight in gravity mode and the starting angle on the
    // circle in radius mode.
    float a = SG_DEGREES_TO_RADIANS(vary(m_fAngle, m_fAngleVar));
    if (m_nEmitterMode == kSGParticleModeGravity)
    {
        float s = vary(modeA.speed, modeA.speedVar);
        // An angle of 90 degrees and a speed of 60 give a velocity of about (0, 60) per second.
        particle->modeA.dir = SGPoint(std::cos(a) * s, std::sin(a) * s);
        particle->modeA.radialAccel = vary(modeA.radialAccel, modeA.radialAccelVar);
        particle->modeA.tangentialAccel = vary(modeA.tangentialAccel, modeA.tangentialAccelVar);
    }
    else
    {
        float startRadius = vary(modeB.startRadius, modeB.startRadiusVar);
        // Drawn even when the marker below makes it unused, so unlike the end size it doesn't
        // alter the random sequence.
        float endRadius = vary(modeB.endRadius, modeB.endRadiusVar);
        particle->modeB.radius = startRadius;
        particle->modeB.deltaRadius =
            modeB.endRadius == kSGParticleStartRadiusEqualToEndRadius ? 0 : (endRadius - startRadius) / life;
        particle->modeB.angle = a;
        particle->modeB.degreesPerSecond = SG_DEGREES_TO_RADIANS(vary(modeB.rotatePerSecond, modeB.rotatePerSecondVar));
    }
}

// Ends emission only; particles already alive go on moving until their own time runs out. Clearing
// the counter keeps leftover time from producing particles after a restart.
void SGParticleSystem::stopSystem()
{
    m_bIsActive = false;
    m_fElapsed = m_fDuration;
    m_fEmitCounter = 0;
}

void SGParticleSystem::resetSystem()
{
    m_bIsActive = true;
    m_fElapsed = 0;
    // The particles are not removed here: with no time left, they are retired by the next update
    // that runs while the node is visible.
    for (unsigned int i = 0; i < m_uParticleCount; ++i)
        m_pParticles[i].timeToLive = 0;
}

bool SGParticleSystem::isFull()
{
    return m_uParticleCount == m_uTotalParticles;
}

// Measures in the same space as startPos for each position type, so that update can subtract one
// from the other.
SGPoint SGParticleSystem::currentPosition()
{
    if (m_ePositionType == kSGPositionTypeFree)
        return convertToWorldSpace(SGPointZero);
    if (m_ePositionType == kSGPositionTypeRelative)
        return m_obPosition;
    return SGPointZero;
}

void SGParticleSystem::update(float dt)
{
    if (m_uParticleCount > 0 || m_bIsActive)
        markDrawingChanged();
    if (m_bIsActive && m_fEmissionRate != 0)
    {
        // Despite its name this is the number of seconds per particle: an emission rate of 20
        // gives 0.05.
        float rate = 1.0f / m_fEmissionRate;
        if (m_uParticleCount < m_uTotalParticles)
        {
            // Time is gathered only while there is room, so a full system doesn't save up a burst
            // for later. With 0.05 seconds per particle and a step of 0.12, two are emitted and
            // 0.02 stays for the next step.
            m_fEmitCounter += dt;
            while (m_uParticleCount < m_uTotalParticles && m_fEmitCounter > rate)
            {
                addParticle();
                m_fEmitCounter -= rate;
            }
        }
        m_fElapsed += dt;
        // The infinite duration is negative and would always count as exceeded, so it is excluded
        // first.
        if (m_fDuration != kSGParticleDurationInfinity && m_fDuration < m_fElapsed)
            stopSystem();
    }

    m_uParticleIdx = 0;
    SGPoint currentPos = currentPosition();
    // While hidden, particles neither age nor move, though the emission above continues until the
    // total is reached.
    if (m_bVisible)
    {
        // The index advances only past survivors. A retired slot is refilled from the end and
        // examined again, so the moved particle still gets its step.
        while (m_uParticleIdx < m_uParticleCount)
        {
            tSGParticle* p = &m_pParticles[m_uParticleIdx];
            p->timeToLive -= dt;
            if (p->timeToLive > 0)
            {
                if (m_nEmitterMode == kSGParticleModeGravity)
                {
                    // A particle exactly at the origin has no outward direction, so normalising is
                    // skipped and it gets no radial or tangential pull.
                    SGPoint radial = (p->pos.x != 0 || p->pos.y != 0) ? sgpNormalize(p->pos) : SGPointZero;
                    // The outward direction turned by 90 degrees counterclockwise: (1, 0) becomes
                    // (0, 1).
                    SGPoint tangential(-radial.y, radial.x);
                    radial = sgpMult(radial, p->modeA.radialAccel);
                    tangential = sgpMult(tangential, p->modeA.tangentialAccel);
                    // Gravity is read from the system, not the particle, so a change also bends
                    // particles already in flight. The velocity is updated first and the new one
                    // moves the particle.
                    SGPoint tmp = sgpMult(sgpAdd(sgpAdd(radial, tangential), modeA.gravity), dt);
                    p->modeA.dir = sgpAdd(p->modeA.dir, tmp);
                    p->pos = sgpAdd(p->pos, sgpMult(p->modeA.dir, dt));
                }
                else
                {
                    p->modeB.angle += p->modeB.degreesPerSecond * dt;
                    p->modeB.radius += p->modeB.deltaRadius * dt;
                    // The position is rebuilt from angle and radius, replacing the one set at
                    // birth. The minus signs put it opposite the angle: angle 0 and radius 10 give
                    // (-10, 0).
                    p->pos.x = -std::cos(p->modeB.angle) * p->modeB.radius;
                    p->pos.y = -std::sin(p->modeB.angle) * p->modeB.radius;
                }
                p->color.r += p->deltaColor.r * dt;
                p->color.g += p->deltaColor.g * dt;
                p->color.b += p->deltaColor.b * dt;
                p->color.a += p->deltaColor.a * dt;
                p->size = std::max(0.0f, p->size + p->deltaSize * dt);
                p->rotation += p->deltaRotation * dt;

                SGPoint newPos = p->pos;
                // Takes the emitter's movement since birth back out, so the particle doesn't
                // follow it. Born with the emitter at x 100 and now at x 130, a particle at offset
                // 5 becomes -25, which is still 105 in the world.
                if (m_ePositionType == kSGPositionTypeFree || m_ePositionType == kSGPositionTypeRelative)
                    newPos = sgpSub(p->pos, sgpSub(currentPos, p->startPos));
                updateQuadWithParticle(p, newPos);
                ++m_uParticleIdx;
                continue;
            }
            // Order doesn't matter, so the last live particle fills the gap: with 5 alive and slot
            // 1 retired, slot 4 is copied to 1 and 4 remain.
            if (m_uParticleIdx != m_uParticleCount - 1)
                m_pParticles[m_uParticleIdx] = m_pParticles[m_uParticleCount - 1];
            --m_uParticleCount;
            if (m_uParticleCount == 0 && m_bIsAutoRemoveOnFinish)
            {
                unscheduleUpdate();
                if (m_pParent)
                {
                    // Removal may drop the last reference: the system lives on until the pool drains.
                    retain();
                    m_pParent->removeChild(this, true);
                    autorelease();
                }
                // Leaves at once because the system has been taken down; postStep is not called
                // for this step.
                return;
            }
        }
        m_bTransformSystemDirty = false;
    }
    postStep();
}

// A step of zero hands visible particles to updateQuadWithParticle again without ageing or moving
// them.
void SGParticleSystem::updateWithNoTime()
{
    update(0.0f);
}

void SGParticleSystem::updateQuadWithParticle(tSGParticle*, const SGPoint&)
{
}

// Runs at the end of a step even when the node is hidden, but not after an automatic removal.
void SGParticleSystem::postStep()
{
}

// Like the scale setters below, raises the flag before passing the value on; the next update with
// the node visible lowers it again after handing over the particles.
void SGParticleSystem::setRotation(float fRotation)
{
    m_bTransformSystemDirty = true;
    SGNode::setRotation(fRotation);
}

void SGParticleSystem::setScaleX(float fScaleX)
{
    m_bTransformSystemDirty = true;
    SGNode::setScaleX(fScaleX);
}

void SGParticleSystem::setScaleY(float fScaleY)
{
    m_bTransformSystemDirty = true;
    SGNode::setScaleY(fScaleY);
}

void SGParticleSystem::setScale(float s)
{
    m_bTransformSystemDirty = true;
    SGNode::setScale(s);
}

void SGParticleSystem::setBatchNode(void* pBatchNode)
{
    m_pBatchNode = pBatchNode;
    // Gives each usable slot its own index, counted from 0. A null batch node leaves the old
    // indices in place.
    if (pBatchNode)
        for (unsigned int i = 0; i < m_uTotalParticles; ++i)
            m_pParticles[i].atlasIndex = i;
}

// Moves the emission limit within the array allocated by initWithTotalParticles; nothing is
// reallocated, hence the upper bound.
void SGParticleSystem::setTotalParticles(unsigned int var)
{
    SGAssert(var <= m_uAllocatedParticles);
    m_uTotalParticles = var;
}

void SGParticleSystem::setTexture(SGTexture2D* texture)
{
    if (m_pTexture == texture)
        return;
    sgAssignRetained(m_pTexture, texture);
    updateBlendFunc();
}

void SGParticleSystem::setBlendFunc(sgBlendFunc blendFunc)
{
    if (m_tBlendFunc.src == blendFunc.src && m_tBlendFunc.dst == blendFunc.dst)
        return;
    m_tBlendFunc = blendFunc;
    updateBlendFunc();
}

// Fits the blend pair to the texture. The premultiplied pair stays for a premultiplied texture,
// and its colours must then be scaled with opacity; for another texture the source factor becomes
// GL_SRC_ALPHA. Other pairs are kept as set. Without a texture there is nothing to decide, and
// setTexture calls this again.
void SGParticleSystem::updateBlendFunc()
{
    SGAssert(!m_pBatchNode);
    if (!m_pTexture)
        return;
    bool premultiplied = m_pTexture->hasPremultipliedAlpha();
    m_bOpacityModifyRGB = false;
    if (m_tBlendFunc.src == GL_ONE && m_tBlendFunc.dst == GL_ONE_MINUS_SRC_ALPHA)
    {
        if (premultiplied)
            m_bOpacityModifyRGB = true;
        else
            m_tBlendFunc = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
    }
}

bool SGParticleSystem::isBlendAdditive()
{
    return m_tBlendFunc.src == GL_SRC_ALPHA && m_tBlendFunc.dst == GL_ONE;
}

// Writes the pair directly, without updateBlendFunc, so m_bOpacityModifyRGB keeps its value. With
// no texture yet, the premultiplied pair is chosen and adjusted when a texture is set.
void SGParticleSystem::setBlendAdditive(bool value)
{
    if (value)
        m_tBlendFunc = {GL_SRC_ALPHA, GL_ONE};
    else if (m_pTexture && !m_pTexture->hasPremultipliedAlpha())
        m_tBlendFunc = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
    else
        m_tBlendFunc = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
}

// The guard in front of each mode-specific setter: a value for the other mode is logged and
// dropped, not stored for a later switch.
bool SGParticleSystem::inMode(int nMode, const char* szFunction)
{
    if (m_nEmitterMode == nMode)
        return true;
    SGLog("SGParticleSystem::%s(): a %s-mode property: ignored in %s mode", szFunction, modeName(nMode),
          modeName(m_nEmitterMode));
    return false;
}

// Generates one guarded setter; #name turns the setter's name into the text that inMode logs.
// setSpeed, for instance, writes modeA.speed in gravity mode only.
#define SG_PARTICLE_MODE_SETTER(name, type, mode, block, field)                                                        \
    void SGParticleSystem::name(type v)                                                                                \
    {                                                                                                                  \
        if (inMode(mode, #name))                                                                                       \
            block.field = v;                                                                                           \
    }
SG_PARTICLE_MODE_SETTER(setGravity, const SGPoint&, kSGParticleModeGravity, modeA, gravity)
SG_PARTICLE_MODE_SETTER(setSpeed, float, kSGParticleModeGravity, modeA, speed)
SG_PARTICLE_MODE_SETTER(setSpeedVar, float, kSGParticleModeGravity, modeA, speedVar)
SG_PARTICLE_MODE_SETTER(setTangentialAccel, float, kSGParticleModeGravity, modeA, tangentialAccel)
SG_PARTICLE_MODE_SETTER(setTangentialAccelVar, float, kSGParticleModeGravity, modeA, tangentialAccelVar)
SG_PARTICLE_MODE_SETTER(setRadialAccel, float, kSGParticleModeGravity, modeA, radialAccel)
SG_PARTICLE_MODE_SETTER(setRadialAccelVar, float, kSGParticleModeGravity, modeA, radialAccelVar)
SG_PARTICLE_MODE_SETTER(setStartRadius, float, kSGParticleModeRadius, modeB, startRadius)
SG_PARTICLE_MODE_SETTER(setStartRadiusVar, float, kSGParticleModeRadius, modeB, startRadiusVar)
SG_PARTICLE_MODE_SETTER(setEndRadius, float, kSGParticleModeRadius, modeB, endRadius)
SG_PARTICLE_MODE_SETTER(setEndRadiusVar, float, kSGParticleModeRadius, modeB, endRadiusVar)
SG_PARTICLE_MODE_SETTER(setRotatePerSecond, float, kSGParticleModeRadius, modeB, rotatePerSecond)
SG_PARTICLE_MODE_SETTER(setRotatePerSecondVar, float, kSGParticleModeRadius, modeB, rotatePerSecondVar)
#undef SG_PARTICLE_MODE_SETTER
} // namespace sg2d
