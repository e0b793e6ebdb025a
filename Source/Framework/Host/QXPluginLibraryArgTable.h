// Arguments of a call into another plug-in library: a table of typed slots that
// the host hands to the callee, and one accessor per slot that reads and writes
// it by kind and records the type code the host expects.
#pragma once

#include "Framework/Base/TXString.h"
#include "PluginLibraryArgTable.h"
#include "QXTypes.h"
#include "WorldGeometry.h"

#include <cstdint>

namespace QXFC::PluginSupport
{
// The value kinds of a slot and the type codes their accessors write.
enum class EPluginArgKind
{
    Integer,
    Long,
    Real,
    Angle,
    Distance,
    Point,
    Point3D,
    Vector,
    Boolean,
    String,
    Char,
    DynText,
    DynTextHandle,
    Handle,
    VoidPtr,
    FunctionRef,
    ProcedureRef,
};

struct SPluginArgCodes
{
    EPluginArgKind kind;
    short setter;   // written by the setter, 0 for a kind without one
    short keep[2];  // codes a setter leaves in place (0 for none)
    short variable; // written by the Var getter (and the reference getters) on a slot with code 0
};

// clang-format off
inline constexpr SPluginArgCodes kPluginArgCodes[] = {
    {EPluginArgKind::Integer,       1,  {2, 40},  2},
    {EPluginArgKind::Long,          3,  {4, 41},  4},
    {EPluginArgKind::Real,          5,  {6, 43},  6},
    {EPluginArgKind::Angle,         7,  {0, 0},   0},
    {EPluginArgKind::Distance,      8,  {0, 0},   0},
    {EPluginArgKind::Point,         9,  {11, 47}, 11},
    {EPluginArgKind::Point3D,       12, {13, 0},  13},
    {EPluginArgKind::Vector,        14, {0, 0},   15},
    {EPluginArgKind::Boolean,       16, {17, 42}, 17},
    {EPluginArgKind::String,        18, {19, 45}, 19},
    {EPluginArgKind::Char,          0,  {0, 0},   21},
    {EPluginArgKind::DynText,       22, {0, 0},   22},
    {EPluginArgKind::DynTextHandle, 23, {0, 0},   0},
    {EPluginArgKind::Handle,        25, {26, 44}, 26},
    {EPluginArgKind::VoidPtr,       36, {0, 0},   0},
    {EPluginArgKind::FunctionRef,   0,  {0, 0},   37},
    {EPluginArgKind::ProcedureRef,  0,  {0, 0},   36},
};
// clang-format on

class QXPluginLibraryArgument
{
public:
    QXPluginLibraryArgument() = default;
    explicit QXPluginLibraryArgument(PluginLibraryArg* slot) : fSlot(slot) {}
    // Frees host memory this argument obtained for a dynamic text (code 22).
    virtual ~QXPluginLibraryArgument();
    QXPluginLibraryArgument(const QXPluginLibraryArgument&) = delete;
    QXPluginLibraryArgument& operator=(const QXPluginLibraryArgument&) = delete;

    void Bind(PluginLibraryArg* slot) { fSlot = slot; }
    short GetType() const { return fSlot->type; }
    bool OwnsMemory() const { return fOwnsMemory; }
    // Frees what the argument owns and empties the slot.
    void Clear();

    // Getters read the value whatever the code; setters write code and value;
    // each Var getter hands out the value's address for the callee to fill.
    short GetArgInteger() const;
    void SetArgInteger(short value);
    short* GetArgIntegerVar();
    int32_t GetArgLong() const;
    void SetArgLong(int32_t value);
    int32_t* GetArgLongVar();
    double GetArgReal() const;
    void SetArgReal(double value);
    double* GetArgRealVar();
    double GetArgAngle() const;
    void SetArgAngle(double degrees);
    double GetArgDistance() const;
    void SetArgDistance(double distance);
    WorldPt GetArgPoint() const;
    void SetArgPoint(const WorldPt& point);
    WorldPt* GetArgPointVar();
    WorldPt3 GetArg3DPoint() const;
    void SetArg3DPoint(const WorldPt3& point);
    WorldPt3* GetArg3DPointVar();
    WorldPt3 GetArgVector() const;
    void SetArgVector(const WorldPt3& vector);
    WorldPt3* GetArgVectorVar();
    bool GetArgBoolean() const;
    void SetArgBoolean(bool value);
    Boolean* GetArgBooleanVar();
    char GetArgChar() const;
    char* GetArgCharVar();
    TXString GetArgString() const;
    // The length byte and up to 255 characters.
    void SetArgString(const TXString& text);
    unsigned char* GetArgStringVar();
    void* GetArgVoidPtr() const;
    void SetArgVoidPtr(void* pointer);
    Handle GetArgHandle() const;
    void SetArgHandle(Handle h);
    Handle* GetArgHandleVar();

    // A string-coded slot gives its length-prefixed text, any other the text at
    // the dynamic-text pointer (empty when null).
    TXString GetArgDynArrayChar();
    // The text into host memory with its terminating NUL (code 22), owned here.
    void SetArgDynArrayChar(const TXString& text);
    // The text into a new host handle (code 23), which stays with the host.
    void SetArgDynArrayCharVar(const TXString& text);
    void* GetArgFunctionRef();
    void* GetArgProcedureRef();

private:
    template <class T> T Read(std::size_t offset = 0) const;
    template <class T> void Write(T value, std::size_t offset = 0);
    template <class T> T* Address();
    // Before a setter writes: frees owned memory and sets the code its kind calls for.
    void PrepareSet(EPluginArgKind kind);
    void MarkVariable(EPluginArgKind kind);
    void ReleaseOwned();

    PluginLibraryArg* fSlot = nullptr;
    bool fOwnsMemory = false;
};

class QXPluginLibraryArgTable
{
public:
    // Uses its own record, all zero.
    QXPluginLibraryArgTable();
    // Uses the caller's record as it stands.
    explicit QXPluginLibraryArgTable(PluginLibraryArgTable* record);
    virtual ~QXPluginLibraryArgTable();
    QXPluginLibraryArgTable(const QXPluginLibraryArgTable&) = delete;
    QXPluginLibraryArgTable& operator=(const QXPluginLibraryArgTable&) = delete;

    // Slots 0 to 9; the caller keeps the index in range.
    QXPluginLibraryArgument& GetArgument(int index) { return fArguments[index]; }
    QXPluginLibraryArgument& GetResult() { return fResult; }
    // Frees what the arguments own and empties every slot of the record in use.
    void Reset();

    operator PluginLibraryArgTable*() { return fRecord; }

private:
    void BindAll();

    PluginLibraryArgTable fOwnRecord{};
    PluginLibraryArgTable* fRecord;
    // Destroyed in reverse: the result first, then the arguments from the last.
    QXPluginLibraryArgument fArguments[kPluginLibraryArgCount];
    QXPluginLibraryArgument fResult;
};
} // namespace QXFC::PluginSupport
