#pragma once

#include "classes/client/view/gui/components/CDeformableSprite.h"

#include <string>

// A deformable sprite whose texture repeats across its window (the image needs power-of-two sides).
class CTileableSprite : public CDeformableSprite
{
public:
    // Null (logged) when the image cannot be read.
    static CTileableSprite* create(const char* szImageFile, const sg2d::SGSize& size);

    bool InitWithSize(const sg2d::SGSize& size) override;
    void Reset() override;
    void SetupTexture() override;

private:
    std::string m_strImageFile;
};
