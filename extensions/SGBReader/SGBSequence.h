/*
 * Describes one timeline by its duration, its name, its own id and the id of the sequence chained
 * to it.
 */
#pragma once

#include "sg2d/cocoa/SGObject.h"

#include <string>

namespace sg2d::extension
{
// A named timeline of a layout file.
class SGBSequence : public sg2d::SGObject
{
public:
    static SGBSequence* create();

    float getDuration() const { return m_fDuration; }
    void setDuration(float fDuration) { m_fDuration = fDuration; }
    // The pointer is good only until the name changes or the sequence is destroyed.
    const char* getName() const { return m_strName.c_str(); }
    // Null becomes an empty name, because a std::string cannot be assigned from a null pointer.
    void setName(const char* szName) { m_strName = szName ? szName : ""; }
    int getSequenceId() const { return m_nSequenceId; }
    void setSequenceId(int nId) { m_nSequenceId = nId; }
    int getChainedSequenceId() const { return m_nChainedSequenceId; }
    void setChainedSequenceId(int nId) { m_nChainedSequenceId = nId; }

private:
    SGBSequence() = default;

    float m_fDuration = 0.0f;
    std::string m_strName;
    int m_nSequenceId = 0;
    int m_nChainedSequenceId = 0;
};
} // namespace sg2d::extension
