#pragma once

#include <string>

namespace sg2d
{
class SGNode;
}

// The game's five extra GL programs (grey-scale, burn, blur, desaturation, foil), built at start-up from the
// sources under "common/Shaders/" and registered in the engine's shader cache; any node can switch to one.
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

    bool Init();
    // False (logged) when a source is missing or the program does not build; nothing is registered then.
    bool LoadProgram(const char* szName, const std::string& strVertexFile, const std::string& strFragmentFile);
    // Gives the node (a nine-slice sprite: its batch child) the program, and with bRecursive its subtree too.
    // An index outside 0..5, a null node, a nine-slice without its batch or a program not built: logged, nothing
    // changed.
    void SetShader(sg2d::SGNode* pNode, int nShader, bool bRecursive);
    static const char* ProgramName(int nShader);

    // The manager the owner registered; a process-wide fallback until then.
    static CShaderMgr& Get();
    static void SetInstance(CShaderMgr* pInstance);

private:
    bool m_bInitialised = false;
    static CShaderMgr* ms_pInstance;
};
