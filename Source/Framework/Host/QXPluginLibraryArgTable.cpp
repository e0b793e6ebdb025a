/*
 * Wraps the slots of a plug-in library argument record so that each accessor reads or writes a
 * value by kind at the start of the slot's value bytes and keeps the slot's type code in line with
 * the kPluginArgCodes row for that kind. Setters go through PrepareSet, and Var and reference
 * getters through MarkVariable, while plain getters read whatever bytes are there. Dynamic-text
 * setters take host memory and mark the argument as its owner. ReleaseOwned, run by every setter,
 * by Clear and by the destructor, frees that memory while the slot still carries code 22. The
 * table binds one argument to each record slot plus one to the result, using either its own zeroed
 * record or the caller's.
 */
#include "Framework/Host/QXPluginLibraryArgTable.h"

#include "BlockBytes.h"
#include "Framework/HostAccess/SDKAccess.h"

#include <cstring>

namespace QXFC::PluginSupport
{
namespace
{
// Finds the row for a kind by linear search; a kind with no row falls back to the first row, the
// Integer codes.
const SPluginArgCodes& CodesOf(EPluginArgKind kind)
{
    for (const SPluginArgCodes& codes : kPluginArgCodes)
        if (codes.kind == kind) return codes;
    return kPluginArgCodes[0];
}

constexpr short kDynTextCode = 22;
constexpr short kStringCode = 18;
} // namespace

// ---- QXPluginLibraryArgument ----

QXPluginLibraryArgument::~QXPluginLibraryArgument()
{
    // An unbound argument has no slot to inspect, so nothing is released.
    if (fSlot != nullptr) ReleaseOwned();
}

template <class T> T QXPluginLibraryArgument::Read(std::size_t offset) const
{
    return ReadAt<T>(fSlot->value, offset);
}

template <class T> void QXPluginLibraryArgument::Write(T value, std::size_t offset)
{
    WriteAt<T>(fSlot->value, offset, value);
}

template <class T> T* QXPluginLibraryArgument::Address()
{
    return reinterpret_cast<T*>(fSlot->value);
}

void QXPluginLibraryArgument::ReleaseOwned()
{
    // Only code 22 text is freed; a handle from SetArgDynArrayCharVar (code 23) just loses the
    // owned flag and stays allocated.
    if (fOwnsMemory && fSlot->type == kDynTextCode)
    {
        void* text = Read<void*>(kDynTextPointerOffset);
        if (text != nullptr) QXFC::SDK().DisposePtr(text);
        // Nulling the pointer keeps the slot from holding an address that has just been freed.
        Write<void*>(nullptr, kDynTextPointerOffset);
    }
    fOwnsMemory = false;
}

void QXPluginLibraryArgument::Clear()
{
    ReleaseOwned();
    // Zeroes the whole slot, type code included, so the next setter or Var getter starts from code
    // 0.
    std::memset(fSlot, 0, sizeof *fSlot);
}

void QXPluginLibraryArgument::PrepareSet(EPluginArgKind kind)
{
    ReleaseOwned();
    const SPluginArgCodes& codes = CodesOf(kind);
    // An empty code, or one outside the kind's keep pair, becomes the setter code, while a keep
    // code stays. For Integer, code 2 or 40 stays, and 0 or 5 becomes 1. The zero test comes first
    // because rows such as Angle have keep codes of 0, which would otherwise leave an empty slot
    // uncoded.
    if (fSlot->type == 0 || (fSlot->type != codes.keep[0] && fSlot->type != codes.keep[1]))
        fSlot->type = codes.setter;
}

void QXPluginLibraryArgument::MarkVariable(EPluginArgKind kind)
{
    // Only an empty slot is coded; a slot already set keeps its code, so a Var getter called after
    // a setter leaves the setter's code in place.
    if (fSlot->type == 0) fSlot->type = CodesOf(kind).variable;
}

short QXPluginLibraryArgument::GetArgInteger() const
{
    return Read<int16_t>();
}

void QXPluginLibraryArgument::SetArgInteger(short value)
{
    PrepareSet(EPluginArgKind::Integer);
    Write<int16_t>(value);
}

short* QXPluginLibraryArgument::GetArgIntegerVar()
{
    MarkVariable(EPluginArgKind::Integer);
    return Address<short>();
}

int32_t QXPluginLibraryArgument::GetArgLong() const
{
    return Read<int32_t>();
}

void QXPluginLibraryArgument::SetArgLong(int32_t value)
{
    PrepareSet(EPluginArgKind::Long);
    Write<int32_t>(value);
}

int32_t* QXPluginLibraryArgument::GetArgLongVar()
{
    MarkVariable(EPluginArgKind::Long);
    return Address<int32_t>();
}

double QXPluginLibraryArgument::GetArgReal() const
{
    return Read<double>();
}

void QXPluginLibraryArgument::SetArgReal(double value)
{
    PrepareSet(EPluginArgKind::Real);
    Write<double>(value);
}

double* QXPluginLibraryArgument::GetArgRealVar()
{
    MarkVariable(EPluginArgKind::Real);
    return Address<double>();
}

double QXPluginLibraryArgument::GetArgAngle() const
{
    return Read<double>();
}

void QXPluginLibraryArgument::SetArgAngle(double degrees)
{
    PrepareSet(EPluginArgKind::Angle);
    Write<double>(degrees);
}

double QXPluginLibraryArgument::GetArgDistance() const
{
    return Read<double>();
}

void QXPluginLibraryArgument::SetArgDistance(double distance)
{
    PrepareSet(EPluginArgKind::Distance);
    Write<double>(distance);
}

WorldPt QXPluginLibraryArgument::GetArgPoint() const
{
    return Read<WorldPt>();
}

void QXPluginLibraryArgument::SetArgPoint(const WorldPt& point)
{
    PrepareSet(EPluginArgKind::Point);
    Write<WorldPt>(point);
}

WorldPt* QXPluginLibraryArgument::GetArgPointVar()
{
    MarkVariable(EPluginArgKind::Point);
    return Address<WorldPt>();
}

WorldPt3 QXPluginLibraryArgument::GetArg3DPoint() const
{
    return Read<WorldPt3>();
}

void QXPluginLibraryArgument::SetArg3DPoint(const WorldPt3& point)
{
    PrepareSet(EPluginArgKind::Point3D);
    Write<WorldPt3>(point);
}

WorldPt3* QXPluginLibraryArgument::GetArg3DPointVar()
{
    MarkVariable(EPluginArgKind::Point3D);
    return Address<WorldPt3>();
}

WorldPt3 QXPluginLibraryArgument::GetArgVector() const
{
    return Read<WorldPt3>();
}

void QXPluginLibraryArgument::SetArgVector(const WorldPt3& vector)
{
    PrepareSet(EPluginArgKind::Vector);
    Write<WorldPt3>(vector);
}

WorldPt3* QXPluginLibraryArgument::GetArgVectorVar()
{
    MarkVariable(EPluginArgKind::Vector);
    return Address<WorldPt3>();
}

bool QXPluginLibraryArgument::GetArgBoolean() const
{
    // Any nonzero first byte reads as true.
    return Read<uint8_t>() != 0;
}

void QXPluginLibraryArgument::SetArgBoolean(bool value)
{
    PrepareSet(EPluginArgKind::Boolean);
    Write<uint8_t>(value ? 1 : 0);
}

Boolean* QXPluginLibraryArgument::GetArgBooleanVar()
{
    MarkVariable(EPluginArgKind::Boolean);
    return Address<Boolean>();
}

char QXPluginLibraryArgument::GetArgChar() const
{
    return Read<char>();
}

char* QXPluginLibraryArgument::GetArgCharVar()
{
    MarkVariable(EPluginArgKind::Char);
    return Address<char>();
}

TXString QXPluginLibraryArgument::GetArgString() const
{
    // Builds the text from the slot's length-prefixed bytes.
    return TXString(fSlot->value);
}

void QXPluginLibraryArgument::SetArgString(const TXString& text)
{
    PrepareSet(EPluginArgKind::String);
    const auto* pascal = static_cast<const unsigned char*>(text);
    // Copies the length byte and that many characters, so a three-character text takes four bytes.
    std::memcpy(fSlot->value, pascal, 1u + pascal[0]);
}

unsigned char* QXPluginLibraryArgument::GetArgStringVar()
{
    MarkVariable(EPluginArgKind::String);
    return fSlot->value;
}

void* QXPluginLibraryArgument::GetArgVoidPtr() const
{
    return Read<void*>();
}

void QXPluginLibraryArgument::SetArgVoidPtr(void* pointer)
{
    PrepareSet(EPluginArgKind::VoidPtr);
    Write<void*>(pointer);
}

Handle QXPluginLibraryArgument::GetArgHandle() const
{
    return Read<Handle>();
}

void QXPluginLibraryArgument::SetArgHandle(Handle h)
{
    PrepareSet(EPluginArgKind::Handle);
    Write<Handle>(h);
}

Handle* QXPluginLibraryArgument::GetArgHandleVar()
{
    MarkVariable(EPluginArgKind::Handle);
    return Address<Handle>();
}

TXString QXPluginLibraryArgument::GetArgDynArrayChar()
{
    MarkVariable(EPluginArgKind::DynText);
    // MarkVariable runs first, so an empty slot gets code 22 and then reads as dynamic text; a
    // string-coded slot (18) is read as length-prefixed text instead.
    if (fSlot->type == kStringCode) return GetArgString();
    const auto* text = Read<const char*>(kDynTextPointerOffset);
    const int32_t length = Read<int32_t>(kDynTextLengthOffset);
    TXString result;
    // A null pointer or a length of zero or less gives an empty text.
    if (text != nullptr && length > 0) result.SetEqual(text, static_cast<uint32_t>(length));
    return result;
}

void QXPluginLibraryArgument::SetArgDynArrayChar(const TXString& text)
{
    const uint32_t length = text.GetLength();
    // Memory is taken before the slot is touched, so a failed allocation leaves the slot and any
    // owned text as they were; the extra byte holds the terminating NUL.
    auto* memory = static_cast<char*>(QXFC::SDK().NewPtr(length + 1));
    if (memory == nullptr) return;
    std::memcpy(memory, text.GetCharPtr(), length + 1);
    // PrepareSet frees previously owned text before the new pointer overwrites it.
    PrepareSet(EPluginArgKind::DynText);
    Write<Handle>(nullptr, kDynTextHandleOffset);
    Write<char*>(memory, kDynTextPointerOffset);
    Write<int32_t>(static_cast<int32_t>(length), kDynTextLengthOffset);
    fOwnsMemory = true;
}

void QXPluginLibraryArgument::SetArgDynArrayCharVar(const TXString& text)
{
    const uint32_t length = text.GetLength();
    Handle h = QXFC::SDK().NewHandle(length);
    // Both a null handle and an empty master pointer count as failure, again before the slot
    // changes.
    if (h == nullptr || *h == nullptr) return;
    // No terminator is copied: the handle holds exactly length bytes.
    std::memcpy(*h, text.GetCharPtr(), length);
    PrepareSet(EPluginArgKind::DynTextHandle);
    Write<Handle>(h, kDynTextHandleOffset);
    Write<char*>(nullptr, kDynTextPointerOffset);
    Write<int32_t>(static_cast<int32_t>(length), kDynTextLengthOffset);
    fOwnsMemory = true;
}

void* QXPluginLibraryArgument::GetArgFunctionRef()
{
    MarkVariable(EPluginArgKind::FunctionRef);
    // The reference is read as a pointer at the start of the value bytes, after an empty slot is
    // coded for the kind.
    return Read<void*>();
}

void* QXPluginLibraryArgument::GetArgProcedureRef()
{
    MarkVariable(EPluginArgKind::ProcedureRef);
    return Read<void*>();
}

// ---- QXPluginLibraryArgTable ----

QXPluginLibraryArgTable::QXPluginLibraryArgTable() : fRecord(&fOwnRecord)
{
    BindAll();
}

QXPluginLibraryArgTable::QXPluginLibraryArgTable(PluginLibraryArgTable* record)
    : fRecord(record != nullptr ? record : &fOwnRecord)
{
    BindAll();
}

QXPluginLibraryArgTable::~QXPluginLibraryArgTable() = default;

void QXPluginLibraryArgTable::BindAll()
{
    for (int i = 0; i < kPluginLibraryArgCount; ++i)
        fArguments[i].Bind(&fRecord->args[i]);
    fResult.Bind(&fRecord->result);
}

void QXPluginLibraryArgTable::Reset()
{
    // Clear releases owned text before zeroing, so emptying a reused record loses no host memory.
    for (QXPluginLibraryArgument& argument : fArguments)
        argument.Clear();
    fResult.Clear();
}
} // namespace QXFC::PluginSupport
