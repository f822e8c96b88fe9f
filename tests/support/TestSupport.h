#pragma once

#include <filesystem>
#include <string>

// Helpers shared by every test executable.
namespace TestSupport
{
// The assembled bundle folder (holding common/ and server/) of the build under test.
std::filesystem::path BundleDir();

// The repository's root, where committed fixtures (match traces, seeds, layout sources) are read from.
std::filesystem::path SourceDir();

// A new empty folder under this run's temporary root; it is removed when the run ends.
std::filesystem::path MakeTempDir(const std::string& hint = "tmp");

// Called by the test main around the whole run.
void CreateRunRoot();
void RemoveRunRoot();

// Points XDG_DATA_HOME at a new empty folder, so that user data starts from nothing.
std::filesystem::path ResetUserDataHome();
} // namespace TestSupport
