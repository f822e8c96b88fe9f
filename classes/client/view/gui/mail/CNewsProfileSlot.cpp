#include "classes/client/view/gui/mail/CNewsProfileSlot.h"
