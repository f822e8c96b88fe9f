/*
 * Carries a layer built from a layout through its life: adopting its animation manager, playing
 * timelines with a sound and a callback, and going back to its pool. Init remembers the position
 * and visibility it finds, and Release puts them back after stopping the animations and releasing
 * the components, so one object can be initialised again. PlayAnimation stores the callback and
 * passes on to PlayTimeline; completedAnimationSequenceNamed later runs it. The reference count is
 * shared ground: release, SetAnimationManager and ReclaimFromManager each adjust it, and a change
 * to one must be checked against the others.
 */
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/CSlideButton.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/common/IGameSound.h"
#include "classes/common/data/GameUtils.h"
#include "extensions/GUI/SGControlButton.h"
#include "extensions/SGBReader/SGBAnimationManager.h"
#include "sg2d/cocoa/SGString.h"

#include <cstdlib>
#include <cstring>

namespace
{
// A sound is named bare: no folder, no way out of the sound folder.
bool IsBareName(const std::string& strName)
{
    return !strName.empty() && strName.find_first_of("/\\") == std::string::npos && strName != "..";
}
} // namespace

CBaseSGBLayer::CBaseSGBLayer()
    : m_pAnimationManager(nullptr), m_bSavedVisible(true), m_completion(nullptr), m_pCallbackTarget(nullptr),
      m_bPooled(false)
{
}

CBaseSGBLayer::~CBaseSGBLayer()
{
    // With the mark cleared, a release() during teardown cannot send the dying layer to its pool.
    // Release comes before the manager is let go because it stops the animations through it.
    m_bPooled = false;
    CBaseSGBLayer::Release();
    SetAnimationManager(nullptr);
}

void CBaseSGBLayer::release()
{
    CGameViewDirector* pDirector = CGameViewDirector::Get();
    // Only the last reference of a pooled layer is diverted; at a count of 2 or more this is an
    // ordinary drop.
    if (!m_bPooled || retainCount() != 1 || pDirector == nullptr)
    {
        SGObject::release();
        return;
    }
    // The last reference: parked, the root scene now holds one more, so the caller's goes; refused (the mark is
    // cleared then), the layer is released and dies with it.
    if (!pDirector->ReturnToPool(this, m_strSGBName.c_str()))
        Release();
    SGObject::release();
}

bool CBaseSGBLayer::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CSceneLayer::Init(info))
        return false;
    m_savedPosition = getPosition();
    m_bSavedVisible = isVisible();
    m_completion = nullptr;
    m_pCallbackTarget = nullptr;
    if (m_pAnimationManager != nullptr)
    {
        // -1 stands for no auto-play sequence. One that is already running is left to go on
        // instead of being restarted.
        const int nAutoPlay = m_pAnimationManager->getAutoPlaySequenceId();
        if (nAutoPlay != -1 && m_pAnimationManager->getRunningSequenceId() != nAutoPlay)
            m_pAnimationManager->runAnimations(nAutoPlay, 0.0f);
    }
    return m_bInitialised;
}

void CBaseSGBLayer::Release()
{
    // Without this guard a layer that never went through Init would be moved to a saved position
    // nobody had saved.
    if (!m_bInitialised)
        return;
    m_soundEvents.clear();
    if (m_pAnimationManager != nullptr)
        m_pAnimationManager->stopAnimations();
    // The list is emptied before the loop, so a component whose Release reaches back to this layer
    // cannot disturb the iteration.
    std::vector<sg2d::SGRef<CSceneLayer>> components;
    components.swap(m_components);
    for (sg2d::SGRef<CSceneLayer>& pComponent : components)
    {
        pComponent->Release();
        pComponent.reset();
    }
    CSceneLayer::Release();
    setPosition(m_savedPosition);
    setVisible(m_bSavedVisible);
}

void CBaseSGBLayer::AddComponent(CSceneLayer* pComponent)
{
    if (pComponent == nullptr)
        return;
    m_components.emplace_back(pComponent);
}

