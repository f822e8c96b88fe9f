#pragma once

#include "classes/common/TGameServiceSlot.h"

#include <string>

namespace sg2d
{
class SGNode;
}

// The face generator held by the view director, which draws a player's face from its description.
// The UI registers it; the default draws nothing.
class IFaceGenerator
{
public:
    virtual ~IFaceGenerator() = default;

    // A new sprite of the face, or null when it cannot be built; a description beginning "file:" names
    // an image file, any other text is composed from face parts.
    virtual sg2d::SGNode* CreateFaceSprite(const std::string& strDescription) = 0;

    class CDefault;
    static IFaceGenerator& Get();
    static void Register(IFaceGenerator* pGenerator);
};

class IFaceGenerator::CDefault final : public IFaceGenerator
{
public:
    sg2d::SGNode* CreateFaceSprite(const std::string&) override { return nullptr; }
};

inline IFaceGenerator& IFaceGenerator::Get()
{
    return TGameServiceSlot<IFaceGenerator, CDefault>::Get();
}

inline void IFaceGenerator::Register(IFaceGenerator* pGenerator)
{
    TGameServiceSlot<IFaceGenerator, CDefault>::Register(pGenerator);
}
