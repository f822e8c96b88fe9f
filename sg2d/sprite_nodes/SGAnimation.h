#pragma once

#include "sg2d/cocoa/SGObject.h"

namespace sg2d
{
class SGArray;

// A frame animation: animation frames, each lasting its delay units times the delay per unit, and a loop count.
class SGAnimation : public SGObject
{
public:
    SGAnimation();
    ~SGAnimation() override;

    static SGAnimation* create(SGArray* arrayOfAnimationFrames, float delayPerUnit, unsigned int loops);
    // Keeps a new array holding the same frames.
    bool initWithAnimationFrames(SGArray* arrayOfAnimationFrames, float delayPerUnit, unsigned int loops);

    virtual float getTotalDelayUnits() { return m_fTotalDelayUnits; }
    virtual float getDelayPerUnit() { return m_fDelayPerUnit; }
    virtual void setDelayPerUnit(float fDelayPerUnit) { m_fDelayPerUnit = fDelayPerUnit; }
    // Seconds: total delay units times delay per unit.
    virtual float getDuration();
    virtual SGArray* getFrames() { return m_pFrames; }
    virtual void setFrames(SGArray* pFrames);
    virtual bool getRestoreOriginalFrame() { return m_bRestoreOriginalFrame; }
    virtual void setRestoreOriginalFrame(bool bRestore) { m_bRestoreOriginalFrame = bRestore; }
    virtual unsigned int getLoops() { return m_uLoops; }
    virtual void setLoops(unsigned int uLoops) { m_uLoops = uLoops; }

    SGObject* copyWithZone(SGZone* pZone) override;

private:
    float m_fTotalDelayUnits;
    float m_fDelayPerUnit;
    SGArray* m_pFrames;
    bool m_bRestoreOriginalFrame;
    unsigned int m_uLoops;
};
} // namespace sg2d
