/*
 * Keeps one map of openers keyed by class name, where adding a class again replaces its opener.
 */
#include "classes/client/view/gui/scenes/CScreenOpeners.h"

std::map<std::string, CScreenOpeners::TOpener>& CScreenOpeners::Openers()
{
    static std::map<std::string, TOpener> openers;
    return openers;
}

void CScreenOpeners::Add(const std::string& strClass, TOpener opener)
{
    Openers()[strClass] = std::move(opener);
}

void CScreenOpeners::Remove(const std::string& strClass)
{
    Openers().erase(strClass);
}

const CScreenOpeners::TOpener* CScreenOpeners::Find(const std::string& strClass)
{
    auto it = Openers().find(strClass);
    // Map elements do not move, so the pointer stays good until this class is removed.
    return it != Openers().end() ? &it->second : nullptr;
}
