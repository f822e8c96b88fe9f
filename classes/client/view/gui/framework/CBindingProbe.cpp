/*
 * Chains probes through one static pointer: the constructor saves the open probe and takes its
 * place, the destructor restores it, so nested probes must end in reverse order.
 */
#include "classes/client/view/gui/framework/CBindingProbe.h"

CBindingProbe::CBindingProbe() : m_pPrevious(Open())
{
    Open() = this;
}

CBindingProbe::~CBindingProbe()
{
    Open() = m_pPrevious;
}

CBindingProbe*& CBindingProbe::Open()
{
    static CBindingProbe* pOpen = nullptr;
    return pOpen;
}

void CBindingProbe::NoteOffered(const char* szName)
{
    if (Open() != nullptr && szName != nullptr)
        Open()->m_offered.insert(szName);
}

void CBindingProbe::NoteUnclaimed()
{
    if (Open() != nullptr)
        Open()->m_bReachedBase = true;
}

void CBindingProbe::Clear()
{
    m_offered.clear();
    m_bReachedBase = false;
}
