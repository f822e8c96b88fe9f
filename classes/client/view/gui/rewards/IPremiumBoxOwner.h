#pragma once

class CPremiumBoxSlot;

// Who deals the briefcases and hears back from them.
class IPremiumBoxOwner
{
public:
    virtual ~IPremiumBoxOwner() = default;

    // A briefcase whose prize was granted.
    virtual void OnSlotOpened(CPremiumBoxSlot* pSlot) = 0;
    // The picked briefcase at the end of its flight.
    virtual void OnSlotArrived(CPremiumBoxSlot* pSlot) = 0;
};
