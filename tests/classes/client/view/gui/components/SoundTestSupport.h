#pragma once

#include "classes/common/IGameSound.h"

#include <string>
#include <vector>

namespace gui_test
{
// Records the effects played while it lives, in order.
class CSoundLog : public IGameSound
{
public:
    CSoundLog() { Register(this); }
    ~CSoundLog() override { Register(nullptr); }

    int PlayEffect(const std::string& strName, bool) override
    {
        m_played.push_back(strName);
        return 1;
    }
    void StopEffect(int) override {}

    std::vector<std::string> m_played;
};
} // namespace gui_test
