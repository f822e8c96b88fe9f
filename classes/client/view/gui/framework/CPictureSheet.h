#pragma once

#include "sg2d/cocoa/SGObject.h"
#include "sg2d/cocoa/SGRef.h"

#include <cstddef>
#include <vector>

namespace sg2d
{
class SGNode;
class SGRenderTexture;
class SGSprite;
} // namespace sg2d

// Pictures of nodes drawn into the cells of shared render textures. Pictures of one size share a texture, so that a
// row of them goes out in one draw call where pictures of their own textures take a call each. A cell serves one
// picture and is free again when the picture's sprite goes; a sheet goes with its last picture. Main thread only.
class CPictureSheet : public sg2d::SGObject
{
public:
    static constexpr int kColumns = 8;
    static constexpr int kRows = 4;

    // A sprite (flipped upright, anchor and place left to the caller) showing what the node's visit draws into a
    // texture of nWidth x nHeight points from its bottom-left corner, the enclosing clip left out; null when the size
    // is empty or no texture can be made.
    static sg2d::SGSprite* DrawNode(sg2d::SGNode* pNode, int nWidth, int nHeight);

    // The sheets in use (tests and benchmarks).
    static std::size_t GetSheetCount() { return ms_sheets.size(); }

    ~CPictureSheet() override;

private:
    class CPicture;

    CPictureSheet(int nWidth, int nHeight);
    bool Make();
    int TakeCell();
    void FreeCell(int nCell);

    static std::vector<CPictureSheet*> ms_sheets;

    int m_nWidth;
    int m_nHeight;
    sg2d::SGRef<sg2d::SGRenderTexture> m_pTexture;
    std::vector<bool> m_used;
};
