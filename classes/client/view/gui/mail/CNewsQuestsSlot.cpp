#include "classes/client/view/gui/mail/CNewsQuestsSlot.h"
