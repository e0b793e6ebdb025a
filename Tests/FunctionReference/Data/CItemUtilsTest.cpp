/*
 * Table-driven tests for CItemUtils, which converts between parameter type codes and texts. The
 * conversions covered are stored names, display names, script, C and interface types, passing
 * mode, expanded parameter names, return-type mappings, parameter-list rendering, name checks, and
 * host argument codes. kCodes gives, for each code from 0 to 46, the result every conversion must
 * return; other tests probe values outside the table and loosely written texts. The list and name
 * operations are called with SFakeEntry, which offers only GetParamsCount, GetParam and
 * GetReturnType, so no real entry or locales manager is built.
 */
#include "FunctionReference/Data/CItemUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>
#include "FunctionReference/ReferenceTexts.h"

using namespace KXFR::Data;

namespace
{
// How a row's code passes its argument. The VAR, output and input/output predicates are all
// checked against this one column.
enum class P
{
    In,
    Out,
    InOut
};

// One row of kCodes: the expected answer of each CItemUtils conversion for one code.
struct SCodeRow
{
    int32_t code;
    // The name EncodePascalType writes and DecodePascalType reads with false.
    const char* stored;
    // The name EncodePascalTypeForUI writes and DecodePascalType reads with true.
    const char* display;
    P passing;
    const char* script;
    // GetParameterTypeString with true. Some codes keep their own name here (COLOR, POINT,
    // POINT3D) where the false form gives the underlying LONGINT or REAL.
    const char* scriptWhole;
    // Empty where the code has no C type, as for the ANY codes and CRITERIA.
    const char* cType;
    const char* interfaceType;
    // Otherwise a pattern: GetParameterName without the flag fills each %s with the parameter's
    // name.
    const char* expanded; // "": the name itself
};

// The whole vocabulary, column by column.
const SCodeRow kCodes[] = {
    {0, "anyMode", "ANY", P::In, "ANY", "ANY", "", "", "%s1,%s2,...,%sN"},
    {1, "anyVarMode", "ANY (output)", P::Out, "ANY", "ANY", "", "", "%s1,%s2,...,%sN"},
    {2, "anyD3Pt", "ANY_D3DPOINT", P::In, "REAL", "REAL", "", "", "x1,y1,z1,...,xn,yn,zn"},
    {3, "anyPt", "AN&_POINT", P::In, "REAL", "REAL", "", "", "x1,y1,x2,y2,...,xn,yn"},
    {4, "anyCharDynarray", "DYNARRAY OF ANY CHAR", P::In, "DYNARRAY[] of CHAR", "DYNARRAY[] of CHAR", "", "",
     "str1,..., strN"},
    {5, "angleMode", "ANGLE", P::In, "REAL", "REAL", "double_param", "double", ""},
    {6, "arrayMode", "ARRAY", P::In, "ARRAY", "ARRAY", "KXParamEntryArrayDef*", "void*", ""},
    {7, "arrayVarMode", "ARRAY (output)", P::Out, "ARRAY", "ARRAY", "KXParamEntryArrayDef*", "void*", ""},
    {8, "boolMode", "BOOLEAN", P::In, "BOOLEAN", "BOOLEAN", "Boolean", "Boolean", ""},
    {9, "boolVarMode", "BOOLEAN (output)", P::Out, "BOOLEAN", "BOOLEAN", "Boolean&", "Boolean&", ""},
    {10, "boolInOutMode", "BOOLEAN (input/output)", P::InOut, "BOOLEAN", "BOOLEAN", "Boolean&", "Boolean&",
     ""},
    {11, "charMode", "CHAR", P::In, "CHAR", "CHAR", "char", "char", ""},
    {12, "colorMode", "COLOR", P::In, "LONGINT", "COLOR", "ColorRef", "ColorRef", "%sR, %sG, %sB"},
    {13, "criteriaMode", "CRITERIA", P::In, "CRITERIA", "CRITERIA", "", "", ""},
    {14, "d3PtMode", "POINT3D", P::In, "REAL", "POINT3D", "const WorldPt3&", "const WorldPt3&",
     "%sX, %sY, %sZ"},
    {15, "d3PtVarMode", "POINT3D (output)", P::Out, "REAL", "POINT3D", "WorldPt3&", "WorldPt3&",
     "%sX, %sY, %sZ"},
    {16, "distanceMode", "DISTANCE", P::In, "REAL (Coordinate)", "REAL (Coordinate)", "WorldCoord",
     "WorldCoord", ""},
    {17, "distanceVarMode", "DISTANCE (output)", P::Out, "REAL (Coordinate)", "REAL (Coordinate)",
     "WorldCoord&", "WorldCoord&", ""},
    {18, "eCharDynarrayMode", "DYNARRAY OF CHAR", P::In, "DYNARRAY[] of CHAR", "DYNARRAY[] of CHAR",
     "KXParamEntry*", "TXString", ""},
    {19, "eCharDynarrayVarMode", "DYNARRAY OF CHAR (output)", P::Out, "DYNARRAY[] of CHAR",
     "DYNARRAY[] of CHAR", "KXParamEntry*", "TXString", ""},
    {20, "eCharDynarrayInOutMode", "DYNARRAY OF CHAR (input/output)", P::InOut, "DYNARRAY[] of CHAR",
     "DYNARRAY[] of CHAR", "KXParamEntry*", "TXString", ""},
    {21, "ePointMode", "POINT", P::In, "REAL", "POINT", "const WorldPt&", "const WorldPt&", ""},
    {22, "ePointVarMode", "POINT (output)", P::Out, "REAL", "POINT", "WorldPt&", "WorldPt&", ""},
    {23, "globPtMode", "GLOB_POINT", P::In, "REAL", "POINT", "const WorldPt&", "const WorldPt&", "%sX, %sY"},
    {24, "globPtVarMode", "GLOB_POINT (output)", P::Out, "REAL", "POINT", "WorldPt&", "WorldPt&", "%sX, %sY"},
    {25, "globPtInOutMode", "GLOB_POINT (input/output)", P::InOut, "REAL", "POINT", "WorldPt&", "WorldPt&",
     "%sX, %sY"},
    {26, "handleMode", "HANDLE", P::In, "HANDLE", "HANDLE", "BlankHandle", "TQObjectHandle", ""},
    {27, "handleVarMode", "HANDLE (output)", P::Out, "HANDLE", "HANDLE", "BlankHandle&", "TQObjectHandle&",
     ""},
    {28, "handleInOutMode", "HANDLE (input/output)", P::InOut, "HANDLE", "HANDLE", "BlankHandle&",
     "TQObjectHandle&", ""},
    {29, "intMode", "INTEGER", P::In, "INTEGER", "INTEGER", "short", "Sint16", ""},
    {30, "intVarMode", "INTEGER (output)", P::Out, "INTEGER", "INTEGER", "short&", "Sint16&", ""},
    {31, "intInOutMode", "INTEGER (input/output)", P::InOut, "INTEGER", "INTEGER", "short&", "Sint16&", ""},
    {32, "longMode", "LONG", P::In, "LONGINT", "LONGINT", "long", "Sint32", ""},
    {33, "lngVarMode", "LONG (output)", P::Out, "LONGINT", "LONGINT", "long&", "Sint32&", ""},
    {34, "longInOutMode", "LONG (input/output)", P::InOut, "LONGINT", "LONGINT", "long&", "Sint32&", ""},
    {35, "realMode", "REAL", P::In, "REAL", "REAL", "double_param", "double", ""},
    {36, "rVarMode", "REAL (output)", P::Out, "REAL", "REAL", "double_hx&", "double&", ""},
    {37, "realInOutMode", "REAL (input/output)", P::InOut, "REAL", "REAL", "double_hx&", "double&", ""},
    {38, "stringMode", "STR255", P::In, "STRING", "STRING", "ConstStr255Param", "const TXString&", ""},
    {39, "strVarMode", "STR255 (output)", P::Out, "STRING", "STRING", "Str255", "TXString&", ""},
    {40, "stringInOutMode", "STR255 (input/output)", P::InOut, "STRING", "STRING", "Str255", "TXString&", ""},
    {41, "styleMode", "STYLE", P::In, "TEXTSTYLE", "TEXTSTYLE", "Style", "unsigned char", ""},
    {42, "tdPtMode", "TD_POINT", P::In, "REAL", "POINT", "const WorldPt&", "const WorldPt&", "%sDX, %sDY"},
    {43, "userProcMode", "USER_PROC", P::In, "PROCEDURE", "PROCEDURE", "", "", ""},
    {44, "vecMode", "VECTOR", P::In, "VECTOR", "VECTOR", "Vector", "Vector", ""},
    {45, "vecVarMode", "VECTOR (output)", P::Out, "VECTOR", "VECTOR", "Vector&", "Vector&", ""},
    {46, "vecInOutMode", "VECTOR (input/output)", P::InOut, "VECTOR", "VECTOR", "Vector&", "Vector&", ""},
};

} // namespace

