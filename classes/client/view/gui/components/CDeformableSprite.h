#pragma once

#include "sg2d/sprite_nodes/SGSprite.h"

// A sprite that shows a window of any size onto its texture; the kinds decide how the texture is prepared.
class CDeformableSprite : public sg2d::SGSprite
{
public:
    ~CDeformableSprite() override;

    virtual bool InitWithSize(const sg2d::SGSize& size);
    virtual void Reset();
    virtual void SetupTexture() = 0;

    // Shifts the texture inside the window, in points: positive x moves the pattern right, positive y up.
    void SetOffset(const sg2d::SGPoint& offset);
    void SetSize(const sg2d::SGSize& size);
    // A scale of 0 keeps the previous window.
    void setScale(float fScale) override;

    const sg2d::SGSize& GetSize() const { return m_size; }
    const sg2d::SGSize& GetScaledSize() const { return m_scaledSize; }
    const sg2d::SGPoint& GetOffset() const { return m_offset; }
    bool IsInitialised() const { return m_bInitialised; }

private:
    sg2d::SGSize m_size;
    sg2d::SGPoint m_offset;
    sg2d::SGPoint m_textureAnchor;
    sg2d::SGSize m_scaledSize;
    bool m_bInitialised = false;
};
