#pragma once

#include "classes/client/view/gui/framework/CSceneLayer.h"
#include "extensions/SGBReader/SGBAnimationManagerDelegate.h"
#include "extensions/SGBReader/SGBMemberVariableAssigner.h"
#include "extensions/SGBReader/SGBSelectorResolver.h"
#include "extensions/SGBReader/SGNodeLoader.h"
#include "sg2d/cocoa/SGRef.h"

#include <string>
#include <utility>
#include <vector>

class CSlideButton;

namespace sg2d
{
class SGSpriteFrame;
namespace extension
{
class SGBAnimationManager;
class SGControlButton;
} // namespace extension
} // namespace sg2d

// The base of every screen, popup, component and slot built from a layout: named nodes become members, named
// callbacks member functions, custom properties reach typed hooks, and the layout's timelines play by name with
// a completion callback and a sound. A pooled layer goes back to its pool instead of dying with its last reference.
class CBaseSGBLayer : public CSceneLayer,
                      public sg2d::extension::SGBSelectorResolver,
                      public sg2d::extension::SGBMemberVariableAssigner,
                      public sg2d::extension::SGBAnimationManagerDelegate
{
public:
    struct TSoundEvent
    {
        std::string timeline;
        float time = 0;
        std::string sound;
    };

    struct TSGBInitInfo : public CSceneLayer::TInitInfo
    {
    };

    CBaseSGBLayer();
    ~CBaseSGBLayer() override;

    // A pooled layer's last reference is not dropped: the layer goes back to its pool, or is released and
    // destroyed when the pool has no room.
    void release() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;

    virtual void SetSGBName(const char* szName);
    virtual void PlayAnimation(const char* szTimeline, sg2d::SGObject* pTarget, sg2d::SEL_CallFunc callback);
    virtual void StopAnimation();
    virtual void SetAnimationManager(sg2d::extension::SGBAnimationManager* pManager);
    // After a failed read: when the adopted manager has let go of this root, the reference given back at adoption
    // is taken again and the manager forgotten, so the count still tells every owner.
    void ReclaimFromManager();
    // Keeps the "soundEvent" properties; every string name is consumed.
    virtual bool OnSGBPropertyString(const char* szName, sg2d::SGString* pValue);
    virtual bool OnSGBPropertyCheck(const char*, bool) { return false; }
    virtual bool OnSGBPropertyInteger(const char*, int) { return false; }
    virtual bool OnSGBPropertySpriteFrame(const char*, sg2d::SGSpriteFrame*) { return false; }
    virtual bool OnSGBPropertyFontTTF(const char*, sg2d::SGString*) { return false; }
    virtual bool OnSGBPropertyFloat(const char*, float) { return false; }
    virtual bool OnSGBPropertySize(const char*, sg2d::SGSize) { return false; }
    virtual bool OnSGBPropertyIntegerLabeled(const char*, int) { return false; }
    virtual bool OnSGBPropertyText(const char*, sg2d::SGString*) { return false; }
    virtual bool OnSGBPropertyColor3(const char*, sg2d::sgColor3B) { return false; }
    virtual bool OnSGBPropertyByte(const char*, unsigned char) { return false; }
    virtual bool OnSGBPropertyPoint(const char*, sg2d::SGPoint) { return false; }
    virtual bool OnSGBPropertyBlockSGControl(const char*, sg2d::extension::BlockSGControlData*) { return false; }
    virtual bool OnSGBPropertyFntFile(const char*, sg2d::SGString*) { return false; }
    virtual bool OnSGBPropertyBlendFunc(const char*, sg2d::sgBlendFunc) { return false; }
    void completedAnimationSequenceNamed(const char* szName) override;
    sg2d::SEL_MenuHandler onResolveSGBSGMenuItemSelector(sg2d::SGObject* pTarget, sg2d::SGString* pName) override;
    sg2d::extension::SEL_SGControlHandler onResolveSGBSGControlSelector(sg2d::SGObject* pTarget,
                                                                        sg2d::SGString* pName) override;
    // Claims every member without keeping it.
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    // Notes every member its layout names, so that scripts and tests can reach it by name.
    void onSGBMemberNamed(sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    // The members the layout named, in its order. A node may since have left the layer: callers look for it below
    // the layer before they use it.
    const std::vector<std::pair<std::string, sg2d::SGNode*>>& GetNamedMembers() const { return m_namedMembers; }

    // Runs the timeline and the sound of its first sound event.
    void PlayTimeline(const char* szTimeline);
    // Titles the button; with a clip node, a slide button proxy lets it work inside a clipped scrolling area.
    CSlideButton* SetupButton(sg2d::extension::SGControlButton* pButton, const char* szTitle, sg2d::SGNode* pClipNode);
    // A slide button proxy for any touch layer of this one (a nick label in a list row) inside the clipped scrolling
    // area, released with this layer; null without target or clip node.
    CSlideButton* SetupTouchProxy(sg2d::SGLayer* pTarget, sg2d::SGNode* pClipNode);
    // Gives back a node got through get-or-create: parked in its pool, or released.
    static void ReturnToPool(CBaseSGBLayer* pNode);
    // Gives back a node just got through get-or-create that nobody holds yet (on no parent, left to the autorelease
    // pool): parked in its pool, or let go of its own hold only.
    static void ReturnUnheld(CBaseSGBLayer* pNode);

    sg2d::extension::SGBAnimationManager* GetAnimationManager() const { return m_pAnimationManager; }
    const std::string& GetSGBName() const { return m_strSGBName; }
    const std::string& GetCurrentTimeline() const { return m_strCurrentTimeline; }
    const std::vector<TSoundEvent>& GetSoundEvents() const { return m_soundEvents; }
    std::vector<CSceneLayer*> GetComponents() const;
    bool IsPooled() const { return m_bPooled; }
    void SetPooled(bool bPooled) { m_bPooled = bPooled; }

protected:
    // Adds a proxy made by SetupButton (or a derived class) to the components the layer releases.
    void AddComponent(CSceneLayer* pComponent);

private:
    sg2d::extension::SGBAnimationManager* m_pAnimationManager;
    std::vector<sg2d::SGRef<CSceneLayer>> m_components;
    sg2d::SGPoint m_savedPosition;
    bool m_bSavedVisible;
    std::string m_strCurrentTimeline;
    sg2d::SEL_CallFunc m_completion;
    sg2d::SGObject* m_pCallbackTarget;
    bool m_bPooled;
    std::vector<TSoundEvent> m_soundEvents;
    std::string m_strSGBName;
    std::vector<std::pair<std::string, sg2d::SGNode*>> m_namedMembers;
};
