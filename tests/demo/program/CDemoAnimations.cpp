/*
 * Puts a generated face and the birds effect into a demo scene, each at its own position, then
 * logs and returns whether both could be shown.
 */
#include "tests/demo/program/CDemoAnimations.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/system/core/SWFNode.h"
#include "classes/client/system/resources/CResourceMgr.h"
#include "classes/common/IFaceGenerator.h"

using namespace sg2d;

bool CDemoAnimations::AddFaceAndBirds(SGNode* pParent, const std::string& strFace, const SGPoint& facePosition,
                                      const SGPoint& birdsPosition)
{
    if (pParent == nullptr)
        return false;
    SGNode* pFace = IFaceGenerator::Get().CreateFaceSprite(strFace);
    if (pFace != nullptr)
    {
        pFace->setPosition(facePosition);
        pParent->addChild(pFace);
    }
    // The sheet and the description, as a scene's preload list would load them; held for the rest of the run.
    CResource* pBirds = CResourceMgr::Get().GetResource("birds.json", CResource::kEffect);
    // LoadNow runs just when the resource is not loaded yet; the node is created after it
    // succeeds.
    const bool bBirds = pBirds->IsLoaded() || pBirds->LoadNow();
    if (bBirds)
    {
        pBirds->AddRef();
        SWFNode* pNode = SWFNode::CreateNode("birds.json", pParent, 1);
        pNode->setPosition(birdsPosition);
        pNode->PlayLabel("", true, false);
    }
    g_pLogFunc("INFO", "Demo: face %s %s, birds %s", strFace.c_str(), pFace ? "shown" : "missing",
               bBirds ? "flying" : "missing");
    // One missing part does not hold back the other, so false can still mean that one of them was
    // added to the parent.
    return pFace != nullptr && bBirds;
}
