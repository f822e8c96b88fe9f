#pragma once

#include <string>

namespace sg2d::extension
{
class SGEditBox;

// Told as an edit box's editing begins, changes its text, ends and returns.
class SGEditBoxDelegate
{
public:
    virtual ~SGEditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(SGEditBox*) {}
    virtual void editBoxEditingDidEnd(SGEditBox*) {}
    virtual void editBoxTextChanged(SGEditBox*, const std::string&) {}
    virtual void editBoxReturn(SGEditBox* pEditBox) = 0;
};
} // namespace sg2d::extension
