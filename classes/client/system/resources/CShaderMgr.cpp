/*
 * Builds the special shader programs on first use and puts them on nodes. SetShader asks
 * GetProgram, which looks in the engine's shared shader cache, has LoadProgram compile a program
 * that is missing, and remembers a failure so that it is not tried again. Built programs go into
 * that cache and are found there by name. Building needs a current OpenGL context.
 */
#include "classes/client/system/resources/CShaderMgr.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "extensions/GUI/SGScale9Sprite.h"
#include "sg2d/base_nodes/SGNode.h"
#include "sg2d/cocoa/SGArray.h"
#include "sg2d/cocoa/SGString.h"
#include "sg2d/platform/SGFileUtils.h"
#include "sg2d/shaders/SGGLProgram.h"
#include "sg2d/shaders/SGShaderCache.h"
#include "sg2d/shaders/sgGLStateCache.h"

using namespace sg2d;

CShaderMgr* CShaderMgr::ms_pInstance = nullptr;

namespace
{
struct SProgramFiles
{
    const char* szName;
    const char* szVertex;
    const char* szFragment;
};

// Indexed by the shader code, so the order must match the enum. The first entry has no files: its
// program is looked up in the cache but not built here.
const SProgramFiles kPrograms[CShaderMgr::kShaderCount] = {
    {kSGShader_PositionTextureColor, nullptr, nullptr},
    {"BW_shader", "common/Shaders/grayscale_vertex.vsh", "common/Shaders/grayscale_fragment.fsh"},
    {"Burn_shader", "common/Shaders/burn_vertex.vsh", "common/Shaders/burn_fragment.fsh"},
    {"Blur_shader", "common/Shaders/blur_vertex.vsh", "common/Shaders/blur_fragment.fsh"},
    {"Desaturare_shader", "common/Shaders/desaturate_vertex.vsh", "common/Shaders/desaturate_fragment.fsh"},
    {"Foil_shader", "common/Shaders/foil_vertex.vsh", "common/Shaders/foil_fragment.fsh"}};

std::string ReadSource(const std::string& strFile)
{
    const char* szPath = SGFileUtils::sharedFileUtils()->fullPathFromRelativePath(strFile.c_str());
    std::vector<unsigned char> bytes;
    // An unreadable file gives an empty string, which LoadProgram takes as a failure.
    if (!SGFileUtils::readFile(szPath, bytes))
        return std::string();
    return std::string(bytes.begin(), bytes.end());
}
} // namespace

CShaderMgr::~CShaderMgr()
{
    // Leaves the registration alone when another manager has taken over.
    if (ms_pInstance == this)
        ms_pInstance = nullptr;
}

bool CShaderMgr::Init()
{
    m_bInitialised = true;
    return true;
}

bool CShaderMgr::LoadProgram(const char* szName, const std::string& strVertexFile, const std::string& strFragmentFile)
{
    const std::string strFragment = ReadSource(strFragmentFile);
    const std::string strVertex = ReadSource(strVertexFile);
    if (strFragment.empty() || strVertex.empty())
    {
        g_pLogFunc("ERROR", "CShaderMgr::LoadProgram(): no source for %s", szName);
        return false;
    }
    auto* pProgram = new SGGLProgram();
    const bool bCompiled = pProgram->initWithVertexShaderByteArray(strVertex.c_str(), strFragment.c_str());
    // Attribute locations take effect at link time, so they are bound before link().
    pProgram->addAttribute(kSGAttributeNamePosition, kSGVertexAttrib_Position);
    pProgram->addAttribute(kSGAttributeNameColor, kSGVertexAttrib_Color);
    pProgram->addAttribute(kSGAttributeNameTexCoord, kSGVertexAttrib_TexCoords);
    pProgram->link();
    GLint nLinked = 0;
    glGetProgramiv(pProgram->getProgram(), GL_LINK_STATUS, &nLinked);
    // A failed compile is judged only here, after the link, so one release covers both failures.
    if (!bCompiled || nLinked == 0)
    {
        g_pLogFunc("ERROR", "CShaderMgr::LoadProgram(): %s does not build", szName);
        pProgram->release();
        return false;
    }
    // Uniform locations exist only once the program is linked.
    pProgram->updateUniforms();
    SGShaderCache::sharedShaderCache()->addProgram(pProgram, szName);
    // Gives up the reference from new; the cache holds its own, and GetProgram reads the program
    // back from there.
    pProgram->release();
    return true;
}

SGGLProgram* CShaderMgr::GetProgram(int nShader)
{
    if (nShader < 0 || nShader >= kShaderCount)
        return nullptr;
    SGShaderCache* pCache = SGShaderCache::sharedShaderCache();
    SGGLProgram* pProgram = pCache->programForKey(kPrograms[nShader].szName);
    // The lookup's answer stands, even null, for the normal shader, which has no files, and for
    // one whose build failed before.
    if (pProgram != nullptr || nShader == kNormal || m_failed[nShader])
        return pProgram;
    const SProgramFiles& files = kPrograms[nShader];
    m_failed[nShader] = !LoadProgram(files.szName, files.szVertex, files.szFragment);
    // A compile takes the compiler's own memory (the driver's library of built-in functions) and keeps it while more
    // may follow: programs are built one at a time, far apart, so it goes back to the driver after each.
    glReleaseShaderCompiler();
    return pCache->programForKey(files.szName);
}

void CShaderMgr::SetShader(SGNode* pNode, int nShader, bool bRecursive)
{
    if (pNode == nullptr || nShader < 0 || nShader >= kShaderCount)
    {
        g_pLogFunc("ERROR", "CShaderMgr::SetShader(): no node or no shader %d", nShader);
        return;
    }
    // The first use of a shader reads and compiles its files here, so it costs more than later
    // ones.
    SGGLProgram* pProgram = GetProgram(nShader);
    if (pProgram == nullptr)
    {
        g_pLogFunc("ERROR", "CShaderMgr::SetShader(): %s was not built", kPrograms[nShader].szName);
        return;
    }
    SGNode* pTarget = pNode;
    // A nine-slice sprite draws through its batch, the first child, so the program goes to that
    // child.
    if (dynamic_cast<extension::SGScale9Sprite*>(pNode) != nullptr)
    {
        SGArray* pChildren = pNode->getChildren();
        pTarget = pChildren != nullptr && pChildren->count() > 0 ? static_cast<SGNode*>(pChildren->objectAtIndex(0))
                                                                 : nullptr;
        if (pTarget == nullptr)
        {
            g_pLogFunc("ERROR", "CShaderMgr::SetShader(): a nine-slice sprite without its batch");
            return;
        }
    }
    pTarget->setShaderProgram(pProgram);
    if (!bRecursive)
        return;
    // Each child goes through SetShader itself, so a nested nine-slice sprite is redirected to its
    // batch too. When the node is a nine-slice sprite, the walk covers the batch's children.
    SGARRAY_FOREACH(pTarget->getChildren(), pChild)
    SetShader(static_cast<SGNode*>(pChild), nShader, true);
}

const char* CShaderMgr::ProgramName(int nShader)
{
    return nShader >= 0 && nShader < kShaderCount ? kPrograms[nShader].szName : "";
}

CShaderMgr& CShaderMgr::Get()
{
    // The fallback has its own failure flags but uses the same shared program cache.
    static CShaderMgr s_fallback;
    return ms_pInstance != nullptr ? *ms_pInstance : s_fallback;
}

void CShaderMgr::SetInstance(CShaderMgr* pInstance)
{
    ms_pInstance = pInstance;
}
