/*
 * Creates quad particle systems and applies layout properties to them, with one handler for each
 * kind of property value. A handler compares the property name with those it knows, calls the
 * matching setter on the node, and passes an unknown name on to SGNodeLoader with its arguments
 * unchanged. Values that come in pairs carry the base value first and its variance second. A
 * negative particle count and a null texture are dropped here without reaching the base handler.
 * The loader stores nothing between calls; the results live in the node.
 */
#include "extensions/SGBReader/SGParticleSystemQuadLoader.h"

#include "sg2d/particle_nodes/SGParticleSystemQuad.h"
#include "sg2d/platform/SGCommon.h"

#include <cstring>
#include <utility>

namespace sg2d::extension
{
namespace
{
// The setters are reached through the general particle system type, which also lets the table of
// member pointers below share a single class.
typedef sg2d::SGParticleSystem Particles;

// The cast is unchecked, so the node must really be a particle system, as the ones from
// createSGNode are. Any other node type would give undefined behaviour in the handlers.
Particles* ParticlesOf(sg2d::SGNode* pNode)
{
    return static_cast<Particles*>(pNode);
}

// An exact comparison in which case counts: "posVar" matches, "posvar" does not and ends up in the
// base handler. Neither pointer may be null.
bool Is(const char* szPropName, const char* szName)
{
    return std::strcmp(szPropName, szName) == 0;
}
} // namespace

// The parent and the reader are not used, and the new node is not attached to the parent here.
sg2d::SGNode* SGParticleSystemQuadLoader::createSGNode(sg2d::SGNode* /*pParent*/, SGBReader* /*pReader*/)
{
    return sg2d::SGParticleSystemQuad::create();
}

void SGParticleSystemQuadLoader::onHandlePropTypeIntegerLabeled(sg2d::SGNode* pNode, sg2d::SGNode* pParent,
                                                                const char* szPropName, int nIntegerLabeled,
                                                                SGBReader* pReader)
{
    // The integer goes to the setter as read, with no range check at this point.
    if (Is(szPropName, "emitterMode"))
        ParticlesOf(pNode)->setEmitterMode(nIntegerLabeled);
    else
        SGNodeLoader::onHandlePropTypeIntegerLabeled(pNode, pParent, szPropName, nIntegerLabeled, pReader);
}

void SGParticleSystemQuadLoader::onHandlePropTypePoint(sg2d::SGNode* pNode, sg2d::SGNode* pParent,
                                                       const char* szPropName, sg2d::SGPoint point, SGBReader* pReader)
{
    // Both names carry a point, but "posVar" is the spread around the emitter's position, while a
    // plain position is not handled here and falls through to the base.
    if (Is(szPropName, "posVar"))
        ParticlesOf(pNode)->setPosVar(point);
    else if (Is(szPropName, "gravity"))
        ParticlesOf(pNode)->setGravity(point);
    else
        SGNodeLoader::onHandlePropTypePoint(pNode, pParent, szPropName, point, pReader);
}

// Takes the single floats without a variance; those with one arrive through
// onHandlePropTypeFloatVar as a pair.
void SGParticleSystemQuadLoader::onHandlePropTypeFloat(sg2d::SGNode* pNode, sg2d::SGNode* pParent,
                                                       const char* szPropName, float fFloat, SGBReader* pReader)
{
    if (Is(szPropName, "emissionRate"))
        ParticlesOf(pNode)->setEmissionRate(fFloat);
    else if (Is(szPropName, "duration"))
        ParticlesOf(pNode)->setDuration(fFloat);
    else
        SGNodeLoader::onHandlePropTypeFloat(pNode, pParent, szPropName, fFloat, pReader);
}

void SGParticleSystemQuadLoader::onHandlePropTypeInteger(sg2d::SGNode* pNode, sg2d::SGNode* pParent,
                                                         const char* szPropName, int nInteger, SGBReader* pReader)
{
    // The name is tested first, so the sign check applies to "totalParticles" alone and other
    // negative integers still reach the base. A refused count leaves the node's count as it was.
    // Without the check, the cast would turn -1 into 4294967295 where unsigned int has 32 bits.
    if (!Is(szPropName, "totalParticles"))
        SGNodeLoader::onHandlePropTypeInteger(pNode, pParent, szPropName, nInteger, pReader);
    else if (nInteger < 0)
        sg2d::SGLog("SGParticleSystemQuadLoader: refused a negative particle count %d", nInteger);
    else
        ParticlesOf(pNode)->setTotalParticles(static_cast<unsigned int>(nInteger));
}

// Looks the name up in a table of setter pairs instead of a chain of comparisons. For "life" with
// the pair {2.0, 0.5}, the first row matches and the calls are setLife(2.0) and setLifeVar(0.5).
void SGParticleSystemQuadLoader::onHandlePropTypeFloatVar(sg2d::SGNode* pNode, sg2d::SGNode* pParent,
                                                          const char* szPropName, const std::array<float, 2>& floatVar,
                                                          SGBReader* pReader)
{
    // Each setter in the table must have exactly this signature, one float and no result, for its
    // address to convert to this pointer type.
    typedef void (Particles::*Setter)(float);
    struct Quantity
    {
        const char* szName;
        Setter value;
        Setter variance;
    };
    // Built once and shared by later calls, as it depends on no node. A further quantity needs
    // just one row; the value setter must stand before the variance setter, because swapping them
    // would still compile.
    static const Quantity kQuantities[] = {
        {"life", &Particles::setLife, &Particles::setLifeVar},
        {"startSize", &Particles::setStartSize, &Particles::setStartSizeVar},
        {"endSize", &Particles::setEndSize, &Particles::setEndSizeVar},
        {"startSpin", &Particles::setStartSpin, &Particles::setStartSpinVar},
        {"endSpin", &Particles::setEndSpin, &Particles::setEndSpinVar},
        {"angle", &Particles::setAngle, &Particles::setAngleVar},
        {"speed", &Particles::setSpeed, &Particles::setSpeedVar},
        {"tangentialAccel", &Particles::setTangentialAccel, &Particles::setTangentialAccelVar},
        {"radialAccel", &Particles::setRadialAccel, &Particles::setRadialAccelVar},
        {"startRadius", &Particles::setStartRadius, &Particles::setStartRadiusVar},
        {"endRadius", &Particles::setEndRadius, &Particles::setEndRadiusVar},
        {"rotatePerSecond", &Particles::setRotatePerSecond, &Particles::setRotatePerSecondVar}};
    for (const Quantity& quantity : kQuantities)
        if (Is(szPropName, quantity.szName))
        {
            (ParticlesOf(pNode)->*quantity.value)(floatVar[0]);
            (ParticlesOf(pNode)->*quantity.variance)(floatVar[1]);
            // Leaving at the match keeps a handled property from also reaching the base handler,
            // which is meant for names the table lacks.
            return;
        }
    SGNodeLoader::onHandlePropTypeFloatVar(pNode, pParent, szPropName, floatVar, pReader);
}

void SGParticleSystemQuadLoader::onHandlePropTypeColor4FVar(sg2d::SGNode* pNode, sg2d::SGNode* pParent,
                                                            const char* szPropName,
                                                            const std::array<sg2d::sgColor4F, 2>& colorVar,
                                                            SGBReader* pReader)
{
    // Element 0 is the colour and element 1 its variance, the same order as in the float pairs.
    if (Is(szPropName, "startColor"))
    {
        ParticlesOf(pNode)->setStartColor(colorVar[0]);
        ParticlesOf(pNode)->setStartColorVar(colorVar[1]);
    }
    else if (Is(szPropName, "endColor"))
    {
        ParticlesOf(pNode)->setEndColor(colorVar[0]);
        ParticlesOf(pNode)->setEndColorVar(colorVar[1]);
    }
    else
        SGNodeLoader::onHandlePropTypeColor4FVar(pNode, pParent, szPropName, colorVar, pReader);
}

void SGParticleSystemQuadLoader::onHandlePropTypeBlendFunc(sg2d::SGNode* pNode, sg2d::SGNode* pParent,
                                                           const char* szPropName, sg2d::sgBlendFunc blendFunc,
                                                           SGBReader* pReader)
{
    // The pair of blend factors is handed over whole, in a single call.
    if (Is(szPropName, "blendFunc"))
        ParticlesOf(pNode)->setBlendFunc(blendFunc);
    else
        SGNodeLoader::onHandlePropTypeBlendFunc(pNode, pParent, szPropName, blendFunc, pReader);
}

void SGParticleSystemQuadLoader::onHandlePropTypeTexture(sg2d::SGNode* pNode, sg2d::SGNode* pParent,
                                                         const char* szPropName, sg2d::SGTexture2D* pTexture,
                                                         SGBReader* pReader)
{
    // A null texture under the name "texture" is ignored, so the node keeps what it had. Under
    // another name, a null pointer is still passed to the base handler.
    if (!Is(szPropName, "texture"))
        SGNodeLoader::onHandlePropTypeTexture(pNode, pParent, szPropName, pTexture, pReader);
    else if (pTexture)
        ParticlesOf(pNode)->setTexture(pTexture);
}
} // namespace sg2d::extension
