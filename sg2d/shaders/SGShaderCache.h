#pragma once

#include "sg2d/cocoa/SGObject.h"

namespace sg2d
{
class SGDictionary;
class SGGLProgram;

// The shader programs by key: the seven built-in ones, made when the cache is, and those the game adds.
class SGShaderCache : public SGObject
{
public:
    SGShaderCache();
    ~SGShaderCache() override;

    // Made on first call with the built-in programs (a GL context must be current).
    static SGShaderCache* sharedShaderCache();
    static void purgeSharedShaderCache();

    // Null for an unknown key.
    SGGLProgram* programForKey(const char* key);
    // Stores (retains) the program under the key, replacing any program there.
    void addProgram(SGGLProgram* program, const char* key);
    // Builds the built-in programs again (after the GL context was lost) in place.
    void reloadDefaultShaders();

private:
    bool init();
    void loadDefaultShaders();

    SGDictionary* m_pPrograms;
};
} // namespace sg2d
