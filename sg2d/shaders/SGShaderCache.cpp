/*
 * Keeps GL programs by key and hands them out as pointers the cache still owns. A request goes
 * through programForKey, which looks in the dictionary first and, on a miss, builds the program
 * from a table of built-in sources. The two textured programs are also held as plain pointers,
 * looked up again after each addition to the dictionary so that they follow it. After a lost
 * context the programs are rebuilt inside the same objects, and programForQuads picks the cheaper
 * of the two textured ones for white quads.
 */
#include "sg2d/shaders/SGShaderCache.h"

#include "sg2d/cocoa/SGDictionary.h"
#include "sg2d/sgMacros.h"
#include "sg2d/shaders/SGGLProgram.h"
#include "sg2d/shaders/sgGLStateCache.h"
#include "sg2d/shaders/sgShaders.h"

#include <cstring>

namespace sg2d
{
namespace
{
SGShaderCache* s_pSharedShaderCache = nullptr;

enum AttributeSet
{
    kPositionTextureColor,
    kPositionColor,
    kPositionTexture,
    kPosition
};

struct BuiltInProgram
{
    const char* szKey;
    // The address of the source pointer, which BuildProgram reads only when the program is built.
    const char* const* pszVertex;
    const char* const* pszFragment;
    // Must match the attributes the vertex source declares, since BuildProgram binds just these to
    // the fixed indices.
    AttributeSet eAttributes;
};

const BuiltInProgram kBuiltInPrograms[] = {
    {kSGShader_PositionTextureColor, &sgPositionTextureColor_vert, &sgPositionTextureColor_frag, kPositionTextureColor},
    {kSGShader_PositionTextureColorAlphaTest, &sgPositionTextureColor_vert, &sgPositionTextureColorAlphaTest_frag,
     kPositionTextureColor},
    {kSGShader_PositionColor, &sgPositionColor_vert, &sgPositionColor_frag, kPositionColor},
    {kSGShader_PositionTexture, &sgPositionTexture_vert, &sgPositionTexture_frag, kPositionTexture},
    {kSGShader_PositionTexture_uColor, &sgPositionTexture_uColor_vert, &sgPositionTexture_uColor_frag,
     kPositionTexture},
    {kSGShader_PositionTextureA8Color, &sgPositionTextureA8Color_vert, &sgPositionTextureA8Color_frag,
     kPositionTextureColor},
    {kSGShader_Position_uColor, &sgPosition_uColor_vert, &sgPosition_uColor_frag, kPosition},
};

bool IsOpaqueWhite(const sgColor4B& color)
{
    // The AND keeps a bit only when all four channels have it, so 255 comes out only if each is
    // 255: 255, 255, 254, 255 gives 254.
    return (color.r & color.g & color.b & color.a) == 255;
}

void BuildProgram(SGGLProgram* pProgram, const BuiltInProgram& builtIn)
{
    pProgram->initWithVertexShaderByteArray(*builtIn.pszVertex, *builtIn.pszFragment);
    // GL applies attribute indices at link time, so they are bound before it. Uniforms can be
    // located only in a linked program, so updateUniforms comes last.
    pProgram->addAttribute(kSGAttributeNamePosition, kSGVertexAttrib_Position);
    if (builtIn.eAttributes == kPositionTextureColor || builtIn.eAttributes == kPositionColor)
        pProgram->addAttribute(kSGAttributeNameColor, kSGVertexAttrib_Color);
    if (builtIn.eAttributes == kPositionTextureColor || builtIn.eAttributes == kPositionTexture)
        pProgram->addAttribute(kSGAttributeNameTexCoord, kSGVertexAttrib_TexCoords);
    pProgram->link();
    pProgram->updateUniforms();
}
} // namespace

SGShaderCache::SGShaderCache() : m_pPrograms(nullptr)
{
}

SGShaderCache::~SGShaderCache()
{
    // Null if init never ran. The two kept program pointers hold no reference of their own, so
    // there is nothing to release for them.
    if (m_pPrograms)
        m_pPrograms->release();
}

SGShaderCache* SGShaderCache::sharedShaderCache()
{
    if (s_pSharedShaderCache == nullptr)
    {
        s_pSharedShaderCache = new SGShaderCache();
        s_pSharedShaderCache->init();
    }
    return s_pSharedShaderCache;
}

void SGShaderCache::purgeSharedShaderCache()
{
    sgReleaseShared(s_pSharedShaderCache);
}

bool SGShaderCache::init()
{
    m_pPrograms = new SGDictionary();
    loadDefaultShaders();
    // The compiler's own memory goes back to the driver until a program is next made (see programForKey).
    glReleaseShaderCompiler();
    return true;
}

void SGShaderCache::loadDefaultShaders()
{
    loadDefaultShader(kSGShader_PositionTextureColor);
    loadDefaultShader(kSGShader_PositionTexture);
    refreshKeptPrograms();
}

SGGLProgram* SGShaderCache::loadDefaultShader(const char* key)
{
    for (const BuiltInProgram& builtIn : kBuiltInPrograms)
    {
        if (std::strcmp(builtIn.szKey, key) != 0)
            continue;
        SGGLProgram* pProgram = new SGGLProgram();
        BuildProgram(pProgram, builtIn);
        m_pPrograms->setObject(pProgram, builtIn.szKey);
        // The dictionary holds its own reference, so the returned pointer stays good after this,
        // but it is not the caller's to release.
        pProgram->release();
        return pProgram;
    }
    return nullptr;
}

// The state cache is cleared first because a new context can hand out the same program numbers
// again, and sgGLUseProgram would then skip a call that is needed. Entries not made yet are passed
// over and left to programForKey.
void SGShaderCache::reloadDefaultShaders()
{
    // The old GL programs died with their context: build new ones into the same objects, which nodes hold.
    sgGLInvalidateStateCache();
    for (const BuiltInProgram& builtIn : kBuiltInPrograms)
    {
        auto* pProgram = static_cast<SGGLProgram*>(m_pPrograms->objectForKey(builtIn.szKey));
        if (pProgram)
            BuildProgram(pProgram, builtIn);
    }
}

SGGLProgram* SGShaderCache::programForKey(const char* key)
{
    // The table search compares keys with strcmp, which must not be given null.
    if (key == nullptr)
        key = "";
    auto* pProgram = static_cast<SGGLProgram*>(m_pPrograms->objectForKey(key));
    if (pProgram != nullptr)
        return pProgram;
    pProgram = loadDefaultShader(key);
    if (pProgram == nullptr)
        return nullptr;
    refreshKeptPrograms();
    // Programs made on demand come one at a time, far apart: the compiler's own memory (the driver's library of
    // built-in functions, which it keeps while more compiles may follow) goes back after each.
    glReleaseShaderCompiler();
    return pProgram;
}

SGGLProgram* SGShaderCache::programForQuads(SGGLProgram* program, const sgV3F_C4B_T2F_Quad* quads, unsigned int n)
{
    if (program == nullptr || program != m_pTexturedColour)
        return program;
    for (unsigned int i = 0; i < n; ++i)
    {
        // One corner that is not opaque white keeps the given program for the whole batch: with
        // two quads, seven white corners and one of alpha 128 are enough. With n of 0 the loop
        // finds no such corner.
        if (!IsOpaqueWhite(quads[i].bl.colors) || !IsOpaqueWhite(quads[i].br.colors) ||
            !IsOpaqueWhite(quads[i].tl.colors) || !IsOpaqueWhite(quads[i].tr.colors))
            return program;
    }
    return m_pTextured ? m_pTextured : program;
}

void SGShaderCache::addProgram(SGGLProgram* program, const char* key)
{
    m_pPrograms->setObject(program, key);
    // The key may be that of a kept program, whose old object the dictionary may just have let go.
    refreshKeptPrograms();
}

void SGShaderCache::refreshKeptPrograms()
{
    m_pTexturedColour = programForKey(kSGShader_PositionTextureColor);
    m_pTextured = programForKey(kSGShader_PositionTexture);
}
} // namespace sg2d
