#pragma once

// Adds the loader makers of the quests, achievements, ranking, chat and mail screens (see CScreenLoaders).
class CSocialScreenLoaders
{
public:
    static void Register();
};
