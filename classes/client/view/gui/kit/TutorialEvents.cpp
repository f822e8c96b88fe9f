/*
 * Defines the single instance of each tutorial event that the header declares extern.
 */
#include "classes/client/view/gui/kit/TutorialEvents.h"

namespace TutorialEvents
{
TEvent<CSceneLayer*> NameChangeClosed;
TEvent<CSceneLayer*> QuestInfoClosed;
TEvent<CSceneLayer*> ChallengeResultClosed;
TEvent<CSceneLayer*> ProfileUncovered;
} // namespace TutorialEvents
