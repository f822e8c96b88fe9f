#pragma once

#include "sg2d/cocoa/SGObject.h"

#include <string>

namespace sg2d
{
class SGArray;
}

namespace sg2d::extension
{
// The keyframes of one animated property of one node in one sequence, in time order.
class SGBSequenceProperty : public sg2d::SGObject
{
public:
    static SGBSequenceProperty* create();
    ~SGBSequenceProperty() override;
    virtual bool init();

    const char* getName() const { return m_strName.c_str(); }
    void setName(const char* szName) { m_strName = szName ? szName : ""; }
    int getType() const { return m_nType; }
    void setType(int nType) { m_nType = nType; }
    sg2d::SGArray* getKeyframes() const { return m_pKeyframes; }

private:
    SGBSequenceProperty() = default;

    std::string m_strName;
    int m_nType = 0;
    sg2d::SGArray* m_pKeyframes = nullptr;
};
} // namespace sg2d::extension