// Runs every row through every conversion. The size assert fixes the table at 47 rows, which is
// why the next test treats 47 as the first code outside it.
TEST(CItemUtils, EveryCodeAndEveryColumn)
{
    ASSERT_EQ(std::size(kCodes), 47u);
    for (const SCodeRow& row : kCodes)
    {
        const auto code = static_cast<EPascalType>(row.code);
        // Failures are reported under the row's stored name.
        SCOPED_TRACE(row.stored);
        EXPECT_EQ(S(CItemUtils::EncodePascalType(code)), row.stored);
        EXPECT_EQ(S(CItemUtils::EncodePascalTypeForUI(code)), row.display);
        // Both decodes must give back exactly the code the row encodes from.
        EXPECT_EQ(CItemUtils::DecodePascalType(row.stored, false), code);
        EXPECT_EQ(CItemUtils::DecodePascalType(row.display, true), code);
        // VAR covers both the output and the input/output rows; the two narrower predicates split
        // them.
        EXPECT_EQ(CItemUtils::IsParameterVARType(code), row.passing != P::In);
        EXPECT_EQ(CItemUtils::IsParameterOutputType(code), row.passing == P::Out);
        EXPECT_EQ(CItemUtils::IsParameterInputOutputType(code), row.passing == P::InOut);
        EXPECT_EQ(S(CItemUtils::GetParameterTypeString(code, false)), row.script);
        EXPECT_EQ(S(CItemUtils::GetParameterTypeString(code, true)), row.scriptWhole);
        EXPECT_EQ(S(CItemUtils::MapModeTypeToC(code)), row.cType);
        EXPECT_EQ(S(CItemUtils::MapModeTypeToIKXParamater(code)), row.interfaceType);
        // Builds the expected name. An empty pattern means the bare name. Otherwise every %s
        // becomes p, so colorMode's "%sR, %sG, %sB" gives "pR, pG, pB".
        std::string expanded = *row.expanded != 0 ? row.expanded : "p";
        // Each pass searches from the start again; the loop ends because the replacement "p"
        // contains no %s.
        for (std::size_t at; (at = expanded.find("%s")) != std::string::npos;)
            expanded.replace(at, 2, "p");
        EXPECT_EQ(S(CItemUtils::GetParameterName("p", code, false)), expanded);
        // With the flag set, the name is never expanded, whatever the pattern.
        EXPECT_EQ(S(CItemUtils::GetParameterName("p", code, true)), "p");
    }
}

