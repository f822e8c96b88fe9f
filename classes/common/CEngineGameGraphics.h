#pragma once

#include "classes/common/IGameGraphics.h"

// The definitions' graphics on the engine: frames from the shared sprite-frame cache, plain nodes and sprites.
class CEngineGameGraphics final : public IGameGraphics
{
public:
    bool HasSpriteFrame(const std::string& strFrameName) override;
    sg2d::SGNode* CreateNode() override;
    sg2d::SGNode* CreateSprite(const std::string& strFrameName) override;
    void SetColor(sg2d::SGNode* pNode, const SColorRGB& color) override;
    void AddChild(sg2d::SGNode* pParent, sg2d::SGNode* pChild) override;
    void SetPositionX(sg2d::SGNode* pNode, float fX) override;
    void SetPositionY(sg2d::SGNode* pNode, float fY) override;
    void SetScale(sg2d::SGNode* pNode, float fScale) override;
};
