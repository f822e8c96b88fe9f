#pragma once

#include "KeloFramework/classes/core/TEvent.h"

class CSceneLayer;

// The moments of other families' screens that a tutorial step waits for: each screen fires its own, with itself,
// and the tutorial hears them without knowing the screens.
namespace TutorialEvents
{
// The club name popup closed.
extern TEvent<CSceneLayer*> NameChangeClosed;
// A quest's information popup closed.
extern TEvent<CSceneLayer*> QuestInfoClosed;
// A challenge's result screen was left.
extern TEvent<CSceneLayer*> ChallengeResultClosed;
// The profile's tabs were uncovered again.
extern TEvent<CSceneLayer*> ProfileUncovered;
} // namespace TutorialEvents
