#include "classes/client/view/gui/mail/CNewsFussionSlot.h"
