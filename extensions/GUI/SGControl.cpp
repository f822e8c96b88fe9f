/*
 * Keeps the flags, colour values and action lists that the GUI controls share. Actions are
 * registered for a mask of event bits and stored in one list per bit; a subclass fires them from
 * its touch methods through sendActionsForControlEvents. The setters of the three flags end in
 * needsLayout, which a control with something to arrange overrides. init has to run before actions
 * are registered, since adding, removing and sending do nothing while the dispatch table is null.
 */
#include "extensions/GUI/SGControl.h"

#include "sg2d/SGDirector.h"
#include "sg2d/cocoa/SGArray.h"
#include "sg2d/cocoa/SGDictionary.h"
#include "sg2d/cocoa/SGRetainScope.h"
#include "sg2d/sgMacros.h"
#include "sg2d/touch_dispatcher/SGTouch.h"
#include "sg2d/touch_dispatcher/SGTouchDispatcher.h"

using namespace sg2d;

namespace sg2d::extension
{
namespace
{
// Gives a colour-side value to every direct child that has a colour side.
template <class Apply> void forEachColourChild(SGNode* pNode, Apply apply)
{
    // Children without SGRGBAProtocol are passed over, and grandchildren get the value only if the
    // child hands it on.
    SGARRAY_FOREACH(pNode->getChildren(), pObject)
    {
        if (SGRGBAProtocol* pRGBA = dynamic_cast<SGRGBAProtocol*>(pObject))
            apply(pRGBA);
    }
}
} // namespace

SGControl::SGControl()
    : m_cOpacity(0), m_tColor{}, m_bIsOpacityModifyRGB(false), m_nDefaultTouchPriority(0),
      m_eState(SGControlStateNormal), m_bEnabled(false), m_bSelected(false), m_bHighlighted(false),
      m_pDispatchTable(nullptr)
{
}

SGControl::~SGControl()
{
    SG_SAFE_RELEASE(m_pDispatchTable);
}

bool SGControl::init()
{
    if (!SGLayer::init())
        return false;
    m_eState = SGControlStateNormal;
    // These setters are virtual, so a subclass's overrides run here before its own init has gone
    // further; they must cope with members that are not set up yet.
    setEnabled(true);
    setSelected(false);
    setHighlighted(false);
    setDefaultTouchPriority(1);
    SG_SAFE_RELEASE(m_pDispatchTable);
    // The control owns the reference from new until the destructor releases it. A second init
    // starts with an empty table, so earlier registrations are dropped.
    m_pDispatchTable = new SGDictionary();
    return true;
}

void SGControl::onEnter()
{
    SGLayer::onEnter();
}

void SGControl::onExit()
{
    SGLayer::onExit();
}

void SGControl::registerWithTouchDispatcher()
{
    // The priority is read at this moment; setDefaultTouchPriority only stores a number, so a
    // later change has no effect on this registration.
    SGDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, getDefaultTouchPriority(), true);
}

void SGControl::setOpacity(uint8_t opacity)
{
    m_cOpacity = opacity;
    forEachColourChild(this, [opacity](SGRGBAProtocol* p) { p->setOpacity(opacity); });
}

void SGControl::setColor(const sgColor3B& color)
{
    m_tColor = color;
    forEachColourChild(this, [&color](SGRGBAProtocol* p) { p->setColor(color); });
}

void SGControl::setOpacityModifyRGB(bool bOpacityModifyRGB)
{
    m_bIsOpacityModifyRGB = bOpacityModifyRGB;
    forEachColourChild(this, [bOpacityModifyRGB](SGRGBAProtocol* p) { p->setOpacityModifyRGB(bOpacityModifyRGB); });
}

void SGControl::setEnabled(bool bEnabled)
{
    m_bEnabled = bEnabled;
    // The state is overwritten whatever it was: enabling a selected control gives the normal state
    // while m_bSelected stays true.
    m_eState = bEnabled ? SGControlStateNormal : SGControlStateDisabled;
    needsLayout();
}

void SGControl::setSelected(bool bSelected)
{
    m_bSelected = bSelected;
    needsLayout();
}

void SGControl::setHighlighted(bool bHighlighted)
{
    m_bHighlighted = bHighlighted;
    needsLayout();
}

