/*
 * Keeps the session's parametric object types and their objects. Each type comes either from a
 * parametric extension (RegisterType, LoadType) or from DefineType, and owns a record format in
 * the drawing that holds its parameters' defaults. NewObject makes a parametric node whose
 * kindState holds an ObjectState with the type's index in mTypes, and attaches a default record of
 * that format; parameter reads and writes walk the format's field list against the record's bytes.
 * Reset and Run regenerate an object by deleting its members and calling the extension's
 * Recalculate with the object as creation container, queueing requests made during a regeneration
 * and deferring them all while callbacks are off. The constructor installs a resource hook and an
 * extended-properties provider, and the destructor removes both.
 */
#include "Parametric/ParametricService.h"

#include "Core/TextReceivers.h"
#include "Drawing/Drawing.h"
#include "Drawing/UnitTexts.h"
#include "Memory/LowMemory.h"
#include "Parametric/RecordBlocks.h"
#include "Registry/Registry.h"
#include "Resources/Resources.h"

#include "BlockBytes.h"
#include "RecordBlockLayout.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace StandIn
{
using namespace Quadrix::Extension;

namespace
{
// These names are set as properties on attached parts; Part finds a part only by the property, so
// each role must stay distinct.
constexpr const char* kPathRole = "parametric path";
constexpr const char* kProfileRole = "parametric profile";
// A sink that asks for its own reset on every regeneration stops here.
constexpr std::size_t kMaxChainedRegenerations = 256;
// More parameters than a record's 16-bit offsets could hold.
constexpr uint32_t kMaxParams = 4096;

// The types and IDs of the resources BuildParamResources synthesises, which PluginResource later
// serves.
constexpr ResType kParamDefsType = MakeResType("Prm#");
constexpr ResType kChoicesType = MakeResType("Chc#");
constexpr int16_t kParamDefsID = 128;
constexpr int16_t kFirstChoicesID = 128;
// "Prm#" 128: a 16-bit count, then 388-byte entries from byte 2.
constexpr std::size_t kParamEntrySize = 388;
// Entry layout worked through: the universal name takes a length byte and at most 63 characters
// (bytes 0 to 63), the localized name a length byte and up to 255 characters (64 to 319), the kind
// byte sits at 385 and the 16-bit choices ID at 386 and 387, ending at 388.
constexpr std::size_t kParamUniversalNameOffset = 0;
constexpr std::size_t kParamUniversalNameLimit = 63;
constexpr std::size_t kParamLocalizedNameOffset = 64;
constexpr std::size_t kParamKindOffset = 385;
constexpr std::size_t kParamChoicesIDOffset = 386;
constexpr uint8_t kChoiceParamKind = 8;
// "Chc#": a 16-bit count, then 512-byte entries from byte 2.
constexpr std::size_t kChoiceEntrySize = 512;
// In each 512-byte choice entry the universal text takes bytes 0 to 255 and the localized text
// starts at byte 256.
constexpr std::size_t kChoiceLocalizedOffset = 256;
constexpr std::size_t kCountBytes = 2;
constexpr std::size_t kPascalLimit = 255;

// ASCII-only lowering, so the comparison does not depend on the locale.
char Lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Case-insensitive equality, used for type names and for the "true" default.
bool SameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

// Only spaces are stripped; tabs or line ends stay part of the text.
std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// Writes a Pascal string in place: the byte at `at` gets the length, and the characters replace
// exactly that many bytes, so the string's size never changes. The caller must already have sized
// `bytes` to hold at + 1 + limit; with limit 63, "Width" writes 5 followed by the five characters.
void PutPascal(std::string& bytes, std::size_t at, std::string_view text, std::size_t limit)
{
    const std::size_t length = std::min(text.size(), limit);
    bytes[at] = static_cast<char>(length);
    bytes.replace(at + 1, length, text.substr(0, length));
}

void PutCount(std::string& bytes, std::size_t count)
{
    // Counts above 32767 are written as 32767, in the machine's own byte order.
    const auto n = static_cast<int16_t>(std::min<std::size_t>(count, std::numeric_limits<int16_t>::max()));
    std::memcpy(bytes.data(), &n, sizeof n);
}

// A parameter's default as its field holds it: the metric text (the stand-in
// works in millimetres), else the imperial one; a text that does not read
// leaves the field's zero value.
FieldDefault DefaultOf(const ParametricParam& param, const ProgramVariables& variables)
{
    // The metric default wins whenever it is non-empty; text styles keep the untrimmed text, and
    // every other style is read from the trimmed one, so "  42 " gives the integer 42.
    FieldDefault field;
    field.name = param.universalName;
    field.style = param.style;
    const std::string& given = param.metricDefault.empty() ? param.imperialDefault : param.metricDefault;
    const std::string_view text = Trimmed(given);
    if (RecordBlocks::IsTextStyle(param.style))
    {
        field.text = given;
        return field;
    }
    switch (param.style)
    {
    case 1:
    case 16:
    case 17:
        // from_chars reads a leading number ("12abc" gives 12) and leaves the integer untouched
        // when there is none.
        std::from_chars(text.data(), text.data() + text.size(), field.integer);
        break;
    case 2:
        // Only "true" in any case, or "1", counts as set; "yes" or "2" give false.
        field.flag = SameName(text, "true") || text == "1";
        break;
    case 7:
        // A failed parse is forced back to zero so that no half-read value survives.
        if (!UnitTexts::ParseDimension(text, field.real)) field.real = 0.0;
        break;
    case 20:
        if (!UnitTexts::ParseAngle(text, field.real)) field.real = 0.0;
        break;
    default:
        if (!UnitTexts::ParseNumber(0, text, variables, field.real)) field.real = 0.0;
        break;
    }
    return field;
}
} // namespace

// The resource hook captures `this`, which is why the destructor must remove it before the service
// goes away.
ParametricService::ParametricService(Drawing& drawing, ExtensionHost& extensions, Registry& registry,
                                     Resources& resources)
    : mDrawing(drawing), mExtensions(extensions), mRegistry(registry), mResources(resources)
{
    mRegistry.Offer(IID_ExtendedProps, &mProps);
    mResources.SetPluginResources([this](ResType type, int16_t id) { return PluginResource(type, id); });
}

ParametricService::~ParametricService()
{
    // The hooks come off in the reverse order of their installation.
    mResources.SetPluginResources(nullptr);
    mRegistry.Withdraw(IID_ExtendedProps);
}

// ---- Types ----

bool ParametricService::Alive(const ExtensionHost::Extension* extension) const
{
    // An extension pointer kept in a type is only used while it is still among the host's created
    // extensions, so a type whose extension was destroyed, or which never had one, counts as dead.
    if (extension == nullptr) return false;
    const auto& created = mExtensions.Created();
    return std::any_of(created.begin(), created.end(), [&](const auto& e) { return e.get() == extension; });
}

// Repeated calls for the same extension answer the type already registered. A null, empty or
// already-taken name (compared case-insensitively) rejects the extension; since the type is built
// locally and only appended at the end, any rejection leaves mTypes untouched.
const ParametricType* ParametricService::RegisterType(ExtensionHost::Extension& extension)
{
    for (const ParametricType& type : mTypes)
        if (type.extension == &extension) return &type;
    auto* object = static_cast<IExtensionParametric*>(extension.object);
    const char* name = object->GetUniversalName();
    if (name == nullptr || *name == '\0' || FindType(name) != nullptr) return nullptr;

    ParametricType type;
    type.universalName = name;
    const char* localized = object->GetLocalizedName();
    type.localizedName = localized != nullptr ? localized : "";
    type.extension = &extension;
    if (IParametricParamsProvider* provider = mExtensions.Parameters(extension))
    {
        const uint32_t count = provider->GetParamsCount();
        // One oversized count rejects the whole type rather than truncating its parameters.
        if (count > kMaxParams) return nullptr;
        for (uint32_t i = 0; i < count; ++i)
        {
            ParametricParam param;
            TextOut universal, imperial, metric;
            EFieldStyle style = 0;
            // Any parameter the provider cannot describe rejects the whole type.
            if (!provider->GetParamAt(i, universal, style)) return nullptr;
            param.universalName = universal.text;
            param.style = style;
            const char* paramName = provider->GetParamNameAt(i);
            param.localizedName = paramName != nullptr ? paramName : "";
            provider->GetParamDefValueImperial(i, imperial);
            provider->GetParamDefValueMetric(i, metric);
            param.imperialDefault = imperial.text;
            param.metricDefault = metric.text;
            TextListOut choices, localizedChoices;
            // Choices are kept only when the call succeeds with at least one entry; the localized
            // list may be shorter, and BuildParamResources then leaves the missing entries blank.
            if (provider->GetParamChoices(i, choices, localizedChoices) && !choices.texts.empty())
            {
                param.hasChoices = true;
                param.choices = std::move(choices.texts);
                param.localizedChoices = std::move(localizedChoices.texts);
            }
            type.params.push_back(std::move(param));
        }
    }

    // A drawing that already holds the type's format keeps it.
    const Handle existing = mDrawing.Named(type.universalName);
    // Only an existing format node is reused; any other kind of object under the name leads to a
    // new format being written.
    if (existing != nullptr && mDrawing.TypeOf(existing) == kFormatNode)
        type.format = existing;
    else
    {
        std::vector<FieldDefault> fields;
        for (const ParametricParam& param : type.params)
            fields.push_back(DefaultOf(param, mDrawing.Variables()));
        type.format = RecordBlocks::WriteFormat(mDrawing, type.universalName, fields, true);
        if (type.format == nullptr) return nullptr;
    }
    mTypes.push_back(std::move(type));
    // The pointer is meant to stay usable as more types are appended, which push_back on a deque
    // allows.
    return &mTypes.back();
}

const ParametricType* ParametricService::DefineType(std::string_view name,
                                                    std::vector<ParametricParam> params)
{
    // Unlike RegisterType, this also refuses a name that any object in the drawing already uses.
    // The type has no extension, so Alive is false for it and Regenerate leaves its objects as
    // they are.
    if (name.empty() || FindType(name) != nullptr || mDrawing.Named(name) != nullptr) return nullptr;
    if (params.size() > kMaxParams) return nullptr;
    ParametricType type;
    type.universalName = name;
    type.localizedName = name;
    type.params = std::move(params);
    std::vector<FieldDefault> fields;
    for (const ParametricParam& param : type.params)
        fields.push_back(DefaultOf(param, mDrawing.Variables()));
    type.format = RecordBlocks::WriteFormat(mDrawing, type.universalName, fields, true);
    if (type.format == nullptr) return nullptr;
    mTypes.push_back(std::move(type));
    return &mTypes.back();
}

const ParametricType* ParametricService::FindType(std::string_view name) const
{
    // A linear search; the first case-insensitive match wins.
    for (const ParametricType& type : mTypes)
        if (SameName(type.universalName, name)) return &type;
    return nullptr;
}

ParametricType* ParametricService::MutableType(std::string_view name)
{
    return const_cast<ParametricType*>(FindType(name));
}

const ParametricType* ParametricService::LoadType(std::string_view name)
{
    if (const ParametricType* known = FindType(name)) return known;
    // The loop iterates a copy, so registrations changed while extensions are being created do not
    // disturb it.
    const std::vector<Registration> registrations = mRegistry.Registrations();
    for (const Registration& registration : registrations)
    {
        if (!registration.hasGroup || !(registration.group == GROUPID_ExtensionParametric)) continue;
        const auto& created = mExtensions.Created();
        // Extensions created earlier were already offered to RegisterType, so their registrations
        // are skipped.
        if (std::any_of(created.begin(), created.end(),
                        [&](const auto& e) { return e->iid == registration.iid; }))
            continue;
        // Every extension tried before the match is created and registered too, even when its type
        // has another name.
        ExtensionHost::Extension* extension = mExtensions.Create(registration.iid);
        if (extension == nullptr) continue;
        const ParametricType* type = RegisterType(*extension);
        // A rejected extension gives null here, and the search goes on with the next registration.
        if (type != nullptr && SameName(type->universalName, name)) return type;
    }
    return nullptr;
}

const ParametricType* ParametricService::TypeOf(Handle object) const
{
    const ObjectState* state = StateOf(object);
    return state != nullptr ? &mTypes[state->type] : nullptr;
}

// Walks the object's parameter record field by field: name, style and the
// slot's offset, every offset checked against its block. False when the record
// is missing or damaged.
Handle ParametricService::RecordOf(Handle object) const
{
    // The first auxiliary record built from the type's own format is the parameter record; a
    // format no longer in the drawing means there is none.
    const ParametricType* type = TypeOf(object);
    if (type == nullptr || type->format == nullptr || !mDrawing.Contains(type->format)) return nullptr;
    Handle record = mDrawing.FindAux(object, kRecordNode);
    while (record != nullptr && mDrawing.RecordFormat(record) != type->format)
        record = mDrawing.NextAuxOfType(record, kRecordNode);
    return record;
}

// Calls the visitor with each field's name, its absolute style, a pointer to its slot inside the
// record block and, for text styles, the stored text. A false answer can come after some fields
// were already visited, so callers must discard what they gathered.
bool ParametricService::WalkFields(Handle object, const FieldVisitor& visit) const
{
    using namespace QXRecordBlocks;
    const Handle record = RecordOf(object);
    if (record == nullptr) return false;
    const ParametricType* type = TypeOf(object);

    const FormatLayout& formatLayout = FormatLayoutFor(mDrawing.HostVersion());
    const RecordLayout& recordLayout = RecordLayoutFor(mDrawing.HostVersion());
    if (!formatLayout.fieldsReadable) return false;
    const char* format = *type->format;
    char* bytes = *record;
    // The bounds are the blocks' usable sizes as the allocator reports them, not any size written
    // in the data.
    const std::size_t formatSize = LowMemory::SizeOf(format);
    const std::size_t recordSize = LowMemory::SizeOf(bytes);
    if (static_cast<std::size_t>(formatLayout.countOffset) + 2 > formatSize) return false;
    const int16_t count = ReadAt<int16_t>(format, static_cast<std::size_t>(formatLayout.countOffset));
    const auto area = static_cast<std::size_t>(recordLayout.firstByteOffset);
    const auto fits = [](std::size_t at, std::size_t n, std::size_t size)
    { return at <= size && n <= size - at; };
    for (int16_t i = 0; i < count; ++i)
    {
        const std::size_t entry =
            static_cast<std::size_t>(formatLayout.fieldListOffset) +
            static_cast<std::size_t>(i) * static_cast<std::size_t>(formatLayout.entrySize);
        if (!fits(entry, static_cast<std::size_t>(formatLayout.entrySize), formatSize)) return false;
        const int16_t rawStyle = ReadAt<int16_t>(format, entry + kEntryTypeOffset);
        // A negative stored style is read as its absolute value.
        const int32_t style = rawStyle < 0 ? -rawStyle : rawStyle;
        // Slot offsets count from the start of the record's field area, not the block's.
        const std::size_t slot = area + ReadAt<uint16_t>(format, entry + kEntryFieldOffset);
        const std::size_t nameLength =
            std::min<std::size_t>(ReadAt<uint8_t>(format, entry + kEntryNameOffset),
                                  static_cast<std::size_t>(formatLayout.nameBytes - 1));
        const std::string name(format + entry + kEntryNameOffset + 1, nameLength);
        if (!fits(slot, static_cast<std::size_t>(RecordBlocks::SlotSize(style)), recordSize)) return false;
        std::string text;
        if (RecordBlocks::IsTextStyle(style))
        {
            // A text slot holds a 16-bit length followed by a 16-bit offset, also counted from the
            // field area.
            const std::size_t length = ReadAt<uint16_t>(bytes, slot);
            const std::size_t at = area + ReadAt<uint16_t>(bytes, slot + 2);
            if (!fits(at, length, recordSize)) return false;
            text.assign(bytes + at, length);
        }
        visit(name, style, bytes + slot, text);
    }
    return true;
}

std::vector<std::pair<std::string, std::string>> ParametricService::ParameterValues(Handle object) const
{
    std::vector<std::pair<std::string, std::string>> values;
    // Each value is rendered by slot size; a slot size not handled below gives an empty text. An
    // 8-byte slot holding 3 and -1 reads "3 -1".
    const bool whole =
        WalkFields(object,
                   [&](const std::string& name, int32_t style, char* slot, const std::string& stored)
                   {
                       std::string text;
                       char number[64];
                       const int32_t slotSize = RecordBlocks::SlotSize(style);
                       if (RecordBlocks::IsTextStyle(style))
                           text = stored;
                       else if (slotSize == 2)
                           text = ReadAt<uint8_t>(slot, 0) != 0 ? "True" : "False";
                       else if (slotSize == 10)
                       {
                           std::snprintf(number, sizeof number, "%g", ReadAt<double>(slot, 0));
                           text = number;
                       }
                       else if (slotSize == 8)
                       {
                           std::snprintf(number, sizeof number, "%d %d", ReadAt<int32_t>(slot, 0),
                                         ReadAt<int32_t>(slot, 4));
                           text = number;
                       }
                       else if (slotSize == 4)
                           text = std::to_string(ReadAt<int32_t>(slot, 0));
                       values.emplace_back(name, std::move(text));
                   });
    // A damaged record answers nothing rather than a partial list.
    if (!whole) values.clear();
    return values;
}

// Writes only the first field whose name matches exactly (case-sensitively, unlike type names) and
// whose non-text slot has the given size; a wrong name, style or missing record all answer false.
bool ParametricService::SetValueSlot(Handle object, std::string_view name, int32_t slotSize,
                                     const void* bytes, std::size_t size)
{
    bool set = false;
    WalkFields(object,
               [&](const std::string& field, int32_t style, char* slot, const std::string&)
               {
                   if (set || field != name || RecordBlocks::SlotSize(style) != slotSize ||
                       RecordBlocks::IsTextStyle(style))
                       return;
                   std::memcpy(slot, bytes, size);
                   set = true;
               });
    return set;
}

bool ParametricService::SetParameterReal(Handle object, std::string_view name, double value)
{
    return SetValueSlot(object, name, 10, &value, sizeof value);
}

bool ParametricService::SetParameterLong(Handle object, std::string_view name, int32_t value)
{
    return SetValueSlot(object, name, 4, &value, sizeof value);
}

bool ParametricService::SetParameterBool(Handle object, std::string_view name, bool value)
{
    // A bool is stored as one byte at the start of a two-byte slot.
    const uint8_t byte = value ? 1 : 0;
    return SetValueSlot(object, name, 2, &byte, sizeof byte);
}

// Texts lie after the slots, in field order, each at an even offset: the record
// is written anew with the one text replaced, as the host stores it.
bool ParametricService::SetParameterText(Handle object, std::string_view name, std::string_view text)
{
    // The field holding `name` must be a text field; a non-text field of that name never sets
    // `found`, so the call answers false.
    const Handle record = RecordOf(object);
    if (record == nullptr) return false;
    const auto area =
        static_cast<std::size_t>(QXRecordBlocks::RecordLayoutFor(mDrawing.HostVersion()).firstByteOffset);
    struct SText
    {
        std::size_t slot; // from the field area's start
        std::string text;
    };
    std::vector<SText> texts;
    std::size_t slotsEnd = 0;
    bool found = false;
    const bool whole =
        WalkFields(object,
                   [&](const std::string& field, int32_t style, char* slot, const std::string& stored)
                   {
                       // The slot pointer is turned back into an offset within the field area, the
                       // form the text slots store.
                       const auto at = static_cast<std::size_t>(slot - (*record + area));
                       slotsEnd =
                           std::max(slotsEnd, at + static_cast<std::size_t>(RecordBlocks::SlotSize(style)));
                       if (!RecordBlocks::IsTextStyle(style)) return;
                       const bool named = !found && field == name;
                       found = found || named;
                       // Every text field is collected, in field order, with its current text, and
                       // only the first field named gets the new one.
                       texts.push_back({at, named ? std::string(text) : stored});
                   });
    if (!whole || !found) return false;

    constexpr std::size_t kOffsetLimit = std::numeric_limits<uint16_t>::max();
    // The new field area is built in a separate string: the slots are copied, then each text is
    // appended at the current end and its slot gets that length and offset, with odd lengths
    // padded. Worked case: slots ending at 12 and texts "abc" then "de" put "abc" at 12, pad to
    // 16, and "de" at 16.
    std::string fields(*record + area, slotsEnd);
    for (const SText& t : texts)
    {
        const std::size_t at = fields.size();
        if (t.text.size() > kOffsetLimit || at > kOffsetLimit) return false;
        WriteAt<uint16_t>(fields.data(), t.slot, static_cast<uint16_t>(t.text.size()));
        WriteAt<uint16_t>(fields.data(), t.slot + 2, static_cast<uint16_t>(at));
        fields += t.text;
        if (fields.size() % 2 != 0) fields += '\0';
    }
    // Offsets may reach 65535, so the whole area may be 65536 bytes at most.
    if (fields.size() > kOffsetLimit + 1) return false;
    // Nothing has been written yet, so a failed resize leaves the record as it was; the block is
    // dereferenced again after the resize.
    if (!mDrawing.ResizeBlock(record, area + fields.size())) return false;
    std::memcpy(*record + area, fields.data(), fields.size());
    return true;
}

// ---- Objects ----

ParametricService::ObjectState* ParametricService::StateOf(Handle object)
{
    // The state must be an ObjectState and its type index must lie within mTypes; any other kind
    // state yields null.
    DrawingObject* found = mDrawing.Find(object);
    if (found == nullptr || found->type != kParametricNode) return nullptr;
    auto* value = std::any_cast<ObjectState>(&found->kindState);
    return value != nullptr && value->type < mTypes.size() ? value : nullptr;
}

const ParametricService::ObjectState* ParametricService::StateOf(Handle object) const
{
    return const_cast<ParametricService*>(this)->StateOf(object);
}

// The new object goes into the drawing's current creation container, so objects made during a
// regeneration end up inside the regenerating object.
Handle ParametricService::NewObject(ParametricType& type)
{
    // A format deleted since the type was registered is written again.
    if (mDrawing.TypeOf(type.format) != kFormatNode)
    {
        std::vector<FieldDefault> fields;
        for (const ParametricParam& param : type.params)
            fields.push_back(DefaultOf(param, mDrawing.Variables()));
        type.format = RecordBlocks::WriteFormat(mDrawing, type.universalName, fields, true);
        if (type.format == nullptr) return nullptr;
    }
    const Handle h = mDrawing.CreateObject(kParametricNode, mDrawing.CreationContainer());
    if (h == nullptr) return nullptr;
    // Without its record the object is useless, so it is deleted again and nothing is answered.
    if (RecordBlocks::AttachDefaultRecord(mDrawing, type.format, h) == nullptr)
    {
        mDrawing.Delete(h);
        return nullptr;
    }
    DrawingObject* object = mDrawing.Find(h);
    object->classIndex = mDrawing.Classes().DefaultClass();
    mDrawing.AttributesOf(h);
    // A deque's elements are not contiguous: its index is found, not computed from addresses.
    std::size_t index = 0;
    while (index < mTypes.size() && &mTypes[index] != &type)
        ++index;
    object->kindState = ObjectState{index, {}};
    return h;
}

Handle ParametricService::Create(std::string_view typeName, const WorldPt& position, double degrees)
{
    // LoadType may create and register extensions; a non-finite angle is refused before any object
    // exists. Once the type is loaded, MutableType cannot miss, as both look the name up the same
    // way.
    if (LoadType(typeName) == nullptr || !std::isfinite(degrees)) return nullptr;
    ParametricType& type = *MutableType(typeName);
    const Handle h = NewObject(type);
    if (h == nullptr) return nullptr;
    const double radians = degrees * M_PI / 180.0;
    TransformMatrix matrix{};
    matrix.SetRow(TransformMatrix::kRowI, {std::cos(radians), std::sin(radians), 0});
    matrix.SetRow(TransformMatrix::kRowJ, {-std::sin(radians), std::cos(radians), 0});
    matrix.SetRow(TransformMatrix::kRowK, {0, 0, 1});
    matrix.SetRow(TransformMatrix::kRowOffset, {position.x, position.y, 0});
    mDrawing.SetEntityMatrix(h, matrix);
    Reset(h);
    // The regeneration can run extension code that deletes the object, so the handle is only
    // answered when the object still exists.
    return mDrawing.Contains(h) ? h : nullptr;
}

Handle ParametricService::CreateAlongPath(std::string_view typeName, Handle path, Handle profile)
{
    if (LoadType(typeName) == nullptr || !mDrawing.Contains(path)) return nullptr;
    const Handle h = NewObject(*MutableType(typeName));
    if (h == nullptr) return nullptr;
    // A failure in either role deletes the half-built object.
    if (!Adopt(h, path, kPathRole) || (profile != nullptr && !Adopt(h, profile, kProfileRole)))
    {
        mDrawing.Delete(h);
        return nullptr;
    }
    Reset(h);
    return mDrawing.Contains(h) ? h : nullptr;
}

void ParametricService::Reset(Handle object)
{
    mDrawing.Reset(object); // every request counts, parametric or not
    Run(object);
}

// With callbacks off the object is deferred; inside a regeneration it is queued; otherwise it
// regenerates at once and then drains the queue. Each list is paired with a set, so an object
// waits only once and keeps its first place.
void ParametricService::Run(Handle object)
{
    if (StateOf(object) == nullptr) return;
    if (!mCallBackInval)
    {
        if (mDeferredSet.insert(object).second) mDeferred.push_back(object);
        return;
    }
    if (mDepth > 0)
    {
        if (mQueuedSet.insert(object).second) mQueued.push_back(object);
        return;
    }
    Regenerate(object);
    RunQueued();
}

void ParametricService::RunQueued()
{
    std::size_t budget = kMaxChainedRegenerations;
    // Draining stops whenever a regeneration is running, which lets that outer call finish first.
    while (!mQueued.empty() && mDepth == 0)
    {
        const Handle next = mQueued.front();
        mQueued.pop_front();
        mQueuedSet.erase(next);
        if (StateOf(next) == nullptr) continue;
        if (!mCallBackInval)
        {
            // Callbacks turned off during the drain move the rest to the deferred list through
            // Run.
            Run(next);
            continue;
        }
        // After 256 regenerations in one drain every object still waiting is dropped, which ends a
        // chain in which each regeneration requests another.
        if (budget-- == 0)
        {
            for (Handle dropped : mQueued)
                mQueuedSet.erase(dropped);
            mQueued.clear();
            return;
        }
        Regenerate(next);
    }
}

void ParametricService::Regenerate(Handle object)
{
    const ObjectState* state = StateOf(object);
    if (state == nullptr) return;
    const std::size_t typeIndex = state->type;
    // Types without a live extension, including those from DefineType, leave their objects
    // untouched.
    ExtensionHost::Extension* extension = mTypes[typeIndex].extension;
    if (!Alive(extension)) return;

    // The old geometry goes; what the sink makes now takes its place.
    for (Handle member : std::vector<Handle>(mDrawing.Find(object)->members))
        mDrawing.Delete(member);
    // Geometry the extension creates now lands inside the object; mRunning lets PluginResource
    // look first in the type being recalculated.
    const Handle previous = mDrawing.SetCreationContainer(object);
    ++mDepth;
    mRunning.push_back(typeIndex);
    struct Restore
    {
        ParametricService& service;
        Handle previous;
        // Runs on every exit, including any exception other than runtime_error, so depth and the
        // running stack stay balanced; a previous container deleted meanwhile is replaced by null.
        ~Restore()
        {
            service.mRunning.pop_back();
            --service.mDepth;
            service.mDrawing.SetCreationContainer(service.mDrawing.Contains(previous) ? previous : nullptr);
        }
    } restore{*this, previous};
    // Every regeneration is recorded, in order.
    mRegenerations.push_back(object);
    try
    {
        mExtensions.Recalculate(*extension, object);
    }
    catch (const std::runtime_error&)
    {
        // An extension without a sink leaves the object as it is.
    }
}

void ParametricService::SetCallBackInval(bool on)
{
    mCallBackInval = on;
    if (!on) return;
    std::vector<Handle> waiting;
    // Swapping empties the deferred list before anything runs, so objects deferred again while it
    // runs go into a fresh list.
    waiting.swap(mDeferred);
    // One by one: clearing the table wipes every bucket it ever grew to.
    for (Handle object : waiting)
        mDeferredSet.erase(object);
    for (Handle object : waiting)
        Run(object);
}

// ---- Palette, path and profile ----

const PaletteState* ParametricService::Palette(Handle object) const
{
    const ObjectState* state = StateOf(object);
    return state != nullptr ? &state->palette : nullptr;
}

void PaletteEntries::Set(int16_t number, bool on)
{
    // Entries stay sorted by number with no duplicates: with numbers 1 and 3 present, setting 2
    // inserts it between them, and setting 3 again only changes its flag.
    auto at =
        std::lower_bound(entries.begin(), entries.end(), number,
                         [](const std::pair<int16_t, bool>& entry, int16_t n) { return entry.first < n; });
    if (at != entries.end() && at->first == number)
        at->second = on;
    else
        entries.insert(at, {number, on});
}

bool ParametricService::SetPalette(Handle object, PaletteEntries PaletteState::*entries, int32_t number,
                                   bool on)
{
    ObjectState* state = StateOf(object);
    // Numbers below 1 or above 32767 are refused, so the cast cannot wrap.
    if (state == nullptr || number < 1 || number > std::numeric_limits<int16_t>::max()) return false;
    (state->palette.*entries).Set(static_cast<int16_t>(number), on);
    return true;
}

Handle ParametricService::Part(Handle object, const char* role) const
{
    if (StateOf(object) == nullptr) return nullptr;
    // Read from the list itself, which may name a part twice: the next-object
    // step would then lead back.
    for (Handle aux : mDrawing.Find(object)->aux)
        if (DrawingObject* part = mDrawing.Find(aux); part != nullptr && part->Property(role) != nullptr)
            return aux;
    return nullptr;
}

// The new part is attached and marked before the old one is deleted, so a failed attach leaves the
// old part in place; the same part again answers true with no change.
bool ParametricService::Adopt(Handle object, Handle part, const char* role)
{
    if (StateOf(object) == nullptr || part == nullptr || part == object) return false;
    const Handle old = Part(object, role);
    if (old == part) return true;
    if (!mDrawing.AttachAux(part, object)) return false;
    mDrawing.Find(part)->SetProperty(role) = true;
    if (old != nullptr) mDrawing.Delete(old);
    return true;
}

Handle ParametricService::Path(Handle object) const
{
    return Part(object, kPathRole);
}

bool ParametricService::SetPath(Handle object, Handle path)
{
    return Adopt(object, path, kPathRole);
}

Handle ParametricService::Profile(Handle object) const
{
    return Part(object, kProfileRole);
}

bool ParametricService::SetProfile(Handle object, Handle profile)
{
    return Adopt(object, profile, kProfileRole);
}

// ---- Resources ----

bool ParametricService::DefineTypeResource(std::string_view typeName, ResType type, int16_t id,
                                           std::string bytes)
{
    ParametricType* found = MutableType(typeName);
    if (found == nullptr) return false;
    // A later resource with the same type and ID replaces the earlier bytes.
    found->resources[{type, id}] = std::move(bytes);
    return true;
}

// Builds "Prm#" 128 with one entry per parameter and one "Chc#" list per parameter with choices,
// numbered from 128 in parameter order. With a plain parameter A and a parameter B with two
// choices, "Prm#" is 778 bytes, B's entry starts at byte 390 with its kind at 775 and ID 128 at
// 776, and "Chc#" 128 is 1026 bytes.
bool ParametricService::BuildParamResources(std::string_view typeName)
{
    ParametricType* type = MutableType(typeName);
    if (type == nullptr ||
        type->params.size() > static_cast<std::size_t>(std::numeric_limits<int16_t>::max()))
        return false;
    std::string params(kCountBytes + kParamEntrySize * type->params.size(), '\0');
    PutCount(params, type->params.size());
    int16_t nextChoices = kFirstChoicesID;
    for (std::size_t i = 0; i < type->params.size(); ++i)
    {
        const ParametricParam& param = type->params[i];
        const std::size_t at = kCountBytes + kParamEntrySize * i;
        PutPascal(params, at + kParamUniversalNameOffset, param.universalName, kParamUniversalNameLimit);
        PutPascal(params, at + kParamLocalizedNameOffset, param.localizedName, kPascalLimit);
        // Once IDs reach 32767, parameters keep their names but get no choice list or choice kind.
        if (!param.hasChoices || nextChoices == std::numeric_limits<int16_t>::max()) continue;
        params[at + kParamKindOffset] = static_cast<char>(kChoiceParamKind);
        std::memcpy(params.data() + at + kParamChoicesIDOffset, &nextChoices, sizeof nextChoices);
        std::string list(kCountBytes + kChoiceEntrySize * param.choices.size(), '\0');
        PutCount(list, param.choices.size());
        for (std::size_t j = 0; j < param.choices.size(); ++j)
        {
            const std::size_t entry = kCountBytes + kChoiceEntrySize * j;
            PutPascal(list, entry, param.choices[j], kPascalLimit);
            if (j < param.localizedChoices.size())
                PutPascal(list, entry + kChoiceLocalizedOffset, param.localizedChoices[j], kPascalLimit);
        }
        type->resources[{kChoicesType, nextChoices++}] = std::move(list);
    }
    type->resources[{kParamDefsType, kParamDefsID}] = std::move(params);
    return true;
}

// The innermost running type is searched first, then every type in registration order, so a
// running extension sees its own resources before another type's with the same type and ID; the
// bytes are answered as a copy.
std::optional<std::string> ParametricService::PluginResource(ResType type, int16_t id) const
{
    const auto lookIn = [&](const ParametricType& owner) -> const std::string*
    {
        auto found = owner.resources.find({type, id});
        return found != owner.resources.end() ? &found->second : nullptr;
    };
    for (auto running = mRunning.rbegin(); running != mRunning.rend(); ++running)
        if (const std::string* bytes = lookIn(mTypes[*running])) return *bytes;
    for (const ParametricType& owner : mTypes)
        if (const std::string* bytes = lookIn(owner)) return *bytes;
    return std::nullopt;
}

// ---- Extended properties ----

bool ParametricService::ExtendedProps::GetObjectProviderType(TQObjectHandle h, int32_t& providerType)
{
    // Provider types are the type's index plus one, so 0 never names a type.
    const ObjectState* state = mService.StateOf(h);
    if (state == nullptr) return false;
    providerType = static_cast<int32_t>(state->type + 1);
    return true;
}

bool ParametricService::ExtendedProps::GetProviderID(int32_t providerType, int16_t& providerID)
{
    // A provider ID is the provider type itself, refused when it names no type or does not fit in
    // 16 bits.
    if (providerType < 1 || static_cast<std::size_t>(providerType) > mService.mTypes.size() ||
        providerType > std::numeric_limits<int16_t>::max())
        return false;
    providerID = static_cast<int16_t>(providerType);
    return true;
}

IExtension* ParametricService::ExtendedProps::GetProviderExtension(int16_t providerID)
{
    // A type with no live extension, including one from DefineType, answers null.
    if (providerID < 1 || static_cast<std::size_t>(providerID) > mService.mTypes.size()) return nullptr;
    ExtensionHost::Extension* extension = mService.mTypes[static_cast<std::size_t>(providerID - 1)].extension;
    return mService.Alive(extension) ? extension->object : nullptr;
}
} // namespace StandIn
