#pragma once

class IKeloTickable;

// Starts and stops the once-a-second update of one object on the game's time manager. Switching to the state it
// is in does nothing, so the screens may stop it on every way out; the destructor stops it.
class CTickSwitch
{
public:
    explicit CTickSwitch(IKeloTickable* pTarget) : m_pTarget(pTarget) {}
    ~CTickSwitch() { Set(false); }
    CTickSwitch(const CTickSwitch&) = delete;
    CTickSwitch& operator=(const CTickSwitch&) = delete;

    void Set(bool bTicking);
    bool IsOn() const { return m_bTicking; }

private:
    IKeloTickable* m_pTarget;
    bool m_bTicking = false;
};
