#pragma once

#include "sg2d/textures/SGTexture2D.h"

#include <cstddef>
#include <vector>

namespace sg2d
{
class SGImage;

// A shared RGBA4444 texture that holds the text of many system-font labels, so that labels drawn one after another
// draw in one call. Each text takes a rectangle of its own with a border of one texel that repeats its edges, so
// filtering reads what the text's own texture, clamped to its edges, would give. Rectangles are placed on shelves
// and given back when the label texture that holds one goes; a page that holds no text any more is freed. Main
// thread only; the pages belong to the current OpenGL context.
class SGLabelPage : public SGTexture2D
{
public:
    static constexpr unsigned int kWidth = 1024;
    static constexpr unsigned int kHeight = 512;
    // Taller texts keep a texture of their own.
    static constexpr unsigned int kTallestText = 128;

    // The text image placed on a page (an existing one with room, or a new one), as a texture of its own that holds
    // its rectangle; null when the image does not suit the pages (no alpha, too large, pages off).
    static SGTexture2D* placeImage(SGImage* pImage);
    // Off (as at start): every text keeps a texture of its own.
    static void setEnabled(bool bEnabled);
    static bool isEnabled();
    // Pages that hold at least one text.
    static size_t pageCount();
    // Forgets the pages; texts still shown keep theirs until they go.
    static void purgePages();

    // Gives the rectangle (border included) back.
    void releaseRect(unsigned int x, unsigned int y, unsigned int nWidth, unsigned int nHeight);

private:
    struct Span
    {
        unsigned int x;
        unsigned int nWidth;
    };
    struct Shelf
    {
        unsigned int y;
        unsigned int nHeight;
        // Sorted by x.
        std::vector<Span> used;
    };

    bool initPage();
    // The top-left corner of a free rectangle of the size, now taken; false when the page has no room.
    bool takeRect(unsigned int nWidth, unsigned int nHeight, unsigned int* pX, unsigned int* pY);
    static bool takeOnShelf(Shelf& shelf, unsigned int nWidth, unsigned int* pX);
    void upload(SGImage* pImage, unsigned int x, unsigned int y);
    bool isEmpty() const;

    std::vector<Shelf> m_shelves;
};
} // namespace sg2d
