#pragma once

#include <array>
#include <string>

namespace sg2d
{
class SGGLProgram;
class SGNode;
} // namespace sg2d

// The game's five extra GL programs (grey-scale, burn, blur, desaturation, foil), built from the sources under
// "common/Shaders/" the first time a node asks for one and registered in the engine's shader cache; any node can
// switch to one. Most screens use none of them, and a built program holds about a megabyte of the driver's memory.
class CShaderMgr
{
public:
    // Program indexes for SetShader; kNormal is the engine's own textured program.
    enum EShader
    {
        kNormal = 0,
        kGreyScale = 1,
        kBurn = 2,
        kBlur = 3,
        kDesaturate = 4,
        kFoil = 5,
        kShaderCount = 6
    };

    CShaderMgr() = default;
    virtual ~CShaderMgr();

    // Builds nothing: each program is built on first use.
    bool Init();
    // False (logged) when a source is missing or the program does not build; nothing is registered then.
    bool LoadProgram(const char* szName, const std::string& strVertexFile, const std::string& strFragmentFile);
    // The program of the index, built and registered on first use (the engine's own for kNormal); null for an index
    // outside 0..5 or a program that does not build (logged once: it is not tried again).
    sg2d::SGGLProgram* GetProgram(int nShader);
    // Gives the node (a nine-slice sprite: its batch child) the program, and with bRecursive its subtree too.
    // An index outside 0..5, a null node, a nine-slice without its batch or a program that does not build: logged,
    // nothing changed.
    void SetShader(sg2d::SGNode* pNode, int nShader, bool bRecursive);
    static const char* ProgramName(int nShader);

    // The manager the owner registered; a process-wide fallback until then.
    static CShaderMgr& Get();
    static void SetInstance(CShaderMgr* pInstance);

private:
    bool m_bInitialised = false;
    // The programs whose build failed once.
    std::array<bool, kShaderCount> m_failed{};
    static CShaderMgr* ms_pInstance;
};
