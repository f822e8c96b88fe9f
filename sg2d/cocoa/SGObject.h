#pragma once

#include "sg2d/cocoa/SGCopying.h"

namespace sg2d
{
class SGNode;
class SGZone;

// Every engine object: an intrusive reference count, deferred release through the autorelease pool and the copy
// protocol. Static create functions return autoreleased objects, which the end-of-frame drain releases once.
class SGObject : public SGCopying
{
public:
    SGObject();
    // A copy is a new object (new id, count 1); assignment copies values only, never the id or the counts.
    SGObject(const SGObject& other);
    SGObject& operator=(const SGObject&) { return *this; }

    SGObject* copyWithZone(SGZone* pZone) override;
    virtual ~SGObject();
    virtual void release();
    virtual void retain();
    virtual bool isEqual(const SGObject* pObject);
    virtual void update(float dt);

    // Hands the object to the current autorelease pool and returns it.
    SGObject* autorelease();
    // copyWithZone(nullptr): the caller owns the result.
    SGObject* copy();

    unsigned int getObjectID() const { return m_uID; }
    unsigned int retainCount() const { return m_uReference; }
    unsigned int autoreleaseCount() const { return m_uAutoReleaseCount; }
    bool isSingleReference() const { return m_uReference == 1; }

protected:
    unsigned int m_uID;
    unsigned int m_uReference;
    unsigned int m_uAutoReleaseCount;

    friend class SGAutoreleasePool;
};

// Selectors: member functions of SGObject subclasses; a null selector is all zero.
typedef void (SGObject::*SEL_SCHEDULE)(float);
typedef void (SGObject::*SEL_CallFunc)();
typedef void (SGObject::*SEL_CallFuncN)(SGNode*);
typedef void (SGObject::*SEL_CallFuncO)(SGObject*);
typedef void (SGObject::*SEL_MenuHandler)(SGObject*);
} // namespace sg2d

#define SG_SCHEDULE_SELECTOR(selector) static_cast<sg2d::SEL_SCHEDULE>(&selector)
#define SG_CALLFUNC_SELECTOR(selector) static_cast<sg2d::SEL_CallFunc>(&selector)
#define SG_CALLFUNCN_SELECTOR(selector) static_cast<sg2d::SEL_CallFuncN>(&selector)
#define SG_CALLFUNCO_SELECTOR(selector) static_cast<sg2d::SEL_CallFuncO>(&selector)
#define SG_MENU_SELECTOR(selector) static_cast<sg2d::SEL_MenuHandler>(&selector)
