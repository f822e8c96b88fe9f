/*
 * Makes autoreleased placeholders, so a caller that keeps one must retain it; the stored node is
 * released with its placeholder.
 */
#include "extensions/SGBReader/SGBFile.h"

#include "sg2d/sgMacros.h"

namespace sg2d::extension
{
SGBFile* SGBFile::create()
{
    SGBFile* pFile = new SGBFile();
    pFile->init();
    pFile->autorelease();
    return pFile;
}

SGBFile::~SGBFile()
{
    SG_SAFE_RELEASE(m_pSGBFileNode);
}

void SGBFile::setSGBFileNode(sg2d::SGNode* pNode)
{
    sg2d::sgAssignRetained(m_pSGBFileNode, pNode);
}
} // namespace sg2d::extension
