#pragma once

#include "classes/client/view/gui/framework/CSceneLayer.h"

class CHeaderCompMain;

// What the city scene hands its bottom layer, made by its registered name: the header it sits under.
struct TCityLayerInitInfo : public CSceneLayer::TInitInfo
{
    TCityLayerInitInfo() = default;
    TCityLayerInitInfo(bool bInitLayer, bool bTouchEnabled, CHeaderCompMain* pHeader)
        : CSceneLayer::TInitInfo(bInitLayer, bTouchEnabled), header(pHeader)
    {
    }
    CHeaderCompMain* header = nullptr;
};

// The city's bottom layer: when the player is back on the bare city it looks for the popups waiting for him
// (offers, news, level-up, daily bonus).
class ICityPendingPopups
{
public:
    // The registered name the city scene makes its bottom layer by.
    static constexpr const char* kLayerName = "cityLayer";

    virtual ~ICityPendingPopups() = default;
    virtual void CheckPendingPopups() = 0;
};
