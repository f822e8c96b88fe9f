/*
 * Declares a particle emitter whose settings, each mostly a base value with a variance, are turned
 * into individual particles at birth and then advanced by update. Most setters only store a value,
 * so they shape particles born afterwards and leave living ones alone. Subclasses draw by
 * overriding updateQuadWithParticle and postStep, which update calls. initWithTotalParticles must
 * succeed before particles can exist, and it also resets the mode, position type and blend pair,
 * so those are to be set after it.
 */
#pragma once

#include "sg2d/SGTextureProtocol.h"
#include "sg2d/base_nodes/SGNode.h"

namespace sg2d
{
class SGTexture2D;

// Selects which of the two settings blocks is used, both at birth and in each step.
enum
{
    kSGParticleModeGravity = 0,
    kSGParticleModeRadius = 1
};

// Decides what a living particle does when the emitter moves. Free ones stay where they are in the
// world, relative ones ignore the node's own movement but follow its parent's, and grouped ones
// move along with the node.
enum
{
    kSGPositionTypeFree = 0,
    kSGPositionTypeRelative = 1,
    kSGPositionTypeGrouped = 2
};

// The start or end size or radius that means "the same as at birth".
constexpr float kSGParticleStartSizeEqualToEndSize = -1.0f;
// Compared with the end radius as set, before its variance is applied.
constexpr float kSGParticleStartRadiusEqualToEndRadius = -1.0f;
// A system that runs for ever.
constexpr float kSGParticleDurationInfinity = -1.0f;

// One particle; positions are relative to the emitter's node.
struct tSGParticle
{
    SGPoint pos;
    // The emitter's position at birth: in world space for free particles, in the parent's space
    // for relative ones, and not written for grouped ones.
    SGPoint startPos;
    sgColor4F color;
    // This and the other delta members are changes per second, multiplied by the step's time in
    // update.
    sgColor4F deltaColor;
    float size;
    float deltaSize;
    float rotation;
    float deltaRotation;
    // Seconds left; the particle is retired as soon as this is no longer above zero.
    float timeToLive;
    // Written by setBatchNode for every usable slot; initParticle leaves it alone.
    unsigned int atlasIndex;
    // Both mode blocks exist side by side in each particle, but initParticle fills only the one
    // for the mode in force at birth.
    struct
    {
        // The velocity, with speed included, not a unit direction.
        SGPoint dir;
        float radialAccel;
        float tangentialAccel;
    } modeA;
    struct
    {
        // In radians, converted from the emitter's angle in degrees.
        float angle;
        // Holds radians per second in spite of its name: a setting of 180 is stored as about 3.14.
        float degreesPerSecond;
        float radius;
        float deltaRadius;
    } modeB;
};

// A node that emits, moves and retires particles each frame, in gravity or radius mode, and hands each live
// particle to its renderer. Random values come from the C library's rand, in a fixed order.
class SGParticleSystem : public SGNode, public SGTextureProtocol
{
public:
    SGParticleSystem();
    ~SGParticleSystem() override;

    // 150 particles.
    bool init() override;
    // At most kSGParticleMaxTotal particles; false (and the object released) when refused or out of memory.
    virtual bool initWithTotalParticles(unsigned int numberOfParticles);

    // Returns false when the system is full; otherwise adds one particle at once, regardless of
    // the emission rate or whether the system is active.
    bool addParticle();
    // Only fills the given slot; counting it as live is up to the caller, as addParticle does.
    void initParticle(tSGParticle* particle);
    void stopSystem();
    void resetSystem();
    bool isFull();

    void update(float dt) override;
    // Particles fly free of the system's size.
    bool getDrawnRect(SGRect&) override { return false; }
    void setRotation(float fRotation) override;
    void setScaleX(float fScaleX) override;
    void setScaleY(float fScaleY) override;
    virtual void setScale(float s);

    virtual void* getBatchNode() { return m_pBatchNode; }
    // The pointer is stored as it is, with no reference taken here. While it is set,
    // updateBlendFunc must not run, which also rules out changing the texture or blend pair.
    virtual void setBatchNode(void* pBatchNode);
    virtual unsigned int getAtlasIndex() { return m_uAtlasIndex; }
    virtual void setAtlasIndex(unsigned int index) { m_uAtlasIndex = index; }
    virtual unsigned int getParticleCount() { return m_uParticleCount; }
    virtual float getDuration() { return m_fDuration; }
    // In seconds of active emission, or kSGParticleDurationInfinity.
    virtual void setDuration(float v) { m_fDuration = v; }
    virtual const SGPoint& getSourcePosition() { return m_tSourcePosition; }
    // The birth position relative to the node. It matters in gravity mode; in radius mode the
    // first step replaces it with a point on the circle.
    virtual void setSourcePosition(const SGPoint& v) { m_tSourcePosition = v; }
    virtual const SGPoint& getPosVar() { return m_tPosVar; }
    virtual void setPosVar(const SGPoint& v) { m_tPosVar = v; }
    virtual float getLife() { return m_fLife; }
    // In seconds. Life after variation is cut off at 0, so a variance larger than the life makes
    // some particles that vanish on their first step.
    virtual void setLife(float v) { m_fLife = v; }
    virtual float getLifeVar() { return m_fLifeVar; }
    virtual void setLifeVar(float v) { m_fLifeVar = v; }
    virtual float getAngle() { return m_fAngle; }
    // In degrees, as is its variance.
    virtual void setAngle(float v) { m_fAngle = v; }
    virtual float getAngleVar() { return m_fAngleVar; }
    virtual void setAngleVar(float v) { m_fAngleVar = v; }

