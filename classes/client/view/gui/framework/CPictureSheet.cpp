/*
 * Draws a node into a free cell of a shared render texture and returns a sprite that shows just
 * that cell. DrawNode looks through the static sheet list for a sheet of the same cell size with
 * room, and makes a new sheet when there is none. The list holds plain pointers: the pictures own
 * their sheet by reference, and the sheet's destructor takes it off the list.
 */
#include "classes/client/view/gui/framework/CPictureSheet.h"

#include "sg2d/SGDirector.h"
#include "sg2d/base_nodes/SGNode.h"
#include "sg2d/misc_nodes/SGRenderTexture.h"
#include "sg2d/platform/SGEGLViewProtocol.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <algorithm>

using namespace sg2d;

std::vector<CPictureSheet*> CPictureSheet::ms_sheets;

// A picture's sprite: it keeps its sheet and gives its cell back when it goes.
class CPictureSheet::CPicture : public SGSprite
{
public:
    CPicture(CPictureSheet* pSheet, int nCell) : m_pSheet(pSheet), m_nCell(nCell) {}
    // The body runs while m_pSheet still holds its reference; the member goes afterwards, and may
    // delete the sheet with it.
    ~CPicture() override { m_pSheet->FreeCell(m_nCell); }
    CPicture(const CPicture&) = delete;
    CPicture& operator=(const CPicture&) = delete;

private:
    SGRef<CPictureSheet> m_pSheet;
    int m_nCell;
};

CPictureSheet::CPictureSheet(int nWidth, int nHeight)
    : m_nWidth(nWidth), m_nHeight(nHeight), m_used(static_cast<size_t>(kColumns * kRows), false)
{
}

CPictureSheet::~CPictureSheet()
{
    // Without this DrawNode would walk into a deleted sheet. A sheet whose texture failed was not
    // listed, and then nothing is erased.
    ms_sheets.erase(std::remove(ms_sheets.begin(), ms_sheets.end(), this), ms_sheets.end());
}

bool CPictureSheet::Make()
{
    // The texture spans the whole grid: cells of 64 x 32 points need 512 x 128.
    m_pTexture.reset(SGRenderTexture::create(m_nWidth * kColumns, m_nHeight * kRows, kSGTexture2DPixelFormat_RGBA8888));
    return m_pTexture != nullptr;
}

int CPictureSheet::TakeCell()
{
    const auto it = std::find(m_used.begin(), m_used.end(), false);
    if (it == m_used.end())
        return -1;
    *it = true;
    return static_cast<int>(it - m_used.begin());
}

void CPictureSheet::FreeCell(int nCell)
{
    if (nCell >= 0 && nCell < static_cast<int>(m_used.size()))
        m_used[static_cast<size_t>(nCell)] = false;
}

SGSprite* CPictureSheet::DrawNode(SGNode* pNode, int nWidth, int nHeight)
{
    if (pNode == nullptr || nWidth <= 0 || nHeight <= 0)
        return nullptr;
    CPictureSheet* pSheet = nullptr;
    int nCell = -1;
    // The sizes are compared first, so a cell is marked on a matching sheet alone; a full sheet
    // gives -1 and the search goes on.
    for (CPictureSheet* pCandidate : ms_sheets)
        if (pCandidate->m_nWidth == nWidth && pCandidate->m_nHeight == nHeight && (nCell = pCandidate->TakeCell()) >= 0)
        {
            pSheet = pCandidate;
            break;
        }
    // A new sheet lives as long as its pictures: the reference it is made with is handed to the first one.
    bool bNew = false;
    if (pSheet == nullptr)
    {
        pSheet = new CPictureSheet(nWidth, nHeight);
        if (!pSheet->Make())
        {
            pSheet->release();
            return nullptr;
        }
        ms_sheets.push_back(pSheet);
        nCell = pSheet->TakeCell();
        bNew = true;
    }
    const float fScale = SGDirector::sharedDirector()->getContentScaleFactor();
    // Cells run left to right, then row by row: cell 10 is column 2, row 1, so with 64 x 32 cells
    // its corner is (128, 32).
    const int nColumn = nCell % kColumns;
    const int nRow = nCell / kColumns;
    SGEGLViewProtocol* pView = SGDirector::sharedDirector()->getOpenGLView();
    if (pView != nullptr)
        pView->pushScissor(sgScissorState());
    SGRenderTexture* pTexture = pSheet->m_pTexture;
    // This call takes pixels, the sprite's rectangle below points: at a content scale of 2 the
    // corner (128, 32) becomes (256, 64) here.
    pTexture->beginInPart(static_cast<int>(static_cast<float>(nColumn * nWidth) * fScale),
                          static_cast<int>(static_cast<float>(nRow * nHeight) * fScale),
                          static_cast<int>(static_cast<float>(nWidth) * fScale),
                          static_cast<int>(static_cast<float>(nHeight) * fScale));
    pNode->visit();
    pTexture->end();
    if (pView != nullptr)
        pView->popScissor();
    // The picture takes its reference before a new sheet's first one is dropped; the other order
    // would delete the sheet. It also owns the cell from here, so releasing it on a failed init
    // frees the cell.
    auto* pPicture = new CPicture(pSheet, nCell);
    if (bNew)
        pSheet->release();
    const SGRect cell(static_cast<float>(nColumn * nWidth), static_cast<float>(nRow * nHeight),
                      static_cast<float>(nWidth), static_cast<float>(nHeight));
    if (!pPicture->initWithTexture(pTexture->getSprite()->getTexture(), cell))
    {
        pPicture->release();
        return nullptr;
    }
    pPicture->autorelease();
    pPicture->setFlipY(true);
    return pPicture;
}
