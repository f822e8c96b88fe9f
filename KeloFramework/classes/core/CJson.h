#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

struct cJSON;

// Helpers over cJSON trees that every stored or sent JSON goes through: parsing, case-blind member lookup and
// two-valued numbers. Print trees with CJsonPrinter.
//
// Each number node keeps an integer value and a floating value. Parsing and CreateNumber set the integer value from
// the floating one with IntegerOf; the two may then be changed apart (the snapshot's EditProperty does).
class CJson
{
public:
    struct SDeleter
    {
        void operator()(cJSON* pNode) const;
    };
    // A tree owned by the caller.
    using Ptr = std::unique_ptr<cJSON, SDeleter>;

    // Parses one JSON value (blanks and control characters before it are skipped, text after it is ignored).
    // Returns null when the text holds no JSON value.
    [[nodiscard]] static Ptr Parse(std::string_view text);
    // As Parse, but only blanks and control characters (zero bytes among them) may follow the value; null otherwise.
    // For whole files, where anything after the value means the file is damaged.
    [[nodiscard]] static Ptr ParseWhole(std::string_view text);

    // The first member of an object whose name matches, ignoring ASCII case; null when there is none, when the
    // name is null or when the node is not an object.
    static cJSON* FindMember(const cJSON* pObject, const char* szName);

    // A new number node (caller owns it) and the setter of both values of an existing one.
    static cJSON* CreateNumber(double fValue);
    static void SetNumber(cJSON* pNumber, double fValue);

    // The integer value that goes with a floating value: truncated toward zero within the signed 32-bit range.
    // Whole numbers from 2^31 to 2^32-1 keep their 32 bits (so an unsigned written as a number reads back as the
    // same unsigned through the integer value); anything further out saturates; NaN gives 0.
    static int32_t IntegerOf(double fValue);

    // Node type tests that ignore cJSON's reference flags.
    static bool IsObject(const cJSON* pNode);
    static bool IsArray(const cJSON* pNode);
    static bool IsNumber(const cJSON* pNode);
    static bool IsString(const cJSON* pNode);
    static bool IsBool(const cJSON* pNode);
    static bool IsTrue(const cJSON* pNode);

private:
    static Ptr ParseValue(std::string_view text, bool bWhole);
};
