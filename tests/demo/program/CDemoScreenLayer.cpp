/*
 * Runs a screen read from a layout, from binding to closing. The layout's nodes are matched to
 * members by name, and the close button's handler is looked up by name as well. Init then sets up
 * the button, OnPushEnd raises its touch priority and plays the entrance timeline, and OnClose
 * asks the current scene to remove the layer.
 */
#include "tests/demo/program/CDemoScreenLayer.h"

#include "classes/client/view/gui/framework/CGameScene.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/framework/CLoaderFactories.h"
#include "extensions/GUI/SGControlButton.h"
#include "sg2d/cocoa/SGString.h"
#include "sg2d/label_nodes/SGLabelBMFont.h"

#include <cstdio>
#include <cstring>

CDemoScreenLayer* CDemoScreenLayer::GetOrCreate(CGameViewDirector* pDirector, sg2d::SGNode* pParent)
{
    return GetOrCreateLayer<CDemoScreenLayer>(pDirector, kName, pParent);
}

void CDemoScreenLayer::RegisterLoader()
{
    CLoaderFactories::Add("CDemoScreenLayer",
                          [](const char* szNodeName) -> sg2d::extension::SGNodeLoader*
                          { return CGenericLoader<CDemoScreenLayer>::loader(szNodeName); });
}

bool CDemoScreenLayer::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseSGBLayer::Init(info))
        return false;
    // A layout without the button still makes a valid screen.
    if (m_pCloseButton != nullptr)
        SetupButton(m_pCloseButton, "Close", nullptr);
    return true;
}

CSceneLayer::TLayerInfo CDemoScreenLayer::GetLayerInfo()
{
    TLayerInfo info;
    info.hidesPrevious = false;
    info.kind = kKindScreen;
    info.transition = 1;
    return info;
}

void CDemoScreenLayer::OnPushEnd()
{
    std::printf("engine scene: demo screen shown\n");
    // Ahead of the demo's touch marker, which takes every touch at priority 0.
    if (m_pCloseButton != nullptr)
    {
        // The button already belongs to a shown screen here, so its current priority is set along
        // with its default one.
        m_pCloseButton->setDefaultTouchPriority(-2);
        m_pCloseButton->setTouchPriority(-2);
    }
    PlayTimeline("entrada");
}

bool CDemoScreenLayer::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    const char* szName = pName->getCString();
    // A node of the wrong class is stored as null though its name counts as bound, so the button
    // is checked before each use.
    if (std::strcmp(szName, "tituloLbl") == 0)
        m_pTitle = dynamic_cast<sg2d::SGLabelBMFont*>(pNode);
    else if (std::strcmp(szName, "cerrarBtn") == 0)
        m_pCloseButton = dynamic_cast<sg2d::extension::SGControlButton*>(pNode);
    else if (std::strcmp(szName, "escaparate") == 0)
        m_pShowcase = pNode;
    else
        return false;
    return true;
}

sg2d::extension::SEL_SGControlHandler CDemoScreenLayer::onResolveSGBSGControlSelector(sg2d::SGObject*,
                                                                                      sg2d::SGString* pName)
{
    // The layout names its handler as text, and this turns that name into the method; other names
    // get null.
    if (std::strcmp(pName->getCString(), "onCerrar") == 0)
        return sgcontrol_selector(CDemoScreenLayer::OnClose);
    return nullptr;
}

void CDemoScreenLayer::OnClose(sg2d::SGObject*, unsigned int)
{
    CGameScene* pScene = CGameViewDirector::CurrentGameScene();
    // The scene may let go of this layer during the call, so no member should be used after it.
    if (pScene != nullptr && pScene->RemoveLayer(this))
        std::printf("engine scene: demo screen closed\n");
}
