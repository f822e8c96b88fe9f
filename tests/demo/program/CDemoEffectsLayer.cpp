/*
 * Drives a screen read from a compiled layout that shows several of the game's effects at once.
 * Init relies on onAssignSGBMemberVariable having bound the layout's named nodes; it initialises
 * those that were found, creates the bar graph in code and starts the frame updates. Each update
 * advances two clocks, one for changing the graph's values and one for a simulated finger that
 * tears the pack until a real touch takes hold of it. Release stops the updates and the tear
 * listener before the base class lets go.
 */
#include "tests/demo/program/CDemoEffectsLayer.h"

#include "classes/client/system/resources/CShaderMgr.h"
#include "classes/client/view/gui/components/CBarGraph.h"
#include "classes/client/view/gui/components/CFoilNode.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/components/CTearableNode.h"
#include "classes/client/view/gui/components/CTiableSpriteContainer.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/framework/CLoaderFactories.h"
#include "classes/common/game/CGameRandomizer.h"
#include "sg2d/base_nodes/SGNode.h"
#include "sg2d/cocoa/SGString.h"
#include "sg2d/shaders/SGShaderCache.h"
#include "sg2d/touch_dispatcher/SGTouch.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace
{
// A name's position here is its index in m_labels, so the order and the length must match that
// array. InitLabels counts on "nickLbl" being at index 3.
const char* const kLabelNames[] = {"sombraLbl", "chinoLbl", "enlaceLbl", "nickLbl"};
// The graph's values, in turn: defense, control, attack.
const int kGraphValues[][3] = {{40, 65, 30}, {80, 35, 55}, {20, 90, 70}};
constexpr int kGraphMax = 100;
} // namespace

CDemoEffectsLayer* CDemoEffectsLayer::GetOrCreate(CGameViewDirector* pDirector, sg2d::SGNode* pParent)
{
    return GetOrCreateLayer<CDemoEffectsLayer>(pDirector, kName, pParent);
}

void CDemoEffectsLayer::RegisterLoader()
{
    CLoaderFactories::Add("CDemoEffectsLayer",
                          [](const char* szNodeName) -> sg2d::extension::SGNodeLoader*
                          { return CGenericLoader<CDemoEffectsLayer>::loader(szNodeName); });
}

CDemoEffectsLayer::~CDemoEffectsLayer()
{
    // A layer that has already been released is skipped. The qualified name makes plain that a
    // destructor cannot reach an override in a derived class.
    if (IsInitialised())
        CDemoEffectsLayer::Release();
}

bool CDemoEffectsLayer::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseSGBLayer::Init(info))
        return false;
    // The foil card shines with the game's foil program.
    if (sg2d::SGShaderCache::sharedShaderCache()->programForKey(CShaderMgr::ProgramName(CShaderMgr::kFoil)) == nullptr)
        static_cast<void>(CShaderMgr::Get().Init());
    // The tear's jagged line draws from the game's randomizer; the demo runs without the game's services.
    static CGameRandomizer randomizer;
    // A randomizer that is already installed is kept. The fallback is static because its address
    // is handed out and must stay valid after this function returns.
    if (CGameRandomizer::GetInstance() == nullptr && randomizer.Init())
        CGameRandomizer::SetInstance(&randomizer);
    if (m_pBackground != nullptr)
        static_cast<void>(m_pBackground->Init(CBaseSGBLayer::TSGBInitInfo()));
    if (m_pFoil != nullptr)
        static_cast<void>(m_pFoil->Init(CBaseSGBLayer::TSGBInitInfo()));
    // The listener is connected only to a pack that initialised; a missing or failed pack does not
    // stop the rest of the screen.
    if (m_pPack != nullptr && m_pPack->Init(CTearableNode::TTNInitInfo()))
        m_tornListener.Connect(m_pPack->m_tornEvent, this, &CDemoEffectsLayer::OnTorn);
    InitLabels();
    InitGraph();
    // Restarts the clock that update compares with kTearStart.
    m_fTime = 0.0f;
    scheduleUpdate();
    return true;
}

void CDemoEffectsLayer::InitLabels()
{
    for (CShadowLabel* pLabel : m_labels)
    {
        if (pLabel == nullptr)
            continue;
        CShadowLabel::TShadowLabelInitInfo info;
        info.bUseLayoutText = true;
        static_cast<void>(pLabel->Init(info));
    }
    if (m_labels[3] != nullptr)
        m_labels[3]->SetProfileKeys("demo-user", "demo-world");
}

