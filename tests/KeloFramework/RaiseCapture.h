#pragma once

#include "KeloFramework/classes/core/CKeloException.h"

#include <string>
#include <vector>

// Records every CKeloException raised while it lives: place text and code.
class CRaiseCapture
{
public:
    struct SRaise
    {
        std::string strWhere;
        int nCode;
        bool operator==(const SRaise&) const = default;
    };

    CRaiseCapture() { m_listener.Connect(CKeloException::GetExceptionSignal(), this, &CRaiseCapture::OnRaise); }

    const std::vector<SRaise>& Raises() const { return m_raises; }
    void Clear() { m_raises.clear(); }

private:
    void OnRaise(const CKeloException& exception) { m_raises.push_back({exception.GetWhere(), exception.GetCode()}); }

    std::vector<SRaise> m_raises;
    TEventListener<const CKeloException&> m_listener;
};

// gtest prints raises readably in failure messages.
inline void PrintTo(const CRaiseCapture::SRaise& raise, std::ostream* pOut)
{
    *pOut << "{\"" << raise.strWhere << "\", " << raise.nCode << "}";
}