// Codes below, at and far past the table's end answer false to every predicate, UNKNOWN as script
// type, empty texts and the bare name. The loose decodes show that matching ignores case in both
// name sets. Text that matches nothing, empty text, or a display name given as a stored name
// ("REAL" with false) gives intMode.
TEST(CItemUtils, ValuesOutsideTheTableAndLooseTexts)
{
    for (const int32_t code : {-1, 47, 1000})
    {
        const auto type = static_cast<EPascalType>(code);
        EXPECT_FALSE(CItemUtils::IsParameterVARType(type)) << code;
        EXPECT_FALSE(CItemUtils::IsParameterOutputType(type)) << code;
        EXPECT_FALSE(CItemUtils::IsParameterInputOutputType(type)) << code;
        // The script type of an unknown code is the text UNKNOWN, unlike the other conversions,
        // which give empty text.
        EXPECT_EQ(S(CItemUtils::GetParameterTypeString(type, false)), "UNKNOWN") << code;
        EXPECT_EQ(S(CItemUtils::MapModeTypeToC(type)), "") << code;
        EXPECT_EQ(S(CItemUtils::MapModeTypeToIKXParamater(type)), "") << code;
        EXPECT_EQ(S(CItemUtils::EncodePascalType(type)), "") << code;
        EXPECT_EQ(S(CItemUtils::GetParameterName("p", type, false)), "p") << code;
    }
    struct Decode
    {
        const char* text;
        bool display;
        EPascalType code;
    };
    // "an&_point" with true matches the display name "AN&_POINT" of anyPt, so the ampersand is
    // compared as an ordinary character.
    const Decode decodes[] = {
        {"REALMODE", false, realMode}, {"real", true, realMode}, {"Real Number", false, intMode},
        {"an&_point", true, anyPt},    {"", false, intMode},     {"REAL", false, intMode}};
    for (const Decode& d : decodes)
        EXPECT_EQ(CItemUtils::DecodePascalType(d.text, d.display), d.code) << d.text;
}