void CDemoEffectsLayer::InitGraph()
{
    // Without a holder there is nowhere to put the graph, and a graph that is already there is
    // kept, so calling Init again does not create a second one.
    if (m_pGraphHolder == nullptr || m_pGraph != nullptr)
        return;
    m_pGraph = GetOrCreateLayer<CBarGraph>(CGameViewDirector::Get(), "bargraph", m_pGraphHolder);
    if (m_pGraph == nullptr)
        return;
    // A node can have only one parent, so the graph is added only when it does not have one yet.
    if (m_pGraph->getParent() == nullptr)
        m_pGraphHolder->addChild(m_pGraph);
    CBarGraph::BGInitInfo info;
    info.nMaxValue = kGraphMax;
    info.bSideGiven = true;
    static_cast<void>(m_pGraph->Init(info));
}

void CDemoEffectsLayer::Release()
{
    if (!IsInitialised())
        return;
    // Updates and the tear event are cut off before the base release, so that neither can call
    // into a layer that is being taken down.
    unscheduleUpdate();
    m_tornListener.Disconnect();
    CBaseSGBLayer::Release();
}

CSceneLayer::TLayerInfo CDemoEffectsLayer::GetLayerInfo()
{
    TLayerInfo info;
    info.hidesPrevious = false;
    info.kind = kKindScreen;
    info.transition = 1;
    return info;
}

void CDemoEffectsLayer::OnPushEnd()
{
    std::printf("engine scene: effects screen shown\n");
    // Ahead of the demo's touch marker, which takes every touch at priority 0.
    setTouchEnabled(true);
    setTouchPriority(-2);
}

void CDemoEffectsLayer::update(float fDt)
{
    m_fTime += fDt;
    m_fGraphTime += fDt;
    // The first values appear on the first update, without waiting for the period; later ones
    // follow every 1.5 seconds. The step counter picks the row modulo 3: steps 0, 1 and 2 use the
    // three rows in order, and step 3 shows {40, 65, 30} again.
    if (m_pGraph != nullptr && (m_nGraphStep == 0 || m_fGraphTime >= kGraphPeriod))
    {
        const int* values = kGraphValues[m_nGraphStep++ % 3];
        m_pGraph->SetValues(values[0], values[1], values[2], true, false);
        m_fGraphTime = 0.0f;
    }
    // The scripted finger, unless a real one took over: from the right edge to the left, wavering.
    if (m_pPack == nullptr || m_bTouched || m_fTime < kTearStart)
        return;
    // The start point is in the pack's own coordinates, 10 points inside its right edge, and is
    // tried again on each frame while the pack stays idle. MoveTear takes a movement, not a
    // position: 4 points to the left per frame, with a vertical part between -6 and 6. At 0.5
    // seconds that part is 6 * sin(4.5), about -5.9. The horizontal speed therefore depends on the
    // frame rate.
    if (m_pPack->GetState() == CTearableNode::kIdle)
        static_cast<void>(m_pPack->StartTear(sg2d::SGPoint(m_pPack->getContentSize().width - 10, 100)));
    else
        m_pPack->MoveTear(sg2d::SGPoint(-kFingerStep, 6.0f * std::sin(m_fTime * 9.0f)));
}

void CDemoEffectsLayer::OnTorn(CTearableNode*)
{
    std::printf("engine scene: the pack is torn\n");
}

bool CDemoEffectsLayer::sgTouchBegan(sg2d::SGTouch* pTouch, sg2d::SGEvent*)
{
    // A pack that is not idle declines the touch, which leaves it to handlers further down the
    // priority order.
    if (m_pPack == nullptr || m_pPack->GetState() != CTearableNode::kIdle)
        return false;
    // StartTear expects the pack's own coordinates, so the touch location is converted first.
    if (!m_pPack->StartTear(m_pPack->convertToNodeSpace(pTouch->getLocation())))
        return false;
    // Set only once the pack has accepted the touch, so a tap elsewhere does not stop the scripted
    // finger.
    m_bTouched = true;
    return true;
}

void CDemoEffectsLayer::sgTouchMoved(sg2d::SGTouch* pTouch, sg2d::SGEvent*)
{
    if (m_pPack != nullptr)
        m_pPack->MoveTear(pTouch->getDelta());
}

bool CDemoEffectsLayer::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    const char* szName = pName->getCString();
    // A node with a matching name but another class is stored as null and still reported as
    // handled, which is why the other methods check these pointers before using them.
    if (std::strcmp(szName, "fondo") == 0)
        m_pBackground = dynamic_cast<CTiableSpriteContainer*>(pNode);
    else if (std::strcmp(szName, "paquete") == 0)
        m_pPack = dynamic_cast<CTearableNode*>(pNode);
    else if (std::strcmp(szName, "grafica") == 0)
        m_pGraphHolder = pNode;
    else if (std::strcmp(szName, "foil") == 0)
        m_pFoil = dynamic_cast<CFoilNode*>(pNode);
    else
    {
        for (size_t i = 0; i < m_labels.size(); ++i)
            if (std::strcmp(szName, kLabelNames[i]) == 0)
            {
                m_labels[i] = dynamic_cast<CShadowLabel*>(pNode);
                return true;
            }
        // No member here has this name, and false tells the caller so.
        return false;
    }
    return true;
}
