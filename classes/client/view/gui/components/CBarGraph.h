#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

#include <array>

class CCustomBMFontLabel;
class CPowerupSpark;
class CShadowLabel;
class CTeam;

namespace sg2d
{
class SGProgressTimer;
class SGSprite;
} // namespace sg2d

// A team's three line strengths (defense, control, attack) as vertical bars against a common maximum, with their
// sum counted up or down beside them.
class CBarGraph : public CBaseSGBLayer
{
public:
    enum ELine
    {
        kDefense = 0,
        kControl = 1,
        kAttack = 2,
        kLineCount = 3
    };
    static constexpr float kFullestPercentage = 99.9f;

    struct BGInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        int nSide = 0; // 1: the total on the left
        bool bSideGiven = false;
        int nDefense = 0;
        int nControl = 0;
        int nAttack = 0;
        int nMaxValue = 1;
    };

    ~CBarGraph() override;

    void SetSGBName(const char* szName) override;
    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    void onEnter() override;
    void onExit() override;
    void update(float fDt) override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    void SetValues(int nDefense, int nControl, int nAttack, bool bAnimated, bool bSpark);
    void SetMaxValue(int nMax, bool bAnimated);
    // Returns the max value the graph then uses.
    int SetStats(const CTeam& team, bool bAnimated);
    static int MaxOfStats(const CTeam& team);
    // The share of the max value a bar shows, never a completely full bar.
    static float Percentage(int nValue, int nMaxValue);

    int GetMaxValue() const { return m_nMaxValue; }
    int GetTotal() const { return m_nTotal; }
    float GetShownTotal() const { return m_fShownTotal; }
    int GetSide() const { return m_nSide; }
    sg2d::SGProgressTimer* GetBar(int nLine) const { return m_bars[nLine]; }
    sg2d::SGProgressTimer* GetBackBar(int nLine) const { return m_backBars[nLine]; }
    CCustomBMFontLabel* GetLeftTotalLabel() const { return m_pLeftTotalLabel; }
    CCustomBMFontLabel* GetRightTotalLabel() const { return m_pRightTotalLabel; }
    sg2d::SGNode* GetLeftEffectNode() const { return m_pLeftEffectNode; }
    sg2d::SGNode* GetRightEffectNode() const { return m_pRightEffectNode; }
    // The power-up sparkle beside the total, from the first boosted values until the graph is released.
    CPowerupSpark* GetSpark() const { return m_pSpark; }

private:
    void ShowTotal();
    void StopBars();
    void ShowSpark();
    static sg2d::SGProgressTimer* MakeBar(sg2d::SGSprite* pSprite, sg2d::SGNode* pParent);

    int m_nMaxValue = 1;
    std::array<int, kLineCount> m_values{};
    int m_nTotal = 0;
    float m_fShownTotal = 0.0f;
    float m_fCountSpeed = 0.0f;
    std::array<sg2d::SGProgressTimer*, kLineCount> m_backBars{};
    std::array<sg2d::SGProgressTimer*, kLineCount> m_bars{};
    std::array<sg2d::SGSprite*, kLineCount> m_sprites{};
    std::array<sg2d::SGSprite*, kLineCount> m_backSprites{};
    CCustomBMFontLabel* m_pLeftTotalLabel = nullptr;
    CCustomBMFontLabel* m_pRightTotalLabel = nullptr;
    std::array<CShadowLabel*, kLineCount> m_positionLabels{};
    sg2d::SGNode* m_pLeftEffectNode = nullptr;
    sg2d::SGNode* m_pRightEffectNode = nullptr;
    CPowerupSpark* m_pSpark = nullptr;
    int m_nSide = 0;
};
