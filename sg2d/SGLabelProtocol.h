#pragma once

namespace sg2d
{
// The text side of labels.
class SGLabelProtocol
{
public:
    virtual void setString(const char* label) = 0;
    virtual const char* getString() = 0;

protected:
    ~SGLabelProtocol() = default;
};
} // namespace sg2d
