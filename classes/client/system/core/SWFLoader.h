#pragma once

#include "sg2d/cocoa/SGGeometry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sg2d
{
class SGLabelBMFont;
class SGNode;
} // namespace sg2d

// One vector animation in memory: its library of characters and its timeline of frames, parsed from a JSON
// description, rendered frame by frame as engine nodes whose bitmaps come from the animation's sheet. Loaders are
// shared by name in a process-wide registry. Main thread only.
class SWFLoader
{
public:
    // One placement of a character in a frame.
    struct SEntry
    {
        int nDepth = 0;
        int nId = 0;
        int nBaseFrame = 0;
        int nFlags = 0;
        float matrix[6] = {1, 0, 0, 0, 1, 0};
        uint32_t uTint = 0xFFFFFFFFu;
    };
    using TFrame = std::vector<SEntry>;
    using TTimeline = std::vector<TFrame>;

    struct SLabelDeleter
    {
        void operator()(sg2d::SGLabelBMFont* pLabel) const;
    };

    struct SCharacter
    {
        int nBitmap = -1;
        float matrix[6] = {1, 0, 0, 0, 1, 0};
        int nSelected = -1;
        int nDisabled = -1;
        std::string strText;
        // A Text character's label, built at load and retained here.
        std::unique_ptr<sg2d::SGLabelBMFont, SLabelDeleter> pLabel;
        std::string strFont;
        uint32_t uColour = 0;
        float fSize = 0;
        int nAlign = 0;
        float rect[4] = {0, 0, 0, 0};
        TTimeline timeline;
    };

    // A named range of main-timeline frames; the end is exclusive.
    struct SLabel
    {
        std::string strName;
        int nStart = 0;
        int nEnd = 0;
    };

    // The most nested animations rendered inside one another, and the most nodes one frame builds: a description
    // whose sprites contain themselves, or multiply, is drawn only that far.
    static constexpr int kMaxNesting = 16;
    static constexpr int kMaxNodesPerFrame = 20000;

    SWFLoader() = default;
    virtual ~SWFLoader();
    SWFLoader(const SWFLoader&) = delete;
    SWFLoader& operator=(const SWFLoader&) = delete;

    // The registered loader of that name (its use count raised), else a new one loaded from the file and
    // registered even when the load failed (it then draws nothing).
    static SWFLoader* GetOrLoad(const char* szName);
    static SWFLoader* Find(const char* szName);
    static void PurgeAll();

    // Reads the description under the resource manager's effects folder. A file that is missing, not JSON, lacks
    // a key or holds a value of the wrong type is refused with a log line: false, and the loader stays empty.
    bool Load(const char* szName);
    // The same from the description's text; szWhere names it in the log lines.
    bool Parse(const std::string& strText, const char* szWhere);
    void Clear();

    // The first label of that name; "all" (0 to the frame count) for a null or empty name or an unknown one.
    SLabel FindLabel(const char* szName) const;
    // Renders main-timeline frame nFrame into the parent with the identity tint; a blend text starting with a
    // non-zero character draws the bitmaps additively.
    void RenderMainFrame(sg2d::SGNode* pParent, int nFrame, const char* szBlend);

    bool IsLoaded() const { return m_bLoaded; }
    int GetFps() const { return m_nFps; }
    int GetFrameCount() const { return m_nFrameCount; }
    int GetBackground() const { return m_nBackground; }
    const float* GetRect() const { return m_rect; }
    const std::vector<std::string>& GetBitmaps() const { return m_bitmaps; }
    const std::vector<SCharacter>& GetCharacters() const { return m_characters; }
    const TTimeline& GetTimeline() const { return m_timeline; }
    const std::vector<SLabel>& GetLabels() const { return m_labels; }

    // Applies a description matrix: position (m2 / 2, -m5 / 2), scales from the column lengths, rotation.
    static void ApplyMatrix(sg2d::SGNode* pNode, const float matrix[6]);
    // A placed node's position on a display of that content scale: above 2, the description's units are finer.
    static sg2d::SGPoint ContentScaled(const sg2d::SGPoint& position, float fContentScale);
    // Each 8-bit channel of a times the same channel of b, over 255.
    static uint32_t MultiplyTint(uint32_t a, uint32_t b);

private:
    struct SRenderState;

    // Each Text character's label, with its text localised.
    void BuildTextLabels();
    void RenderFrame(const TTimeline& timeline, sg2d::SGNode* pParent, int nFrame, uint32_t uTint, SRenderState& state);
    sg2d::SGNode* RenderTimelineSprite(const SEntry& entry, int nFrame, uint32_t uTint, SRenderState& state);
    sg2d::SGNode* BitmapNode(const SCharacter& character, uint32_t uTint, bool bTinted, const SRenderState& state);
    sg2d::SGNode* TextNode(const SCharacter& character);
    void LogOnce(const std::string& strLine);

    int m_nBackground = 0;
    int m_nFps = 0;
    float m_rect[4] = {0, 0, 0, 0};
    int m_nFrameCount = 0;
    std::vector<std::string> m_bitmaps;
    std::vector<SCharacter> m_characters;
    TTimeline m_timeline;
    std::vector<SLabel> m_labels;
    SLabel m_all{"all", 0, 0};
    bool m_bLoaded = false;
    std::vector<std::string> m_logged;
};
