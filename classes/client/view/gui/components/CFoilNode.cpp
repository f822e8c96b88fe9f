#include "classes/client/view/gui/components/CFoilNode.h"

#include "classes/client/system/resources/CShaderMgr.h"
#include "sg2d/SGDirector.h"
#include "sg2d/effects/SGGrid3D.h"
#include "sg2d/shaders/SGGLProgram.h"
#include "sg2d/shaders/sgGLStateCache.h"

using namespace sg2d;

namespace
{
constexpr int kGridColumns = 20;
constexpr int kGridRows = 30;

// The shared mesh, drawn with the foil program; the program reads a vertex colour that the mesh does not carry, so
// every vertex is given plain white.
class CFoilGrid : public SGGrid3D
{
public:
    static CFoilGrid* Create(const SGRect& rect)
    {
        CFoilGrid* pGrid = new CFoilGrid();
        if (!pGrid->initWithSize(sgGridSize{kGridColumns, kGridRows}, rect))
        {
            delete pGrid;
            return nullptr;
        }
        return pGrid;
    }

    void SetProgram(SGGLProgram* pProgram) { m_pShaderProgram = pProgram; }

    void blit() override
    {
        glDisableVertexAttribArray(kSGVertexAttrib_Color);
        glVertexAttrib4f(kSGVertexAttrib_Color, 1.0f, 1.0f, 1.0f, 1.0f);
        SGGrid3D::blit();
    }
};

CFoilGrid*& SharedGrid()
{
    static CFoilGrid* pGrid = nullptr;
    return pGrid;
}

SGGLProgram* FoilProgram()
{
    return CShaderMgr::Get().GetProgram(CShaderMgr::kFoil);
}
} // namespace

CFoilNode::~CFoilNode()
{
    if (IsInitialised())
        CFoilNode::Release();
}

SGGrid3D* CFoilNode::GetSharedGrid()
{
    return SharedGrid();
}

bool CFoilNode::Init(const CSceneLayer::TInitInfo& info)
{
    if (CBaseSGBLayer::Init(info) && SharedGrid() == nullptr)
    {
        const SGSize window = SGDirector::sharedDirector()->getWinSize();
        // Kept for the program's life, like the shader programs it draws with.
        SharedGrid() = CFoilGrid::Create(SGRect(0, 0, window.width, window.height));
    }
    return IsInitialised();
}

void CFoilNode::Release()
{
    if (!IsInitialised())
        return;
    setGrid(nullptr);
    CBaseSGBLayer::Release();
}

void CFoilNode::visit()
{
    // The program is built the first time a foil is drawn.
    CFoilGrid* pGrid = SharedGrid();
    SGGLProgram* pProgram = pGrid != nullptr && isVisible() ? FoilProgram() : nullptr;
    if (pProgram == nullptr)
    {
        CBaseSGBLayer::visit();
        setGrid(nullptr);
        return;
    }
    pGrid->SetProgram(pProgram);
    pGrid->setActive(true);
    setGrid(pGrid);
    CBaseSGBLayer::visit();
    setGrid(nullptr);
    pGrid->setActive(false);
}
