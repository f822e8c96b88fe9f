#pragma once

#include "sg2d/SGDirector.h"

namespace sg2d
{
// The director driven by the platform's display link: one mainLoop call per frame interval.
class SGDisplayLinkDirector : public SGDirector
{
public:
    SGDisplayLinkDirector() : m_bInvalid(false) {}

    void mainLoop() override;
    void stopAnimation() override;
    void startAnimation() override;
    void setAnimationInterval(double dValue) override;

    // While set, frames are not drawn.
    bool isInvalid() const { return m_bInvalid; }

private:
    bool m_bInvalid;
};
} // namespace sg2d
