#pragma once

#include <filesystem>

// Loads the game's design content from the bundle and prints how many definitions each file gave.
class CContentStartup
{
public:
    // Returns false when the content could not be loaded at all.
    [[nodiscard]] static bool Run(const std::filesystem::path& bundleDir);
};
