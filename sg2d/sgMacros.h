#pragma once

#include "sg2d/platform/SGCommon.h"

#include <cstddef>

// The condition is expanded before it is turned into text, so NULL reads "__null" as the engine reports it.
#define SG_STRINGIFY_TEXT(...) #__VA_ARGS__
#define SG_STRINGIFY(...) SG_STRINGIFY_TEXT(__VA_ARGS__)

// Engine assertion: stops the program with the function, file, line and condition. Programming errors only;
// bytes from outside are checked and refused with a log line before they could reach one.
#define SGAssert(...)                                                                                                  \
    ((__VA_ARGS__) ? (void)0 : ::sg2d::sgAssertFailed(__func__, __FILE__, __LINE__, SG_STRINGIFY(__VA_ARGS__)))

#define SG_SAFE_RELEASE(p)                                                                                             \
    do                                                                                                                 \
    {                                                                                                                  \
        if (p)                                                                                                         \
            (p)->release();                                                                                            \
    } while (0)
#define SG_SAFE_RETAIN(p)                                                                                              \
    do                                                                                                                 \
    {                                                                                                                  \
        if (p)                                                                                                         \
            (p)->retain();                                                                                             \
    } while (0)

// Degrees to radians with the engine's constant.
#define SG_DEGREES_TO_RADIANS(angle) ((angle)*0.017453292f)

namespace sg2d
{
// GL draw calls since the director last reset the count (its statistics show it).
extern unsigned int g_uNumberOfDraws;
#define SG_INCREMENT_GL_DRAWS(n) (::sg2d::g_uNumberOfDraws += (n))

// Stores an object in a field that owns a reference: the new one is retained first (so storing the same object
// again is safe), then the old one is released.
template <class T> void sgAssignRetained(T*& pField, T* pValue)
{
    SG_SAFE_RETAIN(pValue);
    SG_SAFE_RELEASE(pField);
    pField = pValue;
}

// Forgets a shared instance, then releases it (its destructor may ask for the shared instance again).
template <class T> void sgReleaseShared(T*& pShared)
{
    T* pInstance = pShared;
    pShared = nullptr;
    SG_SAFE_RELEASE(pInstance);
}
} // namespace sg2d
