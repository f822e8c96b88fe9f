#pragma once

namespace sgbc
{
// The compiler's command line (see main.cpp) over the layout classes known when it runs: the game's, and the
// executable rows a program added first. Returns the process status.
int RunCommandLine(int argc, char** argv);
} // namespace sgbc