    // Gravity-mode properties; setting one in radius mode is logged and ignored.
    virtual const SGPoint& getGravity() { return modeA.gravity; }
    // Unlike the speeds and accelerations, which are copied into each particle at birth, this acts
    // on living particles as well.
    virtual void setGravity(const SGPoint& g);
    virtual float getSpeed() { return modeA.speed; }
    virtual void setSpeed(float v);
    virtual float getSpeedVar() { return modeA.speedVar; }
    virtual void setSpeedVar(float v);
    virtual float getTangentialAccel() { return modeA.tangentialAccel; }
    virtual void setTangentialAccel(float v);
    virtual float getTangentialAccelVar() { return modeA.tangentialAccelVar; }
    virtual void setTangentialAccelVar(float v);
    virtual float getRadialAccel() { return modeA.radialAccel; }
    virtual void setRadialAccel(float v);
    virtual float getRadialAccelVar() { return modeA.radialAccelVar; }
    virtual void setRadialAccelVar(float v);
    // Radius-mode properties; setting one in gravity mode is logged and ignored.
    virtual float getStartRadius() { return modeB.startRadius; }
    virtual void setStartRadius(float v);
    virtual float getStartRadiusVar() { return modeB.startRadiusVar; }
    virtual void setStartRadiusVar(float v);
    virtual float getEndRadius() { return modeB.endRadius; }
    virtual void setEndRadius(float v);
    virtual float getEndRadiusVar() { return modeB.endRadiusVar; }
    virtual void setEndRadiusVar(float v);
    virtual float getRotatePerSecond() { return modeB.rotatePerSecond; }
    virtual void setRotatePerSecond(float v);
    virtual float getRotatePerSecondVar() { return modeB.rotatePerSecondVar; }
    virtual void setRotatePerSecondVar(float v);

    // Tells whether the system may still emit; particles can remain alive after it turns false.
    virtual bool isActive() { return m_bIsActive; }
    virtual bool isBlendAdditive();
    virtual void setBlendAdditive(bool value);
    virtual float getStartSize() { return m_fStartSize; }
    virtual void setStartSize(float v) { m_fStartSize = v; }
    virtual float getStartSizeVar() { return m_fStartSizeVar; }
    virtual void setStartSizeVar(float v) { m_fStartSizeVar = v; }
    virtual float getEndSize() { return m_fEndSize; }
    // Setting kSGParticleStartSizeEqualToEndSize keeps each particle at its birth size and makes
    // the end variance irrelevant.
    virtual void setEndSize(float v) { m_fEndSize = v; }
    virtual float getEndSizeVar() { return m_fEndSizeVar; }
    virtual void setEndSizeVar(float v) { m_fEndSizeVar = v; }
    virtual const sgColor4F& getStartColor() { return m_tStartColor; }
    virtual void setStartColor(const sgColor4F& v) { m_tStartColor = v; }
    virtual const sgColor4F& getStartColorVar() { return m_tStartColorVar; }
    virtual void setStartColorVar(const sgColor4F& v) { m_tStartColorVar = v; }
    virtual const sgColor4F& getEndColor() { return m_tEndColor; }
    virtual void setEndColor(const sgColor4F& v) { m_tEndColor = v; }
    virtual const sgColor4F& getEndColorVar() { return m_tEndColorVar; }
    virtual void setEndColorVar(const sgColor4F& v) { m_tEndColorVar = v; }
    virtual float getStartSpin() { return m_fStartSpin; }
    virtual void setStartSpin(float v) { m_fStartSpin = v; }
    virtual float getStartSpinVar() { return m_fStartSpinVar; }
    virtual void setStartSpinVar(float v) { m_fStartSpinVar = v; }
    virtual float getEndSpin() { return m_fEndSpin; }
    virtual void setEndSpin(float v) { m_fEndSpin = v; }
    virtual float getEndSpinVar() { return m_fEndSpinVar; }
    virtual void setEndSpinVar(float v) { m_fEndSpinVar = v; }
    virtual float getEmissionRate() { return m_fEmissionRate; }
    // Particles per second. At 0 nothing is emitted and the elapsed time stands still as well, so
    // a finite duration doesn't run out.
    virtual void setEmissionRate(float v) { m_fEmissionRate = v; }
    virtual unsigned int getTotalParticles() { return m_uTotalParticles; }
    // At most the number given to initWithTotalParticles; a larger pool needs a new init.
    virtual void setTotalParticles(unsigned int var);

