/*
 * Fills the crest and nick widgets of a duel row from values the caller supplies; a null widget is
 * skipped, so a row may lack either.
 */
#include "classes/client/view/gui/duel/DuelRows.h"

#include "classes/client/view/gui/components/CProfileNode.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/common/data/CProfileMgr.h"

void DuelRows::ShowCrest(CProfileNode* pNode, const std::string& strUserId, const std::string& strMainDataId,
                         const std::vector<TProfileItem>& layers)
{
    if (pNode == nullptr)
        return;
    CProfileNode::SPNInitInfo crest;
    crest.touchEnabled = false;
    crest.strUserId = strUserId;
    crest.strMainDataId = strMainDataId;
    // The crest is built from the layers on every call and handed over through the init struct.
    crest.pCrest = CProfileMgr::CreateProfileNode(layers);
    (void)pNode->Init(crest);
}

void DuelRows::ShowNick(CShadowLabel* pLabel, const std::string& strNick, const std::string& strUserId,
                        const std::string& strMainDataId)
{
    if (pLabel == nullptr)
        return;
    pLabel->SetText(strNick);
    // Takes the same two ids as the crest.
    pLabel->SetProfileKeys(strUserId, strMainDataId);
}
