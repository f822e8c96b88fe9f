#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

namespace sg2d
{
class SGGrid3D;
}

// A layout node whose subtree is drawn with a foil sheen: through one window-sized grid that every foil node
// shares, with the shader manager's foil program. Without that program it draws plainly.
class CFoilNode : public CBaseSGBLayer
{
public:
    ~CFoilNode() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    void visit() override;

    // The shared grid, made by the first initialisation of any foil node; null before.
    static sg2d::SGGrid3D* GetSharedGrid();
};
