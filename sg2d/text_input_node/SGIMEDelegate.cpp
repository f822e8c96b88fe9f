/*
 * Ties a delegate's membership in the shared dispatcher to its lifetime, joining in the
 * constructor and leaving in the destructor. Attach and detach requests are forwarded, and the
 * dispatcher's answer is returned.
 */
#include "sg2d/text_input_node/SGIMEDelegate.h"

#include "sg2d/text_input_node/SGIMEDispatcher.h"

namespace sg2d
{
SGIMEDelegate::SGIMEDelegate()
{
    SGIMEDispatcher::sharedDispatcher()->addDelegate(this);
}

SGIMEDelegate::~SGIMEDelegate()
{
    SGIMEDispatcher::sharedDispatcher()->removeDelegate(this);
}

bool SGIMEDelegate::attachWithIME()
{
    return SGIMEDispatcher::sharedDispatcher()->attachDelegateWithIME(this);
}

bool SGIMEDelegate::detachWithIME()
{
    return SGIMEDispatcher::sharedDispatcher()->detachDelegateWithIME(this);
}
} // namespace sg2d
