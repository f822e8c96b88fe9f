/*
 * Turns a progress value into one of five light states and keeps the timeline of that state
 * playing. SetProgress maps the value through StateOf and starts a timeline only when the state
 * changes, while entering the scene puts the row back to state 0.
 */
#include "classes/client/view/gui/playerbase/CPBSearchingArrows.h"

#include <algorithm>

namespace
{
// Indexed by the light state, so the order must match what StateOf returns, 0 to 4.
const char* const kTimelines[] = {"todasApagadas", "Encendiendose", "1encendido", "2encendido", "todasEncendidas"};
constexpr float kSecondThird = 0.33f;
constexpr float kLastThird = 0.66f;
} // namespace

CPBSearchingArrows::~CPBSearchingArrows() = default;

int CPBSearchingArrows::StateOf(float fProgress)
{
    // After clamping, only exactly 0 or less gives state 0 and only 1 or more gives 4. In between,
    // 0.2 gives 1, 0.33 and 0.5 give 2, and 0.66 and 0.99 give 3.
    const float p = std::clamp(fProgress, 0.0f, 1.0f);
    if (p <= 0.0f)
        return 0;
    if (p >= 1.0f)
        return 4;
    if (p < kSecondThird)
        return 1;
    return p < kLastThird ? 2 : 3;
}

bool CPBSearchingArrows::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseSGBLayer::Init(info))
        return false;
    m_nState = 0;
    return IsInitialised();
}

void CPBSearchingArrows::onEnter()
{
    CBaseSGBLayer::onEnter();
    // Progress set before entering is dropped here; the next SetProgress restores it.
    m_nState = 0;
    PlayStateTimeline();
}

void CPBSearchingArrows::SetProgress(float fProgress)
{
    const int nState = StateOf(fProgress);
    // Repeated calls within one state must not restart the running timeline from its beginning.
    if (nState == m_nState)
        return;
    m_nState = nState;
    PlayStateTimeline();
}

// Passes itself as the callback and reads m_nState anew on each run, so a repeat picks up the
// current state.
void CPBSearchingArrows::PlayStateTimeline()
{
    // The timeline repeats until the state changes.
    PlayAnimation(kTimelines[m_nState], this, static_cast<sg2d::SEL_CallFunc>(&CPBSearchingArrows::PlayStateTimeline));
}
