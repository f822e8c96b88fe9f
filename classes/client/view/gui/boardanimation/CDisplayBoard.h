#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

#include <string>
#include <vector>

class CBoardAnimation;
class CBoardLedSprite;
class CTiableSpriteContainer;

namespace sg2d::extension
{
class SGScale9Sprite;
}

// The stadium scoreboard drawn as a matrix of LEDs: fades in when something is to be shown, plays any number of
// animations and texts at once (each on its own LED layer, the newest on top), drops each when it has finished
// and fades out when none is left.
class CDisplayBoard : public CBaseSGBLayer
{
public:
    static constexpr float kFadeTime = 0.3f;

    struct TDBInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        // The sprite frame of one lit LED.
        const char* ledFrameName = nullptr;
    };

    struct TAnimInfo
    {
        std::string name;
        float delay = 0.0f;
        bool mirrored = false;
    };

    struct TTextInfo : public TAnimInfo
    {
        // Already localised.
        std::string text;
        // 0 the whole board, 1 to 4 the four strips (upper left, upper right, lower left, lower right).
        int area = 0;
        // 0 static, 1 rises from below, 2 in from the right, 3 in from the left, 4 static.
        int scroll = 0;
        // Seconds the text stays.
        float duration = 0.0f;
    };

    struct TEntry
    {
        CBoardAnimation* animation = nullptr;
        CBoardLedSprite* sprite = nullptr;
    };

    ~CDisplayBoard() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    // Stops everything without fading.
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    void update(float fDt) override;

    // False, showing nothing, for a name the animation data lacks or a board without LEDs.
    bool PlayAnimation(const TAnimInfo& info);
    // False, showing nothing, on a board without LEDs.
    bool PlayText(const TTextInfo& info);
    void StopAll();
    void StopAndHide();
    void Fade(bool bShow);

    // The area of the board, in LEDs, a text request of that area and side takes.
    sg2d::SGRect TextArea(int nArea, bool bSwapSides) const;
    // The motion of a text for a request's scroll value.
    static int MotionOf(int nScroll);

    int GetColumns() const { return m_nColumns; }
    int GetRows() const { return m_nRows; }
    bool IsShown() const { return m_bShown; }
    bool HasEntries() const { return !m_entries.empty(); }
    const std::vector<TEntry>& GetEntries() const { return m_entries; }
    CTiableSpriteContainer* GetPanel() const { return m_pPanel; }
    sg2d::extension::SGScale9Sprite* GetBorderTop() const { return m_pBorderTop; }
    sg2d::extension::SGScale9Sprite* GetBorderBottom() const { return m_pBorderBottom; }

private:
    CBoardLedSprite* CreateLedSprite();
    void DropEntry(const TEntry& entry);
    std::vector<sg2d::SGNode*> FadedNodes() const;

    std::string m_strLedFrame;
    int m_nColumns = 0;
    int m_nRows = 0;
    std::vector<TEntry> m_entries;
    bool m_bShown = false;
    CTiableSpriteContainer* m_pPanel = nullptr;
    sg2d::extension::SGScale9Sprite* m_pBorderTop = nullptr;
    sg2d::extension::SGScale9Sprite* m_pBorderBottom = nullptr;
};
