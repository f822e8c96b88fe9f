// sgbc: the layout compiler and dumper.
//   sgbc compile SOURCE.sgbt -o OUT.sgbi [--layouts DIR] [--sheets DIR]
//   sgbc dump FILE.sgbi [-o OUT.sgbt]
//   sgbc frames SOURCE.sgbt... -o LIST   (the frames and images the layouts name, one "sheet<TAB>frame" a line)
#include "tools/sgbc/SGBCommandLine.h"

int main(int argc, char** argv)
{
    return sgbc::RunCommandLine(argc, argv);
}
