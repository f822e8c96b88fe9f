#pragma once

#include "sg2d/base_nodes/SGNode.h"

namespace sg2d::extension
{
// The placeholder of a sub-layout in a layout: holds the node the sub-layout was read into until the reader puts
// that node in its place.
class SGBFile : public sg2d::SGNode
{
public:
    static SGBFile* create();
    ~SGBFile() override;

    sg2d::SGNode* getSGBFileNode() const { return m_pSGBFileNode; }
    void setSGBFileNode(sg2d::SGNode* pNode);

private:
    SGBFile() = default;
    sg2d::SGNode* m_pSGBFileNode = nullptr;
};
} // namespace sg2d::extension
