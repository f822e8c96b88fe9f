/*
 * Supplies an interval action that logs the calls it receives and a node that stores a colour and
 * an opacity for colour actions to change. The probe passes starts, stops and steps on to
 * SGActionInterval, so it is timed like a real interval action, while its update just records the
 * time it is handed. Both types have a create() that gives an autoreleased object, which a test
 * must retain if it needs it past a drain of the pool.
 */
#pragma once

#include "sg2d/SGRGBAProtocol.h"
#include "sg2d/actions/SGActionInterval.h"
#include "sg2d/base_nodes/SGNode.h"
#include "sg2d/cocoa/SGZone.h"

#include <functional>
#include <string>
#include <vector>

namespace sg2d_test
{
// An interval action that records what is asked of it: starts, updates (with their times), steps and stops,
// and can run a hook inside its step.
class ProbeAction : public sg2d::SGActionInterval
{
public:
    static ProbeAction* create(float fDuration, bool* pDestroyed = nullptr)
    {
        ProbeAction* pAction = new ProbeAction(pDestroyed);
        pAction->initWithDuration(fDuration);
        pAction->autorelease();
        return pAction;
    }

    explicit ProbeAction(bool* pDestroyed = nullptr) : m_pDestroyed(pDestroyed)
    {
        if (m_pDestroyed)
            *m_pDestroyed = false;
    }
    ~ProbeAction() override
    {
        if (m_pDestroyed)
            *m_pDestroyed = true;
    }

    void startWithTarget(sg2d::SGNode* pTarget) override
    {
        ++starts;
        sg2d::SGActionInterval::startWithTarget(pTarget);
    }
    // The base class is not called: the list is the whole effect, in call order, so updates.back()
    // is the latest time.
    void update(float time) override { updates.push_back(time); }
    void stop() override
    {
        ++stops;
        sg2d::SGActionInterval::stop();
    }
    void step(float dt) override
    {
        ++steps;
        // The base step goes first, so the hook sees this step's update and elapsed time already
        // in place.
        sg2d::SGActionInterval::step(dt);
        if (onStep)
            onStep(this);
    }
    // The reversed probe starts with empty counters and no destruction flag; the duration is what
    // carries over.
    SGActionInterval* reverse() override { return create(m_fDuration); }
    SGObject* copyWithZone(sg2d::SGZone* pZone) override
    {
        ProbeAction* pCopy = sg2d::sgBeginCopy<ProbeAction, sg2d::SGActionInterval>(this, pZone);
        pCopy->initWithDuration(m_fDuration);
        return pCopy;
    }

    int starts = 0;
    int steps = 0;
    int stops = 0;
    std::vector<float> updates;
    std::function<void(ProbeAction*)> onStep;

private:
    bool* m_pDestroyed;
};

// A node with the colour interface, for fades and tints.
class ColorNode : public sg2d::SGNode, public sg2d::SGRGBAProtocol
{
public:
    static ColorNode* create()
    {
        ColorNode* pNode = new ColorNode();
        pNode->autorelease();
        return pNode;
    }

    void setColor(const sg2d::sgColor3B& color) override { m_color = color; }
    const sg2d::sgColor3B& getColor() override { return m_color; }
    uint8_t getOpacity() override { return m_opacity; }
    void setOpacity(uint8_t opacity) override { m_opacity = opacity; }
    void setOpacityModifyRGB(bool bValue) override { m_bOpacityModifyRGB = bValue; }
    bool isOpacityModifyRGB() override { return m_bOpacityModifyRGB; }

private:
    sg2d::sgColor3B m_color = {255, 255, 255};
    uint8_t m_opacity = 255;
    bool m_bOpacityModifyRGB = false;
};
} // namespace sg2d_test
