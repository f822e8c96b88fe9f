/*
 * Declares a loader that consists of overrides alone and adds no fields, so one instance can serve
 * many nodes. Creation and property handling are protected, which leaves the calls to the base
 * class's loading code. The handlers take the node as a plain SGNode and depend on createSGNode
 * having made a particle system.
 */
#pragma once

#include "extensions/SGBReader/SGNodeLoader.h"

namespace sg2d::extension
{
// Makes quad particle systems: emitter mode, variances, gravity, rates, sizes, spins, angles, speeds,
// accelerations, radii, colours, blend function and texture.
class SGParticleSystemQuadLoader : public SGNodeLoader
{
public:
    SG_STATIC_NEW_AUTORELEASE_OBJECT_METHOD(SGParticleSystemQuadLoader)

protected:
    // A subclass that overrides this must still return a kind of SGParticleSystem, because the
    // handlers cast the node without checking.
    sg2d::SGNode* createSGNode(sg2d::SGNode* pParent, SGBReader* pReader) override;
    void onHandlePropTypeIntegerLabeled(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName,
                                        int nIntegerLabeled, SGBReader* pReader) override;
    void onHandlePropTypePoint(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName, sg2d::SGPoint point,
                               SGBReader* pReader) override;
    void onHandlePropTypeFloat(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName, float fFloat,
                               SGBReader* pReader) override;
    // Accepts zero and above for "totalParticles"; a negative count is logged and dropped.
    void onHandlePropTypeInteger(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName, int nInteger,
                                 SGBReader* pReader) override;
    // Element 0 is the value and element 1 the variance, here and in the colour handler.
    void onHandlePropTypeFloatVar(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName,
                                  const std::array<float, 2>& floatVar, SGBReader* pReader) override;
    void onHandlePropTypeColor4FVar(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName,
                                    const std::array<sg2d::sgColor4F, 2>& colorVar, SGBReader* pReader) override;
    void onHandlePropTypeBlendFunc(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName,
                                   sg2d::sgBlendFunc blendFunc, SGBReader* pReader) override;
    void onHandlePropTypeTexture(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName,
                                 sg2d::SGTexture2D* pTexture, SGBReader* pReader) override;
};
} // namespace sg2d::extension