std::vector<CSceneLayer*> CBaseSGBLayer::GetComponents() const
{
    return std::vector<CSceneLayer*>(m_components.begin(), m_components.end());
}

void CBaseSGBLayer::SetSGBName(const char* szName)
{
    m_strSGBName = szName ? szName : "";
}

// The delegate and callback are set before the timeline starts, so that even an immediate
// completion finds them. A null target means no delegate and so no completion notice. The target
// is kept as a bare pointer and must still exist when the timeline ends.
void CBaseSGBLayer::PlayAnimation(const char* szTimeline, sg2d::SGObject* pTarget, sg2d::SEL_CallFunc callback)
{
    if (m_pAnimationManager == nullptr)
        return;
    m_pAnimationManager->setDelegate(pTarget != nullptr ? this : nullptr);
    m_completion = callback;
    m_pCallbackTarget = pTarget;
    PlayTimeline(szTimeline);
}

void CBaseSGBLayer::PlayTimeline(const char* szTimeline)
{
    if (m_pAnimationManager == nullptr || szTimeline == nullptr)
        return;
    m_strCurrentTimeline = szTimeline;
    m_pAnimationManager->runAnimations(szTimeline, 0.0f);
    // The first event naming the timeline ends the search: with "in,0,a" and "in,1,b" stored,
    // playing "in" sounds a and not b.
    for (const TSoundEvent& event : m_soundEvents)
    {
        if (event.timeline != szTimeline)
            continue;
        if (!event.sound.empty())
            IGameSound::Get().PlayEffect(event.sound, false);
        break;
    }
}

void CBaseSGBLayer::StopAnimation()
{
    if (m_pAnimationManager == nullptr)
        return;
    m_strCurrentTimeline.clear();
    m_pAnimationManager->stopAnimations();
}

void CBaseSGBLayer::completedAnimationSequenceNamed(const char*)
{
    m_strCurrentTimeline.clear();
    // The delegate is detached before the callback runs, since the callback may call
    // PlayAnimation, which attaches it again; detaching afterwards would silence that next
    // animation.
    if (m_pAnimationManager != nullptr)
        m_pAnimationManager->setDelegate(nullptr);
    if (m_pCallbackTarget != nullptr && m_completion != nullptr)
        (m_pCallbackTarget->*m_completion)();
}

void CBaseSGBLayer::SetAnimationManager(sg2d::extension::SGBAnimationManager* pManager)
{
    if (m_pAnimationManager != nullptr)
    {
        // The manager's reference on this layer was given back when it was adopted: the count is raised around
        // the manager letting go, so that it never reaches zero here (this may run from the destructor).
        m_uReference += 2;
        m_pAnimationManager->setDelegate(nullptr);
        m_pAnimationManager->setRootNode(nullptr);
        m_pAnimationManager->release();
        m_pAnimationManager = nullptr;
        // Subtracted directly because release() would delete the layer again on reaching zero.
        // Called from the destructor, the count goes 0, 2, 1 when the manager lets go, and back to
        // 0.
        m_uReference -= 1;
    }
    if (pManager == nullptr)
        return;
    // A manager already rooted at another node is refused, by which time the previous manager is
    // gone. One without a root is accepted.
    if (pManager->getRootNode() != nullptr && pManager->getRootNode() != this)
        return;
    m_pAnimationManager = pManager;
    m_pAnimationManager->retain();
    // Gives back the reference that stands for the manager's hold on this layer; otherwise the two
    // would keep each other alive. Being deferred, it cannot destroy the layer in the middle of
    // this call.
    autorelease();
}

void CBaseSGBLayer::ReclaimFromManager()
{
    if (m_pAnimationManager == nullptr || m_pAnimationManager->getRootNode() == this)
        return;
    // Makes up for the autorelease at adoption. Forgetting the manager below also keeps
    // SetAnimationManager from later adding 2 for a hold that no longer exists.
    retain();
    m_pAnimationManager->setDelegate(nullptr);
    m_pAnimationManager->release();
    m_pAnimationManager = nullptr;
}

