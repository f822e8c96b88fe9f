#pragma once

class CResourceSlot;
class CTooltipResources;

// The tooltip of a list of resource rows: the first tapped row with a tooltip text opens it on the running city
// scene, later taps move it to their row; it goes back to the pool when the list leaves.
class CResourceRowTooltip
{
public:
    CResourceRowTooltip() = default;
    ~CResourceRowTooltip() { Drop(); }
    CResourceRowTooltip(const CResourceRowTooltip&) = delete;
    CResourceRowTooltip& operator=(const CResourceRowTooltip&) = delete;

    // Nothing for a row without a tooltip text.
    void Show(CResourceSlot* pRow);
    void Drop();
    // The row is going away: the tooltip stops following it.
    void ForgetTarget();

    CTooltipResources* Get() const { return m_pTooltip; }

private:
    CTooltipResources* m_pTooltip = nullptr;
};
