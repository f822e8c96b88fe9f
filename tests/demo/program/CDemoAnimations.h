#pragma once

#include "sg2d/cocoa/SGGeometry.h"

#include <string>

namespace sg2d
{
class SGNode;
}

// The demo's player portrait and flock of birds.
class CDemoAnimations
{
public:
    // Adds the face of the face string at facePosition and "birds.json", looping, at birdsPosition. Needs the
    // resource manager's effects folder and the face generator initialised; false (logged) when either cannot
    // be shown.
    static bool AddFaceAndBirds(sg2d::SGNode* pParent, const std::string& strFace, const sg2d::SGPoint& facePosition,
                                const sg2d::SGPoint& birdsPosition);
};
