#pragma once

#include "sg2d/cocoa/SGObject.h"

namespace sg2d::extension
{
// One keyframe of an animated property: its value (a boxed scalar, a boxed colour, an array of two floats or a
// sprite frame; null when the file gave none), its time and the easing of the segment it starts.
class SGBKeyframe : public sg2d::SGObject
{
public:
    static SGBKeyframe* create();
    ~SGBKeyframe() override;

    sg2d::SGObject* getValue() const { return m_pValue; }
    void setValue(sg2d::SGObject* pValue);
    float getTime() const { return m_fTime; }
    void setTime(float fTime) { m_fTime = fTime; }
    int getEasingType() const { return m_nEasingType; }
    void setEasingType(int nEasingType) { m_nEasingType = nEasingType; }
    float getEasingOpt() const { return m_fEasingOpt; }
    void setEasingOpt(float fEasingOpt) { m_fEasingOpt = fEasingOpt; }

private:
    SGBKeyframe() = default;

    sg2d::SGObject* m_pValue = nullptr;
    float m_fTime = 0.0f;
    int m_nEasingType = 0;
    float m_fEasingOpt = 0.0f;
};
} // namespace sg2d::extension
