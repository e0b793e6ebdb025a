// The families of host calls: what a host without routines answers, and how
// the arguments of each argument shape reach a host routine.
#include "Support/ModuleHost.h"

#include <cstring>
#include <ostream>
#include <type_traits>
#include <vector>

namespace
{
// ---- A host without routines ----

// Out-argument buffers, filled with a sentinel before each call.
struct Outs
{
    // Every byte of every slot starts at this value, so Untouched can spot a write through any
    // out-argument by comparing each byte against it.
    static constexpr unsigned char kSentinel = 0xA5;
    // Four buffers of 256 bytes each. Cases pass them as out-arguments, either as plain char
    // arrays or through Any when the parameter is a typed pointer, and use indexes 0 to 3 only.
    unsigned char slot[4][256];

    // Fills all 4 × 256 bytes. The test builds a fresh Outs for each case, so a write in one case
    // cannot spoil the check of the next.
    Outs() { std::memset(slot, kSentinel, sizeof slot); }
    // Scans every byte of all four slots and returns false at the first byte that differs from
    // kSentinel; true means no routine wrote to any buffer.
    bool Untouched() const
    {
        for (const auto& s : slot)
            for (unsigned char b : s)
                if (b != kSentinel) return false;
        return true;
    }
};

// One row of the default table: a name for failure messages, the value an empty host must answer,
// and a captureless lambda that makes the call.
struct DefaultCase
{
    const char* name;
    // Rows given as true or false compare as 1 or 0, because AsNumber turns a bool result into
    // intptr_t.
    intptr_t expected;
    // A plain function pointer, which works only because the lambdas in DEFAULT_CASE capture
    // nothing; they reach the block and buffers through the parameters instead.
    intptr_t (*call)(CallBackBlock*, Outs&);
};

// A test pointer handed to an argument of any typed pointer or handle kind: the
// routine must receive its bits unchanged.
struct AnyPointer
{
    // Held as void* so one value can later become whichever pointer type the called function's
    // parameter asks for.
    void* bits;
    // The conversion template lets Any(...) bind to any T* parameter. static_cast from void* keeps
    // the address, so the routine sees the same bits. A non-pointer parameter will not accept it.
    template <class T> operator T*() const { return static_cast<T*>(bits); }
};
// Only wraps the address and takes no ownership; the caller keeps the buffer alive across the
// call.
AnyPointer Any(void* bits)
{
    return {bits};
}

// The result of a call as a number; a call without result counts as 0.
template <class Call> intptr_t AsNumber(Call call)
{
    // if constexpr picks the branch at compile time. A void call runs and then counts as 0, so
    // every HX_ function fits the same DefaultCase signature.
    if constexpr (std::is_void_v<decltype(call())>)
    {
        call();
        return 0;
    }
    else
        return static_cast<intptr_t>(call());
}

// HX_Name called with Args, where `b` is the block and `o` the out-arguments.
#define DEFAULT_CASE(Name, expected, Args)                                                                   \
    {                                                                                                        \
        "HX_" #Name, expected, [](CallBackBlock* b, [[maybe_unused]] Outs& o) -> intptr_t {                  \
            return AsNumber([&] { return HX_##Name Args; });                                                 \
        }                                                                                                    \
    }

// A sample of every family, with each non-zero default the families list.
const DefaultCase kDefaultCases[] = {
    DEFAULT_CASE(GetClVisibility, 999, (b, 3)),
    DEFAULT_CASE(GetClColor, 0, (b, 3, Any(o.slot[0]))),
    DEFAULT_CASE(GetDXFColorToLineWeight, -1, (b, 7)),
    DEFAULT_CASE(GetDataTag, 0x20202020, (b, o.slot[3])),
    DEFAULT_CASE(GetArrowHeadsN, 0, (b, nullptr, o.slot[0], o.slot[1], o.slot[2], o.slot[3])),
    DEFAULT_CASE(GetDLControlOffset, 0, (b)),
    DEFAULT_CASE(GetVertex, 0, (b, nullptr, 1, Any(o.slot[0]), Any(o.slot[1]), Any(o.slot[2]))),
    DEFAULT_CASE(GetObjectBounds, false, (b, nullptr, Any(o.slot[0]))),
    DEFAULT_CASE(CreateLine, 0, (b, Any(o.slot[0]), Any(o.slot[1]))),
    DEFAULT_CASE(CreateSkylight, -1, (b, nullptr)),
    DEFAULT_CASE(GetNumListBrowserItems, -1, (b, 600, 4)),
    DEFAULT_CASE(GetItemText, 0, (b, 600, 4, Any(o.slot[0]))),
    DEFAULT_CASE(GetEditReal, false, (b, 600, 4, 1, Any(o.slot[0]))),
    DEFAULT_CASE(CreateLayout, 0, (b, Any(o.slot[0]), true, Any(o.slot[1]), Any(o.slot[2]))),
    DEFAULT_CASE(GetFolder, -120, (b, 1, Any(o.slot[0]), Any(o.slot[1]), false)),
    DEFAULT_CASE(ForEachFileInFolderN, 3, (b, o.slot[0], 0, o.slot[1], false, nullptr)),
    DEFAULT_CASE(SaveActiveDocument, 1, (b, o.slot[0])),
    DEFAULT_CASE(ClassNameToID, -1, (b, Any(o.slot[0]))),
    DEFAULT_CASE(GetHandleSize, 0, (b, nullptr, Any(o.slot[0]))),
    DEFAULT_CASE(GroupToMesh, -3, (b, nullptr)),
    DEFAULT_CASE(GetObjectVariable, false, (b, nullptr, 1166, o.slot[0])),
    DEFAULT_CASE(GetApplicationResFile, -1, (b, 0)),
    DEFAULT_CASE(GetCallBackInval, true, (b)),
    DEFAULT_CASE(GetProjection, -1, (b, nullptr)),
    DEFAULT_CASE(DoMenuName, -99, (b, o.slot[0], 2)),
    DEFAULT_CASE(ExportPDFPages, 2, (b, o.slot[0])),
    DEFAULT_CASE(GetSavedSetting, false, (b, Any(o.slot[0]), Any(o.slot[1]), Any(o.slot[2]))),
    DEFAULT_CASE(GetPerspectiveInfo, 0, (b, nullptr, Any(o.slot[0]), Any(o.slot[1]), Any(o.slot[2]))),
    DEFAULT_CASE(NextObject, 0, (b, Any(o.slot[0]))),
    DEFAULT_CASE(AddBreak, -1, (b, nullptr, 12.0, 1, o.slot[0])),
    DEFAULT_CASE(GetWorksheetCellString, 0, (b, nullptr, Any(o.slot[0]), o.slot[1])),
    DEFAULT_CASE(OpenWorkspaceResFile, -1, (b, o.slot[0], false, 1)),
};

// Every test in this fixture starts with the host's routine table emptied. HX_ calls then find no
// routine, which is the case the default table checks.
class HostCallFamiliesTest : public ModuleHostTest
{
protected:
    // HostCallArgumentsTest derives from this fixture, so its tests also start empty and install
    // only the one recorder each check needs.
    void SetUp() override { host.Routines().Clear(); }
};

TEST_F(HostCallFamiliesTest, EmptyHostAnswersDefaultsAndLeavesOutArgumentsAlone)
{
    // Each case makes its call with a fresh set of buffers. Streaming c.name into both
    // expectations shows which HX_ function failed, for example HX_GetClVisibility(b, 3) having to
    // answer 999.
    for (const DefaultCase& c : kDefaultCases)
    {
        Outs outs;
        // Checks the answer first, then that the call left every out-argument buffer untouched;
        // both checks run for every row.
        EXPECT_EQ(c.call(cbp(), outs), c.expected) << c.name;
        EXPECT_TRUE(outs.Untouched()) << c.name;
    }
}

// ---- What a host routine receives ----

// One argument as the routine saw it: a word, a widened integer, the bits of
// a double by value or of the double behind an address, the block, a border.
struct Arg
{
    // 'w' is a pointer-wide word, 'i' a widened int32_t, 'd' a double by value, 'r' the double
    // read through an address, 'c' the block, 'b' a border, and '?' the placeholder set before a
    // call.
    char kind;
    // Holds the integer value, or the raw bits of a double, or an address; field b is non-zero
    // only for a border's code.
    int64_t a;
    int64_t b;
    // The defaulted equality compares kind, a and b. Comparing two vectors of Arg therefore also
    // checks the number of arguments and their order.
    bool operator==(const Arg&) const = default;
};

// googletest finds this overload by name and uses it to print an Arg in failure messages. 'i'
// prints in decimal and the others as a hex pair; std::dec restores the stream afterwards.
void PrintTo(const Arg& arg, std::ostream* os)
{
    *os << arg.kind << '(';
    if (arg.kind == 'i')
        *os << arg.a;
    else
        *os << std::hex << arg.a << ',' << arg.b << std::dec;
    *os << ')';
}

// memcpy reads the object's representation without breaking aliasing rules. The static_assert
// allows only 8-byte types, so a double and a border's value both fit exactly.
template <class T> int64_t Bits(const T& value)
{
    static_assert(sizeof(T) == sizeof(int64_t));
    int64_t bits;
    // For example, Bits(1.5) gives 0x3FF8000000000000, the IEEE 754 pattern of 1.5, so D(1.5) and
    // Seen(1.5) compare equal bit for bit.
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Overload resolution on each parameter type of the routine picks the kind that gets recorded.
// intptr_t parameters become words.
Arg Seen(intptr_t word)
{
    return {'w', word, 0};
}
// Records the parameter's value after widening to int64_t. Expectations such as I(-2) and I(65534)
// show which arguments were sign-extended and which were zero-extended on the way.
Arg Seen(int32_t widened)
{
    return {'i', widened, 0};
}
Arg Seen(double value)
{
    return {'d', Bits(value), 0};
}
// Dereferences the pointer and records the double it points to rather than the address. The
// address must stay valid while the routine runs. This non-template overload beats the T* template
// for const double*.
Arg Seen(const double* address)
{
    return {'r', Bits(*address), 0};
}
// Typed pointers and handles travel pointer-wide, as words do.
template <class T> Arg Seen(T* pointer)
{
    // Catches every other pointer parameter as a word. CallBackBlock* and const double* have their
    // own non-template overloads, which win when the match is equally good.
    return {'w', reinterpret_cast<intptr_t>(pointer), 0};
}
// Records the block under its own kind, so a block showing up where a word was expected fails the
// comparison.
Arg Seen(CallBackBlock* block)
{
    return {'c', reinterpret_cast<intptr_t>(block), 0};
}
Arg Seen(HXBorderRecord border)
{
    // The value's bits go in a and the code in b. A code of -2 becomes -2 as int64_t, so B(0.5,
    // -2) matches only if the sign survives.
    return {'b', Bits(border.value), border.code};
}

// What the notation says should arrive.
Arg W(hx::Word word)
{
    // Accepts whatever hx::Word can be built from: the tests pass both char* slots and
    // intptr_t{-5}.
    return {'w', word.value, 0};
}
Arg I(int32_t widened)
{
    return {'i', widened, 0};
}
Arg D(double value)
{
    return {'d', Bits(value), 0};
}
// Gives the same bits as D but the kind 'r'. A double that arrives by value where an address was
// expected fails even when the numbers are equal.
Arg R(double value)
{
    return {'r', Bits(value), 0};
}
Arg C(CallBackBlock* block)
{
    // Used in ForEachObject, which must receive cbp() after the caller's arguments.
    return {'c', reinterpret_cast<intptr_t>(block), 0};
}
Arg B(double value, int16_t code)
{
    return {'b', Bits(value), code};
}

// A global because Record is a static function that cannot capture. Each recorded call replaces
// its contents, so a check sees only the last call.
std::vector<Arg> gArgs;

// A routine of exactly a row's type that writes down its arguments.
template <class Routine> struct Recorder;
// A partial specialisation on the row's function-pointer type. Record then has exactly
// Row::Routine's signature, so Install receives a pointer of the matching type with no cast.
template <class R, class... A> struct Recorder<R (*)(A...)>
{
    static R Record(A... args)
    {
        // The pack expansion inside a braced list calls Seen once per argument, strictly left to
        // right, so gArgs keeps the routine's parameter order.
        gArgs = {Seen(args)...};
        // A non-void routine returns a value-initialised R, which is zero for arithmetic and
        // pointer types. A void routine just returns.
        if constexpr (!std::is_void_v<R>) return R{};
    }
};

class HostCallArgumentsTest : public HostCallFamiliesTest
{
protected:
    HostCallArgumentsTest()
    {
        // Points p[i] at row i of mSlots. Rows are 8 bytes apart, so all ten pointers differ and
        // no two words can be confused.
        for (int i = 0; i < 10; ++i)
            p[i] = mSlots[i];
    }

    template <class Row> void Record()
    {
        // Installs the recorder first, then seeds gArgs with one '?' entry. A call that never
        // reaches the routine leaves that entry, and the comparison fails even when no arguments
        // are expected.
        host.Routines().Install<Row>(&Recorder<typename Row::Routine>::Record);
        gArgs = {Arg{'?', 0, 0}};
    }

    // Distinct pointers, above 4 GiB on this platform, so a cut word would show.
    char* p[10];

private:
    // Only the addresses of these rows matter; the zeroed contents are never read.
    char mSlots[10][8] = {};
};

// Installs the recorder for HXRow_Name, calls HX_Name with Call, and compares what arrived with
// the listed Args. do/while(0) makes the macro one statement.
#define EXPECT_ARRIVE(Name, Call, ...)                                                                       \
    do                                                                                                       \
    {                                                                                                        \
        Record<HXRow_##Name>();                                                                              \
        HX_##Name Call;                                                                                      \
        EXPECT_EQ(gArgs, (std::vector<Arg>{__VA_ARGS__})) << "HX_" #Name;                                    \
    } while (0)

// One function of each argument shape the module calls.

TEST_F(HostCallArgumentsTest, WordsArrivePointerWide)
{
    // Expects an empty list: the block given to HX_CreateGroup is not among the arguments the
    // routine receives, and the seeded '?' must be gone.
    EXPECT_ARRIVE(CreateGroup, (cbp()));
    EXPECT_ARRIVE(GetClFillPat, (cbp(), p[0]), W(p[0]));
    EXPECT_ARRIVE(GetClColor, (cbp(), p[0], Any(p[1])), W(p[0]), W(p[1]));
    EXPECT_ARRIVE(GetEndPoints, (cbp(), Any(p[0]), Any(p[1]), Any(p[2])), W(p[0]), W(p[1]), W(p[2]));
    EXPECT_ARRIVE(GetClMarker, (cbp(), p[0], Any(p[1]), Any(p[2]), Any(p[3])), W(p[0]), W(p[1]), W(p[2]),
                  W(p[3]));
    EXPECT_ARRIVE(CreateControl, (cbp(), p[0], p[1], p[2], Any(p[3]), p[4]), W(p[0]), W(p[1]), W(p[2]),
                  W(p[3]), W(p[4]));
    EXPECT_ARRIVE(GetArcInfoN, (cbp(), Any(p[0]), Any(p[1]), Any(p[2]), Any(p[3]), Any(p[4]), Any(p[5])),
                  W(p[0]), W(p[1]), W(p[2]), W(p[3]), W(p[4]), W(p[5]));
    EXPECT_ARRIVE(GetListBrowserItemFillForeColor,
                  (cbp(), p[0], p[1], p[2], p[3], Any(p[4]), Any(p[5]), Any(p[6])), W(p[0]), W(p[1]), W(p[2]),
                  W(p[3]), W(p[4]), W(p[5]), W(p[6]));
    EXPECT_ARRIVE(GetMarkerChoice,
                  (cbp(), p[0], p[1], Any(p[2]), Any(p[3]), Any(p[4]), Any(p[5]), Any(p[6]), Any(p[7])),
                  W(p[0]), W(p[1]), W(p[2]), W(p[3]), W(p[4]), W(p[5]), W(p[6]), W(p[7]));
    // A number in a word keeps its sign.
    EXPECT_ARRIVE(SetObjectClass, (cbp(), Any(p[0]), -5), W(p[0]), W(intptr_t{-5}));
}

TEST_F(HostCallArgumentsTest, NarrowValuesArriveWidenedBySignedness)
{
    EXPECT_ARRIVE(GetLayoutFromRsrc, (cbp(), -2), I(-2));
    EXPECT_ARRIVE(SetCallBackInval, (cbp(), -1), I(-1));
    EXPECT_ARRIVE(SetModeValue, (cbp(), -2, -300), I(-2), I(-300));
    EXPECT_ARRIVE(EnableMode, (cbp(), -2, -1), I(-2), I(-1));
    EXPECT_ARRIVE(AddPullDownMenuItem, (cbp(), -2, Any(p[0])), I(-2), W(p[0]));
    // 0xFFFE must arrive as 65534, not -2, so this argument is zero-extended, while the -2 passed
    // to the functions above arrives as -2.
    EXPECT_ARRIVE(ColorIndexToRGB, (cbp(), 0xFFFE, Any(p[0])), I(65534), W(p[0]));
    EXPECT_ARRIVE(SetClLineWeight, (cbp(), p[0], -2), W(p[0]), I(-2));
    EXPECT_ARRIVE(SetClUseGraphic, (cbp(), p[0], -1), W(p[0]), I(-1));
    // 0xFE arrives as 254, so this narrow argument is treated as unsigned as well.
    EXPECT_ARRIVE(DefineCustomObject, (cbp(), Any(p[0]), 0xFE), W(p[0]), I(254));
    EXPECT_ARRIVE(StringToDouble, (cbp(), 0xFE, Any(p[0]), Any(p[1])), I(254), W(p[0]), W(p[1]));
    EXPECT_ARRIVE(CreateTabPane, (cbp(), p[0], -2, -300), W(p[0]), I(-2), I(-300));
    EXPECT_ARRIVE(SetVertexVis, (cbp(), Any(p[0]), -2, -1), W(p[0]), I(-2), I(-1));
    EXPECT_ARRIVE(GetVertexVis, (cbp(), Any(p[0]), -2, Any(p[1])), W(p[0]), I(-2), W(p[1]));
    EXPECT_ARRIVE(ConvertToPolygonN, (cbp(), Any(p[0]), -1, -2), W(p[0]), I(-1), I(-2));
    EXPECT_ARRIVE(AreListBrowserRadioColumnLinesEnabled, (cbp(), p[0], p[1], -2), W(p[0]), W(p[1]), I(-2));
    EXPECT_ARRIVE(EnableItem, (cbp(), p[0], p[1], -1), W(p[0]), W(p[1]), I(-1));
    EXPECT_ARRIVE(SetObjectPropertyChar, (cbp(), p[0], p[1], 0xFE), W(p[0]), W(p[1]), I(254));
    EXPECT_ARRIVE(SetProjection, (cbp(), Any(p[0]), -2, -1, 1), W(p[0]), I(-2), I(-1), I(1));
    EXPECT_ARRIVE(CreateCheckBoxGroupBox, (cbp(), p[0], -2, Any(p[1]), 0xFE), W(p[0]), I(-2), W(p[1]),
                  I(254));
    EXPECT_ARRIVE(CreateLayout, (cbp(), Any(p[0]), -1, Any(p[1]), Any(p[2])), W(p[0]), I(-1), W(p[1]),
                  W(p[2]));
    EXPECT_ARRIVE(SetClMarker, (cbp(), p[0], 0xFFFE, -2, -300), W(p[0]), I(65534), I(-2), I(-300));
    EXPECT_ARRIVE(AlignBottomEdge, (cbp(), p[0], p[1], -2, -300), W(p[0]), W(p[1]), I(-2), I(-300));
    EXPECT_ARRIVE(EnableListBrowserColumnTracking, (cbp(), p[0], p[1], -2, -1), W(p[0]), W(p[1]), I(-2),
                  I(-1));
    EXPECT_ARRIVE(GetChoiceText, (cbp(), p[0], p[1], -2, Any(p[2])), W(p[0]), W(p[1]), I(-2), W(p[2]));
    EXPECT_ARRIVE(AddChoice, (cbp(), p[0], p[1], Any(p[2]), -2), W(p[0]), W(p[1]), W(p[2]), I(-2));
    EXPECT_ARRIVE(CreateGroupBox, (cbp(), p[0], p[1], Any(p[2]), -1), W(p[0]), W(p[1]), W(p[2]), I(-1));
    EXPECT_ARRIVE(GetResourceString, (cbp(), -2, -300, Any(p[0]), -1, p[1]), I(-2), I(-300), W(p[0]), I(-1),
                  W(p[1]));
    EXPECT_ARRIVE(GetControlVertex, (cbp(), Any(p[0]), -2, Any(p[1]), Any(p[2]), Any(p[3])), W(p[0]), I(-2),
                  W(p[1]), W(p[2]), W(p[3]));
    EXPECT_ARRIVE(AddListBrowserImage, (cbp(), p[0], p[1], -2, -300, 7), W(p[0]), W(p[1]), I(-2), I(-300),
                  I(7));
    EXPECT_ARRIVE(SetListBrowserSelection, (cbp(), p[0], p[1], -2, -300, -1), W(p[0]), W(p[1]), I(-2),
                  I(-300), I(-1));
    EXPECT_ARRIVE(InsertListBrowserColumn, (cbp(), p[0], p[1], -2, Any(p[2]), -300), W(p[0]), W(p[1]), I(-2),
                  W(p[2]), I(-300));
    EXPECT_ARRIVE(FindListBrowserColumnDataItem, (cbp(), p[0], p[1], -2, Any(p[2]), Any(p[3])), W(p[0]),
                  W(p[1]), I(-2), W(p[2]), W(p[3]));
    EXPECT_ARRIVE(CreateEditText, (cbp(), p[0], p[1], Any(p[2]), -2, -300), W(p[0]), W(p[1]), W(p[2]), I(-2),
                  I(-300));
    EXPECT_ARRIVE(EnableListBrowserDropOnIndices, (cbp(), p[0], p[1], p[2], p[3], -1), W(p[0]), W(p[1]),
                  W(p[2]), W(p[3]), I(-1));
    EXPECT_ARRIVE(SetListBrowserItemTextStyle, (cbp(), p[0], p[1], p[2], p[3], 0xFE), W(p[0]), W(p[1]),
                  W(p[2]), W(p[3]), I(254));
    EXPECT_ARRIVE(CreateResizableLayout, (cbp(), Any(p[0]), -1, Any(p[1]), Any(p[2]), 1, -1), W(p[0]), I(-1),
                  W(p[1]), W(p[2]), I(1), I(-1));
    EXPECT_ARRIVE(SetListBrowserItemInfo, (cbp(), p[0], p[1], -2, -300, Any(p[2]), 7), W(p[0]), W(p[1]),
                  I(-2), I(-300), W(p[2]), I(7));
    EXPECT_ARRIVE(GetListBrowserItemInfo, (cbp(), p[0], p[1], -2, -300, Any(p[2]), Any(p[3])), W(p[0]),
                  W(p[1]), I(-2), I(-300), W(p[2]), W(p[3]));
    EXPECT_ARRIVE(SetEdgeBinding, (cbp(), p[0], p[1], -1, 1, -1, 1), W(p[0]), W(p[1]), I(-1), I(1), I(-1),
                  I(1));
    EXPECT_ARRIVE(AlertInform, (cbp(), Any(p[0]), Any(p[1]), -1, Any(p[2]), Any(p[3]), Any(p[4])), W(p[0]),
                  W(p[1]), I(-1), W(p[2]), W(p[3]), W(p[4]));
    EXPECT_ARRIVE(InsertListBrowserColumnDataItem, (cbp(), p[0], p[1], -2, Any(p[2]), -300, 7, p[3]), W(p[0]),
                  W(p[1]), I(-2), W(p[2]), I(-300), I(7), W(p[3]));
    EXPECT_ARRIVE(GetListBrowserColumnDataItemInfo,
                  (cbp(), p[0], p[1], -2, -300, Any(p[2]), Any(p[3]), Any(p[4]), Any(p[5])), W(p[0]), W(p[1]),
                  I(-2), I(-300), W(p[2]), W(p[3]), W(p[4]), W(p[5]));
    EXPECT_ARRIVE(AlertQuestion,
                  (cbp(), Any(p[0]), Any(p[1]), -2, Any(p[2]), Any(p[3]), Any(p[4]), Any(p[5]), Any(p[6]),
                   Any(p[7]), Any(p[8])),
                  W(p[0]), W(p[1]), I(-2), W(p[2]), W(p[3]), W(p[4]), W(p[5]), W(p[6]), W(p[7]), W(p[8]));
    // 0x80 must arrive as 128, not -128, next to 254 and 1, after seven words.
    EXPECT_ARRIVE(UpdateCustomControlScrollArea,
                  (cbp(), p[0], p[1], p[2], p[3], p[4], p[5], p[6], 0xFE, 0x80, 1), W(p[0]), W(p[1]), W(p[2]),
                  W(p[3]), W(p[4]), W(p[5]), W(p[6]), I(254), I(128), I(1));
}

TEST_F(HostCallArgumentsTest, EightByteValuesArriveByValueOrThroughAnAddress)
{
    // 2.25 arrives through an address (R), while SetClColor below receives 1.5 by value (D). The
    // two shapes cannot be swapped.
    EXPECT_ARRIVE(CoordLengthToPageLengthN, (cbp(), 2.25, p[0]), R(2.25), W(p[0]));
    EXPECT_ARRIVE(SetLayerScaleN, (cbp(), Any(p[0]), 2.25), W(p[0]), R(2.25));
    EXPECT_ARRIVE(SetClColor, (cbp(), p[0], 1.5), W(p[0]), D(1.5));
    EXPECT_ARRIVE(SetArcAnglesN, (cbp(), Any(p[0]), 2.25, -4.5), W(p[0]), R(2.25), R(-4.5));
    EXPECT_ARRIVE(RotateObjectN, (cbp(), Any(p[0]), Any(p[1]), 2.25), W(p[0]), W(p[1]), R(2.25));
    EXPECT_ARRIVE(MoveObject3D, (cbp(), Any(p[0]), 2.25, -4.5, 8.0), W(p[0]), R(2.25), R(-4.5), R(8.0));
    EXPECT_ARRIVE(SetEditReal, (cbp(), p[0], p[1], -2, 1.5), W(p[0]), W(p[1]), I(-2), D(1.5));
    EXPECT_ARRIVE(CreateTextBlock, (cbp(), Any(p[0]), Any(p[1]), -1, 2.25), W(p[0]), W(p[1]), I(-1), R(2.25));
    EXPECT_ARRIVE(DoubleToString, (cbp(), 0xFE, 0x80, 1, 2.25, Any(p[0])), I(254), I(128), I(1), R(2.25),
                  W(p[0]));
    EXPECT_ARRIVE(AddVertex, (cbp(), Any(p[0]), Any(p[1]), p[2], 2.25, -1), W(p[0]), W(p[1]), W(p[2]),
                  R(2.25), I(-1));
    EXPECT_ARRIVE(CreateEditReal, (cbp(), p[0], p[1], p[2], 1.5, -2), W(p[0]), W(p[1]), W(p[2]), D(1.5),
                  I(-2));
    EXPECT_ARRIVE(SetVertex, (cbp(), Any(p[0]), -2, Any(p[1]), p[2], 2.25, -1), W(p[0]), I(-2), W(p[1]),
                  W(p[2]), R(2.25), I(-1));
    EXPECT_ARRIVE(InsertVertex, (cbp(), Any(p[0]), Any(p[1]), -2, p[2], 2.25, -1), W(p[0]), W(p[1]), I(-2),
                  W(p[2]), R(2.25), I(-1));
    // Mixes both integer widenings with three doubles by value; 0xFFFE again arrives as 65534.
    EXPECT_ARRIVE(SetMarkerChoice, (cbp(), p[0], p[1], 0xFFFE, -1, 1.5, -2.5, 0xFE, 3.25), W(p[0]), W(p[1]),
                  I(65534), I(-1), D(1.5), D(-2.5), I(254), D(3.25));
}

TEST_F(HostCallArgumentsTest, ConstantOneAndBlockArriveAfterTheCallersArguments)
{
    // The routine receives a trailing I(1) that the caller never passed, after all of the caller's
    // arguments.
    EXPECT_ARRIVE(CreateLocus3D, (cbp(), Any(p[0])), W(p[0]), I(1));
    EXPECT_ARRIVE(GetEntityMatrix, (cbp(), Any(p[0]), Any(p[1])), W(p[0]), W(p[1]), I(1));
    EXPECT_ARRIVE(GetProgramVariable, (cbp(), -2, p[0]), I(-2), W(p[0]), I(1));
    EXPECT_ARRIVE(GetObjectVariable, (cbp(), Any(p[0]), -2, p[1]), W(p[0]), I(-2), W(p[1]), I(1));
    EXPECT_ARRIVE(CreateCustomObjectPath, (cbp(), Any(p[0]), Any(p[1]), Any(p[2])), W(p[0]), W(p[1]), W(p[2]),
                  I(1));
    EXPECT_ARRIVE(CreateCustomObject, (cbp(), Any(p[0]), Any(p[1]), 2.25), W(p[0]), W(p[1]), R(2.25), I(1));
    // Here the block, not the constant 1, is appended after the caller's arguments.
    EXPECT_ARRIVE(ForEachObject, (cbp(), -2, p[0], p[1]), I(-2), W(p[0]), W(p[1]), C(cbp()));
}

TEST_F(HostCallArgumentsTest, BorderRecordsArriveByValueInTheirOrder)
{
    // Codes alternate in sign and end at -32768, the smallest int16_t value, so each sign
    // extension is checked in all six positions.
    const HXBorderRecord borders[6] = {{0.25, 1}, {0.5, -2}, {0.75, 3}, {1.0, -4}, {1.25, 5}, {1.5, -32768}};
    EXPECT_ARRIVE(
        SetWSCellAllBorders,
        (cbp(), p[0], p[1], p[2], borders[0], borders[1], borders[2], borders[3], borders[4], borders[5]),
        W(p[0]), W(p[1]), W(p[2]), B(0.25, 1), B(0.5, -2), B(0.75, 3), B(1.0, -4), B(1.25, 5),
        B(1.5, -32768));
}

TEST_F(HostCallArgumentsTest, ColourRecordArrivesAsTheBitsOfOneEightByteValue)
{
    // Static so that the captureless lambda can write it and still convert to the routine's
    // function-pointer type.
    static HXColorRecord gArrived;
    // The routine takes the record as one double. memcpy copies its bytes back into an
    // HXColorRecord to read the fields.
    host.Routines().Install<HXRow_SetClColor>([](intptr_t, double colors)
                                              { std::memcpy(&gArrived, &colors, sizeof gArrived); });
    // The record {1, 2, -3, 255} is packed into the double argument, and 3 goes in as the word.
    HX_SetClColor(cbp(), 3, HXColorRecord{1, 2, -3, 255});
    EXPECT_EQ(gArrived.fillFore, 1);
    EXPECT_EQ(gArrived.fillBack, 2);
    // -3 and 255 must come back unchanged, so the packing keeps signs and full byte values.
    EXPECT_EQ(gArrived.penFore, -3);
    EXPECT_EQ(gArrived.penBack, 255);
}

} // namespace
