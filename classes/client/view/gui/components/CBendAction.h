#pragma once

#include "sg2d/actions/SGGrid3DAction.h"

// Curls a node drawn through a 3D grid around one of its side edges, from a fold line that crosses the node.
class CBendAction : public sg2d::SGGrid3DAction
{
public:
    struct SBendParams
    {
        float fDuration = 0.0f;
        int nColumns = 0;
        int nRows = 0;
        float fAngle = 0.0f; // degrees
        int nMirrored = 0;   // 1: around the left edge, the fold running right to left
    };

    ~CBendAction() override;

    static CBendAction* create(const SBendParams& params);
    virtual bool InitWithParams(const SBendParams& params);
    virtual void Reset();

    sg2d::SGObject* copyWithZone(sg2d::SGZone* pZone) override;
    void update(float fTime) override;

    float GetAngle() const { return m_fAngle; }
    int GetMirrored() const { return m_nMirrored; }

private:
    bool m_bInitialised = false;
    float m_fAngle = 0.0f;
    int m_nMirrored = 0;
};