bool CBaseSGBLayer::OnSGBPropertyString(const char* szName, sg2d::SGString* pValue)
{
    // The name only has to contain the word, so a layout can carry several such properties under
    // different names.
    if (szName == nullptr || pValue == nullptr || std::strstr(szName, "soundEvent") == nullptr)
        return true;
    const std::vector<std::string> fields = GameUtils::Split(pValue->getCString(), ',');
    const bool bWhole = fields.size() == 3 && !fields[0].empty() && !fields[1].empty() && !fields[2].empty();
    char* pEnd = nullptr;
    const float fTime = bWhole ? std::strtof(fields[1].c_str(), &pEnd) : 0.0f;
    // The order of the tests matters: fields[2] is read only once three fields are known to exist.
    // "open,0.5,click" is kept, while "open,0.5s,click" is dropped because strtof stops at the s.
    if (!bWhole || pEnd == nullptr || *pEnd != '\0' || !IsBareName(fields[2]))
    {
        g_pLogFunc("WARN", "CBaseSGBLayer::OnSGBPropertyString(): %s \"%s\" is not timeline,time,sound: dropped",
                   szName, pValue->getCString());
        return true;
    }
    m_soundEvents.push_back(TSoundEvent{fields[0], fTime, fields[2]});
    return true;
}

sg2d::SEL_MenuHandler CBaseSGBLayer::onResolveSGBSGMenuItemSelector(sg2d::SGObject*, sg2d::SGString*)
{
    return nullptr;
}

sg2d::extension::SEL_SGControlHandler CBaseSGBLayer::onResolveSGBSGControlSelector(sg2d::SGObject*, sg2d::SGString*)
{
    return nullptr;
}

bool CBaseSGBLayer::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString*, sg2d::SGNode*)
{
    return true;
}

void CBaseSGBLayer::onSGBMemberNamed(sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    // Release leaves this list alone, so a layer taken from its pool can still be searched by
    // name.
    if (pName != nullptr && pNode != nullptr)
        m_namedMembers.emplace_back(pName->getCString(), pNode);
}

CSlideButton* CBaseSGBLayer::SetupButton(sg2d::extension::SGControlButton* pButton, const char* szTitle,
                                         sg2d::SGNode* pClipNode)
{
    if (pButton != nullptr && szTitle != nullptr && szTitle[0] != '\0')
        GameUtils::SetButtonTitle(pButton, szTitle);
    return SetupTouchProxy(pButton, pClipNode);
}

CSlideButton* CBaseSGBLayer::SetupTouchProxy(sg2d::SGLayer* pTarget, sg2d::SGNode* pClipNode)
{
    if (pClipNode == nullptr || pTarget == nullptr)
        return nullptr;
    CSlideButton* pProxy = CSlideButton::Create(CSlideButton::TSlideBtnInfo(pClipNode, pTarget));
    AddComponent(pProxy);
    return pProxy;
}

void CBaseSGBLayer::ReturnUnheld(CBaseSGBLayer* pNode)
{
    if (pNode == nullptr || pNode->getParent() != nullptr)
    {
        ReturnToPool(pNode);
        return;
    }
    CGameViewDirector* pDirector = CGameViewDirector::Get();
    if (pDirector != nullptr && pDirector->ReturnToPool(pNode, pNode->GetSGBName().c_str()))
        return;
    // The pool refused the node. With the mark cleared, the pending autorelease destroys it
    // instead of offering it again, and Release here ends its use without dropping a reference.
    pNode->SetPooled(false);
    pNode->Release();
}

void CBaseSGBLayer::ReturnToPool(CBaseSGBLayer* pNode)
{
    if (CGameViewDirector* pDirector = CGameViewDirector::Get())
        pDirector->ReleaseNode(pNode);
    else
        CGameViewDirector::DropNode(pNode);
}
