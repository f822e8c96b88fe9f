#pragma once

// Adds the loader makers of the start-up and account popups and the settings (see CScreenLoaders).
class CAccountScreenLoaders
{
public:
    static void Register();
};
