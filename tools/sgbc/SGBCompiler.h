#pragma once

#include "extensions/SGBReader/SGBDocument.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tools/sgbc/SGBLayoutChecker.h"

namespace sgbc
{
// The layout compiler and dumper: layout text to a layout file and back.
class SGBCompiler
{
public:
    struct Result
    {
        bool bOk = false;
        std::vector<uint8_t> bytes;
        std::vector<std::string> errors;
        std::vector<std::string> warnings;
    };

    // Text to a layout file: parsed, checked, encoded. strFile names the source in the messages.
    static Result compile(const std::string& strText, const std::string& strFile, const SGBCompileContext& context);
    // A layout file back to text; false (with the offset and cause) for a file the reader would refuse.
    [[nodiscard]] static bool dump(const std::vector<uint8_t>& bytes, std::string& strText, std::string& strError);
    // The (sheet, frame) pairs a layout draws from, and the images it names with an empty sheet, in order, once.
    static std::vector<std::pair<std::string, std::string>> namedFrames(const sg2d::extension::SGBDocument& document);
};
} // namespace sgbc