bool SGControl::hasVisibleParents()
{
    // The walk starts at the parent, so a caller must test the control's own isVisible separately.
    for (SGNode* pAncestor = getParent(); pAncestor != nullptr; pAncestor = pAncestor->getParent())
        if (!pAncestor->isVisible())
            return false;
    return true;
}

SGPoint SGControl::getTouchLocation(SGTouch* pTouch)
{
    return convertToNodeSpace(pTouch->getLocation());
}

bool SGControl::isTouchInside(SGTouch* pTouch)
{
    SGPoint location = pTouch->getLocation();
    // boundingBox is in the parent's space, so the touch has to be brought there too; without a
    // parent the location is compared as it is.
    if (getParent() != nullptr)
        location = getParent()->convertToNodeSpace(location);
    return boundingBox().containsPoint(location);
}

SGArray* SGControl::dispatchListForControlEvent(int controlEvent)
{
    // The key is the bit's value, not its index: touch up inside is stored under 32, not 5. The
    // table must exist, which the callers check.
    SGArray* pList = static_cast<SGArray*>(m_pDispatchTable->objectForKey(controlEvent));
    if (pList == nullptr)
    {
        pList = SGArray::create();
        m_pDispatchTable->setObject(pList, controlEvent);
    }
    return pList;
}

void SGControl::addTargetWithActionForControlEvents(SGObject* pTarget, SEL_SGControlHandler action, int controlEvents)
{
    if (m_pDispatchTable == nullptr)
        return;
    // A mask is split into one invocation per bit: touch down with touch up inside is 1 + 32 = 33
    // and adds an entry to lists 1 and 32. Duplicates are not looked for, so a pair added twice is
    // called twice.
    for (int i = 0; i < kSGControlEventTotalNumber; ++i)
        if ((controlEvents & (1 << i)) != 0)
            dispatchListForControlEvent(1 << i)->addObject(SGInvocation::create(pTarget, action, 1 << i));
}

void SGControl::removeTargetWithActionForControlEvents(SGObject* pTarget, SEL_SGControlHandler action,
                                                       int controlEvents)
{
    if (m_pDispatchTable == nullptr)
        return;
    for (int i = 0; i < kSGControlEventTotalNumber; ++i)
    {
        if ((controlEvents & (1 << i)) == 0)
            continue;
        SGArray* pList = dispatchListForControlEvent(1 << i);
        if (pTarget == nullptr && action == nullptr)
        {
            pList->removeAllObjects();
            continue;
        }
        // Walking from the end keeps the indexes still to be visited valid when an entry is
        // removed. A null target or action matches anything, so a target alone removes all its
        // entries for the bit.
        for (unsigned int n = pList->count(); n > 0; --n)
        {
            SGInvocation* pInvocation = static_cast<SGInvocation*>(pList->objectAtIndex(n - 1));
            if ((pTarget == nullptr || pInvocation->getTarget() == pTarget) &&
                (action == nullptr || pInvocation->getAction() == action))
                pList->removeObjectAtIndex(n - 1);
        }
    }
}

// A handler may change the lists or release the control (a popup closing on touch up inside): each list is sent
// from a copy, and the control stays alive until the send ends.
void SGControl::sendActionsForControlEvents(int controlEvents)
{
    if (m_pDispatchTable == nullptr)
        return;
    const SGRetainScope keepAlive(this);
    for (int i = 0; i < kSGControlEventTotalNumber; ++i)
    {
        if ((controlEvents & (1 << i)) == 0)
            continue;
        // Looked up directly, so sending an event nobody registered for creates no list. The
        // lookup is made bit by bit: what a handler adds for a higher bit of the same mask is
        // still called in this send.
        SGArray* pList = static_cast<SGArray*>(m_pDispatchTable->objectForKey(1 << i));
        if (pList == nullptr || pList->count() == 0)
            continue;
        SGArray* pCopy = new SGArray(pList->count());
        // Adopting takes over the reference from new, so the copy is released at the end of each
        // pass.
        const SGRetainScope ownCopy(pCopy, SGRetainScope::kAdopt);
        SGARRAY_FOREACH(pList, pObject)
        {
            pCopy->addObject(pObject);
        }
        SGARRAY_FOREACH(pCopy, pObject)
        {
            static_cast<SGInvocation*>(pObject)->invoke(this);
        }
    }
}
} // namespace sg2d::extension
