/*
 * Supplies the placeholder node for a sub-layout and later stores the loaded node in it; other
 * property names go to the base loader.
 */
#include "extensions/SGBReader/SGBFileLoader.h"

#include "extensions/SGBReader/SGBFile.h"

#include <cstring>

namespace sg2d::extension
{
sg2d::SGNode* SGBFileLoader::createSGNode(sg2d::SGNode* /*pParent*/, SGBReader* /*pReader*/)
{
    return SGBFile::create();
}

void SGBFileLoader::onHandlePropTypeSGBFile(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName,
                                            sg2d::SGNode* pSGBFileNode, SGBReader* pReader)
{
    // The cast is unchecked: pNode must be an SGBFile, as createSGNode makes.
    if (std::strcmp(szPropName, "sgbFile") == 0)
        static_cast<SGBFile*>(pNode)->setSGBFileNode(pSGBFileNode);
    else
        SGNodeLoader::onHandlePropTypeSGBFile(pNode, pParent, szPropName, pSGBFileNode, pReader);
}
} // namespace sg2d::extension
