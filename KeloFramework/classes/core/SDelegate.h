#pragma once

#include "KeloFramework/classes/core/TDelegate.h"

class CKeloLatentResult;

// A listener of a latent result: an object and one of its member functions, called with the completed result.
using SDelegate = TDelegate<CKeloLatentResult*>;
