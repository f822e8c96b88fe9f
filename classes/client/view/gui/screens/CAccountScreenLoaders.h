#pragma once

// Adds the openers, by class, of the start-up and account popups and the settings (see CScreenLoaders).
class CAccountScreenLoaders
{
public:
    static void Register();
};