// Each return type, given as script text, is mapped four ways. From the rows: matching ignores
// case ("real", "String", "dynarray[] OF char") but not a trailing blank ("INTEGER "). The empty
// text means no result (void, nullMode). With the flag, ARRAY and the empty text give no mode.
// COLOR, a valid parameter type, has no mapping as a return type.
TEST(CItemUtils, ReturnTypes)
{
    struct Row
    {
        const char* text;
        const char* c;
        const char* mode;
        const char* modeFlagged;
        const char* ikx;
    };
    const Row rows[] = {
        {"INTEGER", "short", "intMode", "intMode", "Sint16"},
        {"real", "double_hx", "realMode", "realMode", "double"},
        {"CHAR", "char", "charMode", "charMode", "char"},
        {"LONGINT", "long", "longMode", "longMode", "Sint32"},
        {"String", "const PString", "stringMode", "stringMode", "TXString"},
        {"BOOLEAN", "Boolean", "boolMode", "boolMode", "bool"},
        {"HANDLE", "BlankHandle", "handleMode", "handleMode", "TQObjectHandle"},
        {"VECTOR", "Vector", "vecMode", "vecMode", "Vector"},
        {"POINT", "WorldPt", "ePointMode", "ePointMode", "WorldPt"},
        {"POINT3D", "_WorldPt3", "ePoint3DMode", "ePoint3DMode", "WorldPt3"},
        {"RGBCOLOR", "KXRGBColor", "eRGBcolorMode", "eRGBcolorMode", "RGBColor"},
        {"ARRAY", "", "arrayMode", "", ""},
        {"dynarray[] OF char", "BlankHandle", "eCharDynarrayMode", "eCharDynarrayMode", "TXString"},
        {"", "void", "nullMode", "", "void"},
        {"COLOR", "", "", "", ""},
        {"INTEGER ", "", "", "", ""},
    };
    for (const Row& r : rows)
    {
        EXPECT_EQ(S(CItemUtils::MapReturnTypeToC(r.text)), r.c) << r.text;
        EXPECT_EQ(S(CItemUtils::MapReturnType(r.text, false)), r.mode) << r.text;
        EXPECT_EQ(S(CItemUtils::MapReturnType(r.text, true)), r.modeFlagged) << r.text;
        EXPECT_EQ(S(CItemUtils::MapReturnTypeToIKXReturnType(r.text)), r.ikx) << r.text;
    }
}

namespace
{
// What the list operations read of an entry.
struct SFakeParam
{
    TXString fName;
    EPascalType fType;
};
// A minimal entry with only the three members the list and name operations call.
struct SFakeEntry
{
    std::vector<SFakeParam> params;
    TXString returnType;
    std::size_t GetParamsCount() const { return params.size(); }
    // Indexes without a bound check; callers must stay below GetParamsCount.
    const SFakeParam& GetParam(std::size_t i) const { return params[i]; }
    const TXString& GetReturnType() const { return returnType; }
};
} // namespace

