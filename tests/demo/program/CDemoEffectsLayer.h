#pragma once

#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

#include <array>

class CBarGraph;
class CFoilNode;
class CGameViewDirector;
class CShadowLabel;
class CTearableNode;
class CTiableSpriteContainer;

// The engine demo's effects screen: a tiled background, a pack wrapper that a scripted finger tears (a touch near
// its side edges tears it too), a strength bar graph whose values change, a foil card, and shadow, link and nick
// labels in Spanish and Chinese.
class CDemoEffectsLayer : public CBaseSGBLayer
{
public:
    static constexpr const char* kName = "demoEffects";
    // When the scripted finger starts, and how far it moves each frame.
    static constexpr float kTearStart = 0.5f;
    static constexpr float kFingerStep = 4.0f;
    static constexpr float kGraphPeriod = 1.5f;

    static CDemoEffectsLayer* GetOrCreate(CGameViewDirector* pDirector, sg2d::SGNode* pParent);
    static void RegisterLoader();

    ~CDemoEffectsLayer() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    TLayerInfo GetLayerInfo() override;
    void OnPushEnd() override;
    void update(float fDt) override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    bool sgTouchBegan(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;
    void sgTouchMoved(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;

    CTearableNode* GetPack() const { return m_pPack; }
    CBarGraph* GetGraph() const { return m_pGraph; }

private:
    void InitLabels();
    void InitGraph();
    void OnTorn(CTearableNode* pNode);

    CTiableSpriteContainer* m_pBackground = nullptr;
    CTearableNode* m_pPack = nullptr;
    sg2d::SGNode* m_pGraphHolder = nullptr;
    CBarGraph* m_pGraph = nullptr;
    CFoilNode* m_pFoil = nullptr;
    std::array<CShadowLabel*, 4> m_labels{};
    TEventListener<CTearableNode*> m_tornListener;
    float m_fTime = 0.0f;
    float m_fGraphTime = 0.0f;
    int m_nGraphStep = 0;
    bool m_bTouched = false;
};
