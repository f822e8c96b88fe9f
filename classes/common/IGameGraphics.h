#pragma once

#include "classes/common/SColorRGB.h"
#include "classes/common/TGameServiceSlot.h"

#include <string>

namespace sg2d
{
class SGNode;
}

// What the definitions use of the engine's sprites: the sprite-frame cache, to check that a graphic exists,
// and a factory of plain nodes and sprites for definition icons. The client registers the engine's
// implementation; the default reports every frame as present and creates nothing.
class IGameGraphics
{
public:
    virtual ~IGameGraphics() = default;

    // True when the sprite-frame cache holds a frame of that name (directly or through its alias table).
    virtual bool HasSpriteFrame(const std::string& strFrameName) = 0;
    // A new autoreleased plain node, or null.
    virtual sg2d::SGNode* CreateNode() = 0;
    // A new autoreleased sprite showing that frame, or null.
    virtual sg2d::SGNode* CreateSprite(const std::string& strFrameName) = 0;
    virtual void SetColor(sg2d::SGNode* pNode, const SColorRGB& color) = 0;
    // Adds the child on top of the children the parent already has.
    virtual void AddChild(sg2d::SGNode* pParent, sg2d::SGNode* pChild) = 0;
    // Move a node along one axis, keeping the other coordinate.
    virtual void SetPositionX(sg2d::SGNode* pNode, float fX) = 0;
    virtual void SetPositionY(sg2d::SGNode* pNode, float fY) = 0;
    // Sets both scale factors.
    virtual void SetScale(sg2d::SGNode* pNode, float fScale) = 0;

    // An empty name never names a frame.
    bool FrameExists(const std::string& strFrameName) { return !strFrameName.empty() && HasSpriteFrame(strFrameName); }

    class CDefault;
    static IGameGraphics& Get();
    static void Register(IGameGraphics* pGraphics);
};

class IGameGraphics::CDefault final : public IGameGraphics
{
public:
    bool HasSpriteFrame(const std::string&) override { return true; }
    sg2d::SGNode* CreateNode() override { return nullptr; }
    sg2d::SGNode* CreateSprite(const std::string&) override { return nullptr; }
    void SetColor(sg2d::SGNode*, const SColorRGB&) override {}
    void AddChild(sg2d::SGNode*, sg2d::SGNode*) override {}
    void SetPositionX(sg2d::SGNode*, float) override {}
    void SetPositionY(sg2d::SGNode*, float) override {}
    void SetScale(sg2d::SGNode*, float) override {}
};

inline IGameGraphics& IGameGraphics::Get()
{
    return TGameServiceSlot<IGameGraphics, CDefault>::Get();
}

inline void IGameGraphics::Register(IGameGraphics* pGraphics)
{
    TGameServiceSlot<IGameGraphics, CDefault>::Register(pGraphics);
}
