#pragma once

// Adds the openers, by class, of the quests, achievements, ranking, chat and mail screens (see CScreenLoaders).
class CSocialScreenLoaders
{
public:
    static void Register();
};