// CreateParametersList renders a script declaration. Neighbouring parameters of the same script
// type and passing share one "names : TYPE" group, VAR marks groups that are not plain input, "; "
// joins groups, and an expanding type lists its parts, so colour c gives "cR, cG, cB : LONGINT".
// CreateParametersListPython returns the input and input/output names unexpanded, and sets out to
// the outputs: one alone is bare, several go in parentheses, and a return type comes first in that
// tuple.
TEST(CItemUtils, ParameterLists)
{
    struct Case
    {
        SFakeEntry entry;
        const char* script;
        const char* pythonIn;
        const char* pythonOut;
    };
    const Case cases[] = {
        {{{}, ""}, "", "", ""},
        {{{}, "BOOLEAN"}, "", "", "BOOLEAN"},
        {{{{"a", rVarMode}, {"b", rVarMode}, {"c", intMode}}, ""},
         "VAR a, b : REAL; c : INTEGER",
         "c",
         "(a, b)"},
        {{{{"v", boolVarMode}}, "BOOLEAN"}, "VAR v : BOOLEAN", "", "(BOOLEAN, v)"},
        {{{{"v", boolVarMode}}, ""}, "VAR v : BOOLEAN", "", "v"},
        {{{{"name", arrayVarMode}}, ""}, "VAR name : ARRAY", "", "name"},
        {{{{"h", handleMode}, {"c", colorMode}, {"p", globPtInOutMode}}, "REAL"},
         "h : HANDLE; cR, cG, cB : LONGINT; VAR pX, pY : REAL",
         "h, c, p",
         "(REAL, p)"},
        {{{{"a", intMode}, {"b", intMode}}, "INTEGER"}, "a, b : INTEGER", "a, b", "INTEGER"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(S(CItemUtils::CreateParametersList(c.entry)), c.script);
        // Preset so each case shows the output is replaced, including by the empty text when there
        // is nothing to return.
        TXString out = "stale";
        EXPECT_EQ(S(CItemUtils::CreateParametersListPython(c.entry, out)), c.pythonIn) << c.script;
        EXPECT_EQ(S(out), c.pythonOut) << c.script;
    }
}

// What a declaration cannot hold is refused, naming the other parameter of a
// repeat; compound types are checked by the names their parts write.
TEST(CItemUtils, ParameterNamesADeclarationCannotHoldAreRefused)
{
    // From the cases: an empty name has no letter. Script keywords are refused in any case, also
    // when only an expanded part spells one. A name must start with a letter and contain only
    // ASCII letters, digits and underscores, with no blanks. A repeat that ignores case is kTaken
    // from either side, including a colour's part cG meeting a parameter named cG. Two points p
    // and q expand to different parts, so they do not clash. An index past the list is kNone.
    struct Case
    {
        SFakeEntry entry;
        std::size_t index;
        ENameRefusal refusal;
        std::size_t other; // the index itself unless a repeat
    };
    const Case cases[] = {
        {{{{"x1", realMode}, {"y_1", realMode}, {"_z", intMode}}, ""}, 1, ENameRefusal::kNone, 1},
        {{{{"class", intMode}, {"None", intMode}}, ""}, 0, ENameRefusal::kNone, 0}, // only Kestrin's words
        {{{{"v", anyMode}}, ""}, 0, ENameRefusal::kNone, 0},                        // an open list: v1,...,vN
        {{{{"x", realMode}, {"", intMode}}, ""}, 1, ENameRefusal::kNoLetter, 1},
        {{{{"end", intMode}}, ""}, 0, ENameRefusal::kKeyword, 0},
        {{{{"BEGIN", intMode}}, ""}, 0, ENameRefusal::kKeyword, 0},
        {{{{"o", colorMode}}, ""}, 0, ENameRefusal::kKeyword, 0}, // its part oR
        {{{{"x y", intMode}}, ""}, 0, ENameRefusal::kNotAName, 0},
        {{{{"1x", intMode}}, ""}, 0, ENameRefusal::kNotAName, 0},
        {{{{" x", intMode}}, ""}, 0, ENameRefusal::kNotAName, 0},
        {{{{"L\xe4nge", intMode}}, ""}, 0, ENameRefusal::kNotAName, 0},
        {{{{"x1", realMode}, {"y1", realMode}, {"X1", intMode}}, ""}, 2, ENameRefusal::kTaken, 0},
        {{{{"x1", realMode}, {"y1", realMode}, {"X1", intMode}}, ""}, 0, ENameRefusal::kTaken, 2},
        {{{{"c", colorMode}, {"cG", intMode}}, ""}, 1, ENameRefusal::kTaken, 0},
        {{{{"p", globPtMode}, {"q", globPtMode}}, ""}, 1, ENameRefusal::kNone, 1},
        {{{{"x", realMode}}, ""}, 4, ENameRefusal::kNone, 4}, // beyond the list
    };
    for (const Case& c : cases)
    {
        // 99 is no index in any case, so a call that leaves other unset fails the check.
        std::size_t other = 99;
        EXPECT_EQ(CItemUtils::CheckParameterName(c.entry, c.index, other), c.refusal)
            << S(CItemUtils::CreateParametersList(c.entry)) << " at " << c.index;
        EXPECT_EQ(other, c.other) << S(CItemUtils::CreateParametersList(c.entry)) << " at " << c.index;
    }
    // Every parameter of a long list at once: each repeat names the first
    // parameter writing its name, whichever of the two is asked about.
    SFakeEntry many;
    // A long list: p0 to p19999, then P17 repeating p17 in another case, then a colour c whose
    // part cB meets the parameter cB that follows.
    for (int i = 0; i < 20000; ++i)
        many.params.push_back({TXString("p") << i, intMode});
    many.params.push_back({TXString("P17"), intMode});
    many.params.push_back({TXString("c"), colorMode});
    many.params.push_back({TXString("cB"), intMode});
    // One SNameCheck per parameter, in list order.
    const std::vector<CItemUtils::SNameCheck> checks = CItemUtils::CheckParameterNames(many);
    ASSERT_EQ(checks.size(), many.params.size());
    // The two repeating pairs by index: 17 with 20000, and 20001 with 20002. Each side of a pair
    // names the other one; every other parameter is kNone and names itself.
    const auto expected = [](std::size_t i) -> std::pair<ENameRefusal, std::size_t>
    {
        // p17 and P17 write one name, as do c (cR, cG, cB) and cB.
        const std::pair<std::size_t, std::size_t> repeats[] = {{17, 20000}, {20001, 20002}};
        for (const auto& [a, b] : repeats)
            if (i == a || i == b) return {ENameRefusal::kTaken, i == a ? b : a};
        return {ENameRefusal::kNone, i};
    };
    for (std::size_t i = 0; i < checks.size(); ++i)
    {
        const auto [refusal, other] = expected(i);
        EXPECT_EQ(checks[i].refusal, refusal) << "parameter " << i;
        EXPECT_EQ(checks[i].other, other) << "parameter " << i;
    }
}

// GetPascalType maps a host argument code to a parameter code. It answers false and leaves the
// output untouched where the code is not usable. The sweep from -2 to 50 also covers codes beyond
// both ends of the 49 known ones.
TEST(CItemUtils, HostArgumentTypes)
{
    // Host code -> parameter code; -1: not usable.
    const int32_t expected[] = {-1, 29, 30, 32, 33, 35, 36, 5,  16, 21, 23, 24, 14, 15, 44, 45, 8,
                                9,  38, 39, 11, -1, 18, 19, 19, 26, 27, 12, -1, 41, -1, -1, -1, -1,
                                -1, -1, 43, 43, -1, -1, 31, 34, 10, 37, 28, 40, 20, 25, 46};
    ASSERT_EQ(std::size(expected), 49u);
    for (int16_t host = -2; host <= 50; ++host)
    {
        // Seeded with a value no code has, so a write on refusal is caught.
        EPascalType type = static_cast<EPascalType>(-7);
        const bool usable = CItemUtils::GetPascalType(host, type);
        // Codes outside 0 to 48 are expected to be unusable.
        const int32_t want = host >= 0 && host < 49 ? expected[host] : -1;
        EXPECT_EQ(usable, want >= 0) << host;
        EXPECT_EQ(static_cast<int32_t>(type), usable ? want : -7) << host;
    }
}
