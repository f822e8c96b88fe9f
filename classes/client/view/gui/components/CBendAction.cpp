/*
 * Bends a grid by turning whole columns of vertices about one side edge. Each update() starts from
 * the original vertices, so the shape depends only on the time given and not on earlier frames.
 */
#include "classes/client/view/gui/components/CBendAction.h"

#include "sg2d/cocoa/SGZone.h"

#include <cmath>

using namespace sg2d;

CBendAction::~CBendAction()
{
    if (m_bInitialised)
        Reset();
}

CBendAction* CBendAction::create(const SBendParams& params)
{
    CBendAction* pAction = new CBendAction();
    pAction->InitWithParams(params);
    pAction->autorelease();
    return pAction;
}

bool CBendAction::InitWithParams(const SBendParams& params)
{
    Reset();
    m_bInitialised = initWithSize(sgGridSize{params.nColumns, params.nRows}, params.fDuration);
    m_fAngle = params.fAngle;
    m_nMirrored = params.nMirrored;
    return m_bInitialised;
}

void CBendAction::Reset()
{
    m_bInitialised = false;
}

SGObject* CBendAction::copyWithZone(SGZone* pZone)
{
    CBendAction* pCopy = sgBeginCopy<CBendAction, SGGrid3DAction>(this, pZone);
    // Duration and grid size come from the base class's fields, so the copy is set up like a fresh
    // action.
    pCopy->InitWithParams(SBendParams{m_fDuration, m_sGridSize.x, m_sGridSize.y, m_fAngle, m_nMirrored});
    return pCopy;
}

void CBendAction::update(float fTime)
{
    const int nColumns = m_sGridSize.x;
    // No columns: nothing to bend (and the angle per column would divide by zero).
    if (nColumns <= 0 || !m_pTarget)
        return;
    const bool bMirrored = m_nMirrored == 1;
    const float m = bMirrored ? 1.0f : -1.0f;
    // With 10 columns at time 0.3 the fold is at 3, or at 7 when mirrored.
    const float fFold = nColumns * (bMirrored ? 1.0f - fTime : fTime);
    for (int i = 0; i <= nColumns; ++i)
    {
        // Counts columns beyond the fold on the turning side: with the fold at 3, column 0 gives 3
        // and column 5 gives -2.
        const float o = m * (i - fFold);
        // The turn grows with distance and time: for that column 0, an angle of 90 gives 0.3 * -1
        // * 90 * 0.3, or -8.1 degrees.
        const float r = (o / nColumns) * m * m_fAngle * fTime * 3.1415927f / 180.0f;
        const float fCos = std::cos(r);
        const float fSin = std::sin(r);
        for (int j = 0; j <= m_sGridSize.y; ++j)
        {
            sgVertex3F v = originalVertex(sgGridSize{i, j});
            if (o >= 2.0f)
            {
                const sgVertex3F pivot = originalVertex(sgGridSize{bMirrored ? 0 : nColumns, j});
                const float dx = v.x - pivot.x;
                const float dy = v.y - pivot.y;
                v.x = pivot.x + dx * fCos - dy * fSin;
                v.y = pivot.y + dx * fSin + dy * fCos;
            }
            // Flat vertices are written too, which puts back those an earlier update had turned.
            setVertex(sgGridSize{i, j}, v);
        }
    }
}
