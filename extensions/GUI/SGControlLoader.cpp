/*
 * Applies the properties shared by all controls: two check flags and the callback block. Other
 * names go on to SGNodeLoader.
 */
#include "extensions/GUI/SGControlLoader.h"

#include "extensions/GUI/SGControl.h"

#include <cstring>

namespace sg2d::extension
{
void SGControlLoader::onHandlePropTypeCheck(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName,
                                            bool bCheck, SGBReader* pReader)
{
    // The casts to SGControl are unchecked, so derived loaders must create nodes that are
    // controls.
    if (std::strcmp(szPropName, "enabled") == 0)
        static_cast<SGControl*>(pNode)->setEnabled(bCheck);
    else if (std::strcmp(szPropName, "selected") == 0)
        static_cast<SGControl*>(pNode)->setSelected(bCheck);
    else
        SGNodeLoader::onHandlePropTypeCheck(pNode, pParent, szPropName, bCheck, pReader);
}

void SGControlLoader::onHandlePropTypeBlockSGControl(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName,
                                                     BlockSGControlData* pData, SGBReader* pReader)
{
    // The name is tested before the data, so an "sgControl" block with null data is dropped here
    // and is not offered to the base loader as an unknown property.
    if (std::strcmp(szPropName, "sgControl") != 0)
        SGNodeLoader::onHandlePropTypeBlockSGControl(pNode, pParent, szPropName, pData, pReader);
    else if (pData != nullptr)
        static_cast<SGControl*>(pNode)->addTargetWithActionForControlEvents(pData->mTarget, pData->mSELSGControlHandler,
                                                                            pData->mControlEvents);
}
} // namespace sg2d::extension
