#pragma once

#include "sg2d/cocoa/SGObject.h"
#include "sg2d/sgTypes.h"

namespace sg2d
{
class SGDictionary;
class SGGLProgram;

// The shader programs by key: the seven built-in ones and those the game adds. The two textured programs every sprite
// draws with are made with the cache; the other built-in ones the first time they are asked for, since a linked
// program holds about a megabyte of the driver's memory and many scenes never draw with some of them.
class SGShaderCache : public SGObject
{
public:
    SGShaderCache();
    ~SGShaderCache() override;

    // Made on first call with the built-in programs (a GL context must be current).
    static SGShaderCache* sharedShaderCache();
    static void purgeSharedShaderCache();

    // Null for an unknown key. A built-in program not made yet is made here (a GL context must be current).
    SGGLProgram* programForKey(const char* key);
    // Stores (retains) the program under the key, replacing any program there.
    void addProgram(SGGLProgram* program, const char* key);
    // The program that draws these quads as the given one would, for less work: the built-in textured program with
    // vertex colours gives way to the one without when every vertex is opaque white (a colour that changes no
    // texel). Any other program, and quads of other colours, keep the given one.
    SGGLProgram* programForQuads(SGGLProgram* program, const sgV3F_C4B_T2F_Quad* quads, unsigned int n);
    // Builds the built-in programs made so far again (after the GL context was lost) in place.
    void reloadDefaultShaders();
    // The built-in textured program with vertex colours, which sprites draw with; kept at hand since every sprite
    // asks for it on every draw.
    SGGLProgram* texturedColourProgram() const { return m_pTexturedColour; }
    // The built-in textured program without vertex colours.
    SGGLProgram* texturedProgram() const { return m_pTextured; }

private:
    bool init();
    void loadDefaultShaders();
    // Makes and stores the built-in program of the key; null when the key names none.
    SGGLProgram* loadDefaultShader(const char* key);

    // Looks up again the programs kept at hand.
    void refreshKeptPrograms();

    SGDictionary* m_pPrograms;
    SGGLProgram* m_pTexturedColour = nullptr;
    SGGLProgram* m_pTextured = nullptr;
};
} // namespace sg2d
