#pragma once

#include "KeloFramework/classes/core/TKeloLatentResult.h"

#include <string>

// The outcome of an entity creation: the new entity's id, and the version a versioned back end gave the new
// entity in its answer, so that the creator's next save is not taken for a stale one.
class CCreatedEntityResult : public TKeloLatentResult<std::string>
{
public:
    // -1 when the answer named no version (an unversioned type, or a failed creation).
    int GetVersion() const { return m_nVersion; }
    // Precondition: not IsReady().
    void SetVersion(int nVersion) { m_nVersion = nVersion; }

private:
    int m_nVersion = -1;
};
