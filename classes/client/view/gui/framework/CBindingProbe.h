#pragma once

#include <set>
#include <string>

// Tells what a layer's code binds by name, so that a check can hold it against the layer's registry row: while
// a probe is open, every name a binding table or a name comparison offers is noted, and the base notes a name
// that reached its catch-all, which no class above it claimed. One probe at a time, on the main thread.
class CBindingProbe
{
public:
    CBindingProbe();
    ~CBindingProbe();
    CBindingProbe(const CBindingProbe&) = delete;
    CBindingProbe& operator=(const CBindingProbe&) = delete;

    // Both do nothing while no probe is open.
    static void NoteOffered(const char* szName);
    static void NoteUnclaimed();

    // Forgets what was noted.
    void Clear();
    const std::set<std::string>& GetOffered() const { return m_offered; }
    bool ReachedBase() const { return m_bReachedBase; }

private:
    static CBindingProbe*& Open();

    CBindingProbe* m_pPrevious;
    std::set<std::string> m_offered;
    bool m_bReachedBase = false;
};
