/*
 * Keeps one process-wide map from class name to loader function: Add overwrites an entry,
 * AddDefault fills a gap, and Find looks up without inserting.
 */
#include "classes/client/view/gui/framework/CLoaderFactories.h"

std::map<std::string, CLoaderFactories::TFactory>& CLoaderFactories::Factories()
{
    // Built on first use, so makers may be added even from static initialisers.
    static std::map<std::string, TFactory> factories;
    return factories;
}

CLoaderFactories::TFactory CLoaderFactories::Find(const std::string& strClass)
{
    auto it = Factories().find(strClass);
    return it != Factories().end() ? it->second : nullptr;
}

void CLoaderFactories::Add(const std::string& strClass, TFactory factory)
{
    Factories()[strClass] = factory;
}

void CLoaderFactories::AddDefault(const std::string& strClass, TFactory factory)
{
    Factories().emplace(strClass, factory);
}