    SGTexture2D* getTexture() override { return m_pTexture; }
    void setTexture(SGTexture2D* texture) override;
    sgBlendFunc getBlendFunc() override { return m_tBlendFunc; }
    void setBlendFunc(sgBlendFunc blendFunc) override;

    virtual bool isOpacityModifyRGB() { return m_bOpacityModifyRGB; }
    virtual void setOpacityModifyRGB(bool v) { m_bOpacityModifyRGB = v; }
    virtual int getPositionType() { return m_ePositionType; }
    virtual void setPositionType(int v) { m_ePositionType = v; }
    virtual bool isAutoRemoveOnFinish() { return m_bIsAutoRemoveOnFinish; }
    virtual void setAutoRemoveOnFinish(bool v) { m_bIsAutoRemoveOnFinish = v; }
    virtual int getEmitterMode() { return m_nEmitterMode; }
    // Only stores the mode. Call it before the setters of that mode, which otherwise drop their
    // values.
    virtual void setEmitterMode(int v) { m_nEmitterMode = v; }

    // Receives each surviving particle once per visible step, with newPosition already corrected
    // for the emitter's movement; particle->pos is the uncorrected one.
    virtual void updateQuadWithParticle(tSGParticle* particle, const SGPoint& newPosition);
    virtual void postStep();
    virtual void updateWithNoTime();
    virtual void updateBlendFunc();

    // Only the first getParticleCount entries are live. The array is freed and replaced by another
    // initWithTotalParticles, so the pointer must not be kept across it.
    tSGParticle* getParticles() { return m_pParticles; }
    // Inside updateQuadWithParticle this is the slot being handled, so an override can use it to
    // place its quad.
    unsigned int getParticleIdx() const { return m_uParticleIdx; }
    float getElapsed() const { return m_fElapsed; }
    float getEmitCounter() const { return m_fEmitCounter; }

protected:
    // The particle total the 16-bit quad indices can address.
    bool checkTotal(const char* szFunction, unsigned int total);
    bool inMode(int nMode, const char* szFunction);
    // The emitter's present position in the space that startPos uses for the current position
    // type.
    SGPoint currentPosition();

    float m_fElapsed;
    struct
    {
        SGPoint gravity;
        float speed;
        float speedVar;
        float tangentialAccel;
        float tangentialAccelVar;
        float radialAccel;
        float radialAccelVar;
    } modeA;
    struct
    {
        float startRadius;
        float startRadiusVar;
        float endRadius;
        float endRadiusVar;
        float rotatePerSecond;
        float rotatePerSecondVar;
    } modeB;
    // Owned by the system and allocated with calloc, so it has to be released with free, not
    // delete.
    tSGParticle* m_pParticles;
    // Seconds gathered but not yet turned into particles; more than one particle's interval in it
    // triggers an emission.
    float m_fEmitCounter;
    unsigned int m_uParticleIdx;
    void* m_pBatchNode;
    unsigned int m_uAtlasIndex;
    // Raised when rotation or scale changes, for renderers that must then recompute every quad.
    bool m_bTransformSystemDirty;
    // The real size of the array, whereas m_uTotalParticles is the adjustable limit within it.
    unsigned int m_uAllocatedParticles;
    bool m_bIsActive;
    // Also the index of the next free slot, since live particles have no gaps between them.
    unsigned int m_uParticleCount;
    float m_fDuration;
    SGPoint m_tSourcePosition;
    SGPoint m_tPosVar;
    float m_fLife;
    float m_fLifeVar;
    float m_fAngle;
    float m_fAngleVar;
    float m_fStartSize;
    float m_fStartSizeVar;
    float m_fEndSize;
    float m_fEndSizeVar;
    sgColor4F m_tStartColor;
    sgColor4F m_tStartColorVar;
    sgColor4F m_tEndColor;
    sgColor4F m_tEndColorVar;
    float m_fStartSpin;
    float m_fStartSpinVar;
    float m_fEndSpin;
    float m_fEndSpinVar;
    float m_fEmissionRate;
    unsigned int m_uTotalParticles;
    SGTexture2D* m_pTexture;
    sgBlendFunc m_tBlendFunc;
    // Set by updateBlendFunc when the texture is premultiplied and blended as such, meaning that
    // opacity has to scale the colours too.
    bool m_bOpacityModifyRGB;
    int m_ePositionType;
    bool m_bIsAutoRemoveOnFinish;
    int m_nEmitterMode;
};

// Makes the particles of a raw block valid objects, all zero (their points carry a virtual table).
void sgConstructParticles(tSGParticle* pParticles, unsigned int count);

// The largest particle total: quads are indexed with 16-bit values, four vertices each.
constexpr unsigned int kSGParticleMaxTotal = 16384;
} // namespace sg2d
