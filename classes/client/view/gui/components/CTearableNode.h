#pragma once

#include "KeloFramework/classes/core/TEvent.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "sg2d/cocoa/SGRef.h"

#include <memory>
#include <vector>

class CActionController;
class FilledPolygon;

namespace sg2d
{
class SGSprite;
}

// A layout node whose content the player tears in two with a finger: the content is photographed, shown as two
// textured halves that share a jagged tear line growing under the finger, and the halves curl away while a
// tearing loop sounds. The owning screen forwards its touches; the node takes none itself.
class CTearableNode : public CBaseSGBLayer
{
public:
    enum EState
    {
        kIdle = 0,
        kTearing = 1,
        kTorn = 2
    };

    enum EDirection
    {
        kNone = -1,
        kFromLeft = 0,
        kFromRight = 1
    };

    // Tuning of the tear, in points.
    static constexpr float kEdgeCapture = 50.0f;
    static constexpr float kFingerStep = 20.0f;
    static constexpr float kSegment = 10.0f;
    static constexpr float kClearance = 30.0f;
    static constexpr float kMaxRise = 80.0f;
    static constexpr float kLowerOffset = 0.1f;

    struct TTNInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
    };

    CTearableNode();
    ~CTearableNode() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    // Stops the loop and gives the node back its layout content without halves or snapshot, so it tears again.
    void Release() override;
    // (point in the node's space) False, changing nothing, away from the side edges, while tearing or torn, or
    // when the content cannot be photographed.
    virtual bool StartTear(const sg2d::SGPoint& point);
    // The finger's movement since the last call; only while tearing.
    virtual void MoveTear(const sg2d::SGPoint& delta);
    virtual void FinishTear();
    void update(float fDt) override;

    int GetState() const { return m_nState; }
    int GetDirection() const { return m_nDirection; }
    int GetEffectId() const { return m_nEffectId; }
    sg2d::SGNode* GetContainer() const { return m_pContainer; }
    sg2d::SGSprite* GetSnapshot() const { return m_pSnapshot; }
    FilledPolygon* GetUpperHalf() const { return m_pUpperHalf; }
    FilledPolygon* GetLowerHalf() const { return m_pLowerHalf; }
    const std::vector<sg2d::SGPoint>& GetUpperPoints() const { return m_upperPoints; }
    const std::vector<sg2d::SGPoint>& GetLowerPoints() const { return m_lowerPoints; }
    const sg2d::SGPoint& GetFinger() const { return m_finger; }
    float GetLowestTear() const { return m_fLowestTear; }
    float GetHighestTear() const { return m_fHighestTear; }
    CActionController* GetBendController() const { return m_pBend.get(); }

    TEvent<CTearableNode*> m_tornEvent;

private:
    FilledPolygon* AddHalf(const std::vector<sg2d::SGPoint>& outline);
    void StartBend();
    void Extend();
    void Finish();
    void AppendJagged(const sg2d::SGPoint& from, const sg2d::SGPoint& to, float fAmplitude,
                      std::vector<sg2d::SGPoint>& out);
    void StopLoop();
    void DropTear();

    int m_nState = kIdle;
    sg2d::SGNode* m_pContainer = nullptr;
    sg2d::SGRef<sg2d::SGSprite> m_pSnapshot;
    int m_nDirection = kNone;
    float m_fLeft = 0.0f;
    float m_fBottom = 0.0f;
    float m_fLowestTear = 0.0f;
    float m_fHighestTear = 0.0f;
    float m_fWidth = 0.0f;
    float m_fHeight = 0.0f;
    sg2d::SGPoint m_start;
    sg2d::SGPoint m_far;
    sg2d::SGPoint m_last;
    sg2d::SGPoint m_finger;
    std::vector<sg2d::SGPoint> m_upperPoints;
    std::vector<sg2d::SGPoint> m_lowerPoints;
    FilledPolygon* m_pUpperHalf = nullptr;
    FilledPolygon* m_pLowerHalf = nullptr;
    int m_nEffectId = -1;
    float m_fSoundX = 0.0f;
    std::unique_ptr<CActionController> m_pBend;
};
