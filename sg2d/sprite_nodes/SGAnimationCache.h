#pragma once

#include "sg2d/cocoa/SGObject.h"

namespace sg2d
{
class SGAnimation;
class SGDictionary;

// Named frame animations, added by code or loaded from animation property lists (versions 1 and 2).
// Main thread only.
class SGAnimationCache : public SGObject
{
public:
    SGAnimationCache();
    ~SGAnimationCache() override;

    static SGAnimationCache* sharedAnimationCache();
    static void purgeSharedAnimationCache();

    // Replaces an animation of the same name.
    void addAnimation(SGAnimation* animation, const char* name);
    void removeAnimationByName(const char* name);
    SGAnimation* animationByName(const char* name);

    void addAnimationsWithFile(const char* plist);
    // Loads the sheets the file lists first. A file of an unknown version is logged and adds nothing.
    void addAnimationsWithDictionary(SGDictionary* dictionary);

private:
    void parseVersion1(SGDictionary* animations);
    void parseVersion2(SGDictionary* animations);

    SGDictionary* m_pAnimations;
};
} // namespace sg2d
