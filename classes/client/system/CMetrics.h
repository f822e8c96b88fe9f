#pragma once

#include "classes/common/IGameMetrics.h"

// The analytics service the system manager owns: a started flag over the game's metrics interface.
class CMetrics : public IGameMetrics
{
public:
    ~CMetrics() override { m_bStarted = false; }

    virtual bool Init()
    {
        (void)Shutdown();
        m_bStarted = true;
        return true;
    }
    // Always false.
    virtual bool Shutdown()
    {
        if (IsStarted())
            m_bStarted = false;
        return false;
    }
    virtual bool IsStarted() { return m_bStarted; }

    static CMetrics* GetInstance() { return ms_pInstance; }
    // Also answers the game library's metrics (null: neither).
    static void SetInstance(CMetrics* pInstance);

private:
    bool m_bStarted = false;
    static CMetrics* ms_pInstance;
};
