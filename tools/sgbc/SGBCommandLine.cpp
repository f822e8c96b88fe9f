/*
 * Runs the compile, dump and frames commands on layout files. RunCommandLine() fills the class
 * table first, because the checks made during a compile look classes up in it, then sorts the
 * arguments into options and inputs and runs the branch whose argument count fits. Inputs are read
 * whole into memory, handed to SGBCompiler or SGBTextParser, and the result goes out through
 * WriteFile(), or to standard output for a dump without -o. Messages go to standard error; the
 * status is 0 for success, 1 for a failed command and 2 for wrong usage.
 */
#include "tools/sgbc/SGBCommandLine.h"

#include "classes/client/view/gui/framework/registry/CLayoutClassTable.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/sgbc/SGBCompiler.h"
#include "tools/sgbc/SGBTextParser.h"

namespace
{
// Binary mode matters because the same function reads layout text and encoded files, whose bytes
// must arrive unchanged.
bool ReadFile(const std::string& strPath, std::string& strBytes)
{
    std::ifstream in(strPath, std::ios::binary);
    if (!in)
        return false;
    strBytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// Writes through a temporary file, so that a failed run never leaves half a file for the build to ship.
bool WriteFile(const std::string& strPath, const std::string& strBytes)
{
    std::filesystem::path path(strPath);
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path());
    // The temporary file lies beside the target, so the rename stays within one folder and
    // replaces an older output in one step.
    const std::string strTemporary = strPath + ".tmp";
    {
        // The inner block destroys the stream, which flushes and closes the file before it is
        // renamed.
        std::ofstream out(strTemporary, std::ios::binary);
        out << strBytes;
        if (!out)
            return false;
    }
    std::error_code error;
    std::filesystem::rename(strTemporary, strPath, error);
    return !error;
}

int Usage()
{
    std::cerr << "usage: sgbc compile SOURCE.sgbt -o OUT.sgbi [--layouts DIR] [--sheets DIR]\n"
                 "       sgbc dump FILE.sgbi [-o OUT.sgbt]\n"
                 "       sgbc frames SOURCE.sgbt... -o LIST\n";
    return 2;
}
} // namespace

int sgbc::RunCommandLine(int argc, char** argv)
{
    if (argc < 3)
        return Usage();
    // The game's layout classes, with what each binds by name, join the engine's.
    CLayoutClassTable::FeedClassTable();
    const std::string strCommand = argv[1];
    std::vector<std::string> inputs;
    std::string strOut;
    sgbc::SGBCompileContext context;
    for (int i = 2; i < argc; ++i)
    {
        const std::string strArg = argv[i];
        // An option in last place has no value and falls through to the inputs: "compile a.sgbt
        // -o" ends up with two inputs and no output, and so with the usage text.
        if ((strArg == "-o" || strArg == "--layouts" || strArg == "--sheets") && i + 1 < argc)
        {
            const std::string strValue = argv[++i];
            (strArg == "-o" ? strOut : strArg == "--layouts" ? context.strLayoutsDir : context.strSheetsDir) = strValue;
        }
        else
            inputs.push_back(strArg);
    }
    if (inputs.empty())
        return Usage();

    if (strCommand == "compile" && inputs.size() == 1 && !strOut.empty())
    {
        std::string strText;
        if (!ReadFile(inputs[0], strText))
        {
            std::cerr << "sgbc: cannot read " << inputs[0] << "\n";
            return 1;
        }
        sgbc::SGBCompiler::Result result = sgbc::SGBCompiler::compile(strText, inputs[0], context);
        // Warnings are printed but leave the status alone; bOk decides that.
        for (const std::string& strWarning : result.warnings)
            std::cerr << "sgbc: warning: " << strWarning << "\n";
        for (const std::string& strError : result.errors)
            std::cerr << "sgbc: " << strError << "\n";
        if (!result.bOk)
            return 1;
        if (!WriteFile(strOut, std::string(result.bytes.begin(), result.bytes.end())))
        {
            std::cerr << "sgbc: cannot write " << strOut << "\n";
            return 1;
        }
        return 0;
    }
    if (strCommand == "dump" && inputs.size() == 1)
    {
        std::string strBytes;
        std::string strText;
        std::string strError;
        if (!ReadFile(inputs[0], strBytes))
        {
            std::cerr << "sgbc: cannot read " << inputs[0] << "\n";
            return 1;
        }
        if (!sgbc::SGBCompiler::dump(std::vector<uint8_t>(strBytes.begin(), strBytes.end()), strText, strError))
        {
            std::cerr << "sgbc: " << inputs[0] << ": " << strError << "\n";
            return 1;
        }
        if (strOut.empty())
            std::cout << strText;
        else if (!WriteFile(strOut, strText))
            return 1;
        return 0;
    }
    if (strCommand == "frames" && !strOut.empty())
    {
        std::string strList;
        // The first input that fails ends the command before anything is written, so an older list
        // stays as it was.
        for (const std::string& strInput : inputs)
        {
            std::string strText;
            std::string strError;
            sg2d::extension::SGBDocument document;
            if (!ReadFile(strInput, strText) || !sgbc::SGBTextParser::parse(strText, strInput, document, strError))
            {
                // strError is still empty when reading failed, since only the parser fills it;
                // that tells the two causes apart.
                std::cerr << "sgbc: " << (strError.empty() ? "cannot read " + strInput : strError) << "\n";
                return 1;
            }
            // A line is the sheet, a tab and the frame; an image used without a sheet starts with
            // the tab. Repeats are removed within one input, so two layouts naming the same frame
            // give two lines.
            for (const auto& frame : sgbc::SGBCompiler::namedFrames(document))
                strList += frame.first + "\t" + frame.second + "\n";
        }
        return WriteFile(strOut, strList) ? 0 : 1;
    }
    return Usage();
}
