/*
 * Keeps one locator for the whole program and runs it anew on each Current call, so no map pointer
 * is cached here.
 */
#include "classes/client/view/gui/kit/ICityPlots.h"

#include <utility>

namespace
{
ICityPlots::TLocator& Locator()
{
    static ICityPlots::TLocator locator;
    return locator;
}
} // namespace

ICityPlots* ICityPlots::Current()
{
    return Locator() ? Locator()() : nullptr;
}

void ICityPlots::SetLocator(TLocator locator)
{
    Locator() = std::move(locator);
}
