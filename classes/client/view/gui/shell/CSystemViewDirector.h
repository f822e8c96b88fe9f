#pragma once

#include "classes/client/system/ISystemViewDirector.h"

class CGameViewDirector;

// The view director as the system manager owns it: made, registered and started here (with the UI framework's own
// loaders), taken apart and unregistered when the manager lets it go.
class CSystemViewDirector : public ISystemViewDirector
{
public:
    CSystemViewDirector();
    ~CSystemViewDirector() override;
    CSystemViewDirector(const CSystemViewDirector&) = delete;
    CSystemViewDirector& operator=(const CSystemViewDirector&) = delete;

    [[nodiscard]] bool Init() override;
    void ClearPools() override;
    // The city scene runs with nothing over it.
    bool IsCityOnTop() override;

    CGameViewDirector* GetDirector() const { return m_pDirector; }

private:
    CGameViewDirector* m_pDirector;
};
