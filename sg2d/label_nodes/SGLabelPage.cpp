/*
 * Packs the images of many texts into shared textures and hands out a small texture object for
 * each text it places. placeImage looks for room on the pages in s_pages, opens a new page if none
 * has it, uploads the pixels and returns the object, which retains its page. When that object is
 * destroyed it calls releaseRect, which frees the rectangle and drops the page from s_pages once
 * nothing is left on it. The list's reference to a page is separate from those of the texts.
 */
#include "sg2d/label_nodes/SGLabelPage.h"

#include "sg2d/base_nodes/SGStageChanges.h"
#include "sg2d/label_nodes/SGLabelPageTexture.h"
#include "sg2d/platform/SGImage.h"
#include "sg2d/shaders/SGQuadBatch.h"
#include "sg2d/shaders/sgGLStateCache.h"
#include "sg2d/textures/SGPixelConversion.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace sg2d
{
namespace
{
// Shelves are this many rows apart in height, so texts of nearly the same height share them.
constexpr unsigned int kShelfStep = 4;

// Off until the game turns them on.
bool s_bEnabled = false;
// Pages with at least one text, each held once.
std::vector<SGLabelPage*> s_pages;

// Rounds up to a multiple of kShelfStep: 30 gives 32, and 32 stays 32.
unsigned int ShelfHeightFor(unsigned int nHeight)
{
    return (nHeight + kShelfStep - 1) / kShelfStep * kShelfStep;
}
} // namespace

SGTexture2D* SGLabelPage::placeImage(SGImage* pImage)
{
    // The default alpha format must be RGBA4444 at this moment; SGLabelTTF::updateTexture sets it
    // before it renders a text.
    if (!s_bEnabled || pImage == nullptr || pImage->getData() == nullptr || !pImage->hasAlpha() ||
        !pImage->isPremultipliedAlpha() || defaultAlphaPixelFormat() != kSGTexture2DPixelFormat_RGBA4444)
        return nullptr;
    // Adds the border on both sides: a text of 100 by 30 takes 102 by 32, and the widest text that
    // fits is 1022.
    const unsigned int nWidth = pImage->getWidth() + 2u;
    const unsigned int nHeight = pImage->getHeight() + 2u;
    if (nWidth > kWidth || pImage->getHeight() > kTallestText)
        return nullptr;
    unsigned int x = 0;
    unsigned int y = 0;
    SGLabelPage* pPage = nullptr;
    for (SGLabelPage* pCandidate : s_pages)
        if (pCandidate->takeRect(nWidth, nHeight, &x, &y))
        {
            pPage = pCandidate;
            break;
        }
    if (pPage == nullptr)
    {
        auto* pNew = new SGLabelPage();
        if (!pNew->initPage() || !pNew->takeRect(nWidth, nHeight, &x, &y))
        {
            pNew->release();
            return nullptr;
        }
        // The creation reference becomes the list's.
        s_pages.push_back(pNew);
        pPage = pNew;
    }
    pPage->upload(pImage, x, y);
    auto* pTexture = new SGLabelPageTexture(pPage, x, y, nWidth, nHeight);
    pTexture->autorelease();
    return pTexture;
}

void SGLabelPage::setEnabled(bool bEnabled)
{
    s_bEnabled = bEnabled;
}

bool SGLabelPage::isEnabled()
{
    return s_bEnabled;
}

size_t SGLabelPage::pageCount()
{
    return s_pages.size();
}

void SGLabelPage::purgePages()
{
    // The list is emptied before the references go, so a later releaseRect does not find its page
    // there and release it a second time.
    std::vector<SGLabelPage*> pages;
    pages.swap(s_pages);
    for (SGLabelPage* pPage : pages)
        pPage->release();
}

bool SGLabelPage::initPage()
{
    return initWithData(nullptr, kSGTexture2DPixelFormat_RGBA4444, kWidth, kHeight,
                        SGSize(static_cast<float>(kWidth), static_cast<float>(kHeight)));
}

// Takes the first gap that is wide enough. x is the end of the span before, nEnd the start of the
// next one or the page's edge. With spans from 0 to 100 and 150 to 200, a width of 40 fits the gap
// of 50 and gets x = 100. Inserting at i keeps the spans sorted, so nEnd - x cannot wrap below
// zero.
bool SGLabelPage::takeOnShelf(Shelf& shelf, unsigned int nWidth, unsigned int* pX)
{
    unsigned int x = 0;
    for (size_t i = 0; i <= shelf.used.size(); ++i)
    {
        const unsigned int nEnd = i < shelf.used.size() ? shelf.used[i].x : kWidth;
        if (nEnd - x >= nWidth)
        {
            shelf.used.insert(shelf.used.begin() + static_cast<std::ptrdiff_t>(i), Span{x, nWidth});
            *pX = x;
            return true;
        }
        if (i < shelf.used.size())
            x = shelf.used[i].x + shelf.used[i].nWidth;
    }
    return false;
}

bool SGLabelPage::takeRect(unsigned int nWidth, unsigned int nHeight, unsigned int* pX, unsigned int* pY)
{
    const unsigned int nShelfHeight = ShelfHeightFor(nHeight);
    // A shelf of the same height first, then an empty one tall enough, then a new one on top.
    for (Shelf& shelf : m_shelves)
        if (shelf.nHeight == nShelfHeight && takeOnShelf(shelf, nWidth, pX))
        {
            *pY = shelf.y;
            return true;
        }
    for (Shelf& shelf : m_shelves)
        if (shelf.used.empty() && shelf.nHeight >= nHeight && takeOnShelf(shelf, nWidth, pX))
        {
            *pY = shelf.y;
            return true;
        }
    const unsigned int nTop = m_shelves.empty() ? 0 : m_shelves.back().y + m_shelves.back().nHeight;
    // Shelves are added only where they fit, so nTop is at most kHeight and the difference cannot
    // wrap.
    if (kHeight - nTop < nShelfHeight)
        return false;
    m_shelves.push_back(Shelf{nTop, nShelfHeight, {}});
    *pY = nTop;
    // The new shelf is empty, so a width that passed the test in placeImage fits.
    return takeOnShelf(m_shelves.back(), nWidth, pX);
}

// The corner is enough to find the rectangle, as shelves differ in y and the spans of a shelf in
// x. An empty shelf below a used one stays, for takeRect to fill again.
void SGLabelPage::releaseRect(unsigned int x, unsigned int y, unsigned int /*nWidth*/, unsigned int /*nHeight*/)
{
    for (Shelf& shelf : m_shelves)
    {
        if (shelf.y != y)
            continue;
        auto it = std::find_if(shelf.used.begin(), shelf.used.end(), [x](const Span& span) { return span.x == x; });
        if (it != shelf.used.end())
            shelf.used.erase(it);
        break;
    }
    // Empty shelves on top give their rows back to the page.
    while (!m_shelves.empty() && m_shelves.back().used.empty())
        m_shelves.pop_back();
    if (!isEmpty())
        return;
    auto it = std::find(s_pages.begin(), s_pages.end(), this);
    if (it != s_pages.end())
    {
        s_pages.erase(it);
        // Comes last because it may delete the page. During its destructor, SGLabelPageTexture
        // still holds a reference of its own.
        release();
    }
}

bool SGLabelPage::isEmpty() const
{
    return std::all_of(m_shelves.begin(), m_shelves.end(), [](const Shelf& shelf) { return shelf.used.empty(); });
}

void SGLabelPage::upload(SGImage* pImage, unsigned int x, unsigned int y)
{
    const unsigned int nWidth = pImage->getWidth();
    const unsigned int nHeight = pImage->getHeight();
    const std::vector<unsigned char> packed = sgConvertRGBA8888Pixels(
        pImage->getData(), static_cast<size_t>(nWidth) * nHeight, kSGTexture2DPixelFormat_RGBA4444);
    // The text with a border of one texel that repeats its edges, corners included.
    const unsigned int nBorderedWidth = nWidth + 2;
    std::vector<uint16_t> bordered(static_cast<size_t>(nBorderedWidth) * (nHeight + 2));
    for (unsigned int row = 0; row < nHeight + 2; ++row)
    {
        // Clamps to the text: for a height of 10, row 0 reads source row 0 and row 11 reads source
        // row 9.
        const unsigned int nSourceRow = std::min(std::max(row, 1u), nHeight) - 1;
        for (unsigned int column = 0; column < nBorderedWidth; ++column)
        {
            const unsigned int nSourceColumn = std::min(std::max(column, 1u), nWidth) - 1;
            std::memcpy(&bordered[static_cast<size_t>(row) * nBorderedWidth + column],
                        &packed[(static_cast<size_t>(nSourceRow) * nWidth + nSourceColumn) * 2], 2);
        }
    }
    // Quads queued earlier are drawn before the texels change.
    sgFlushQueuedQuads();
    // The page's texels change under labels that may be on the screen.
    SGStageChanges::markAll();
    sgGLBindTexture2D(getName());
    // Rows have no padding: 7 texels take 14 bytes, and under OpenGL's default alignment of 4 each
    // row would be read as 16.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 2);
    glTexSubImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(x), static_cast<GLint>(y),
                    static_cast<GLsizei>(nBorderedWidth), static_cast<GLsizei>(nHeight + 2), GL_RGBA,
                    GL_UNSIGNED_SHORT_4_4_4_4, bordered.data());
}
} // namespace sg2d
