// The layout compiler of the engine demo: the game's compiler (same commands) that also knows the demo's screens.
#include "tests/demo/registry/CDemoLayoutClasses.h"
#include "tools/sgbc/SGBCommandLine.h"

int main(int argc, char** argv)
{
    // The compiler only checks that a screen owns a layout; where it lies is the demo's business at run time.
    CDemoLayoutClasses::Register("demo_layouts");
    return sgbc::RunCommandLine(argc, argv);
}
