// The host's parametric objects: object types registered from their
// extensions' parameter tables, objects of node type 86 carrying a record of
// their type's format, their regeneration through the type's event sink, the
// palette state the module sets per object, the extended-properties interface
// that leads from an object to its extension, and each type's own resources.
//
// Regeneration: an object's old geometry (its members) goes, then the type's
// sink recalculates it while objects created meanwhile become its members.
// A reset asked for while call-back invalidation is off waits until it is
// turned back on; one asked for during a regeneration runs after it.
#pragma once

#include "Extensions/ExtensionHost.h"
#include "Quadrix/ExtendedPropsInterfaces.h"
#include "QXTypes.h"
#include "ResourceTypes.h"
#include "Core/HostObject.h"
#include "WorldGeometry.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

namespace StandIn
{
class Drawing;
class Registry;
class Resources;
class RoutineTable;

struct ParametricParam
{
    std::string universalName;
    std::string localizedName;
    int32_t style = 0;
    std::string imperialDefault;
    std::string metricDefault;
    bool hasChoices = false; // the provider answered a list, perhaps an empty one
    std::vector<std::string> choices;
    std::vector<std::string> localizedChoices;
};

struct ParametricType
{
    std::string universalName;
    std::string localizedName;
    ExtensionHost::Extension* extension = nullptr;
    std::vector<ParametricParam> params;
    Handle format = nullptr;
    // The type's own resource file, searched first while its sink runs.
    std::map<std::pair<ResType, int16_t>, std::string> resources;
};

// One kind of entry of an object's palette: what the module set, by number in
// ascending order. A flat list: the module sets a few, mostly in order, on every
// regeneration of every object.
struct PaletteEntries
{
    std::vector<std::pair<int16_t, bool>> entries;
    void Set(int16_t number, bool on);
};

// What the module set on an object's palette; parameters and control points 1-based.
struct PaletteState
{
    PaletteEntries visibleParams;
    PaletteEntries enabledParams;
    PaletteEntries controlPointsVisible;
};

class ParametricService
{
public:
    ParametricService(Drawing& drawing, ExtensionHost& extensions, Registry& registry, Resources& resources);
    ~ParametricService();
    ParametricService(const ParametricService&) = delete;
    ParametricService& operator=(const ParametricService&) = delete;

    // ---- Types ----
    // The type the extension describes, with its record format; an extension
    // already registered answers its type. Null when the extension hands out no
    // name, its name belongs to another object, or a parameter's style cannot be
    // stored in a record.
    const ParametricType* RegisterType(ExtensionHost::Extension& extension);
    // The type of that universal name (ignoring case), creating the module's
    // parametric extensions as the host loads plug-ins until one has the name.
    const ParametricType* LoadType(std::string_view name);
    const ParametricType* FindType(std::string_view name) const;
    // A type whose plug-in is not loaded (an older version's, say): its objects
    // carry records of its format but are never regenerated. Null when the name
    // is taken or its format cannot be written.
    const ParametricType* DefineType(std::string_view name, std::vector<ParametricParam> params);
    // The type of a parametric object; null for anything else.
    const ParametricType* TypeOf(Handle object) const;
    // The object's parameters and their values as texts, read from its record the
    // way the host stores it (Booleans "True"/"False", reals in %g); empty for an
    // object that is no parametric object or whose record is missing or damaged.
    std::vector<std::pair<std::string, std::string>> ParameterValues(Handle object) const;
    // Writes a parameter into the object's record as the user's edit does (the
    // object is not regenerated); false when it has no such parameter of that
    // kind, or a text would pass the 16-bit offsets of the record's stored form.
    bool SetParameterReal(Handle object, std::string_view name, double value);
    bool SetParameterLong(Handle object, std::string_view name, int32_t value);
    bool SetParameterBool(Handle object, std::string_view name, bool value);
    bool SetParameterText(Handle object, std::string_view name, std::string_view text);

    // ---- Objects ----
    // A new object of the type in the creation container, at a point, turned
    // by degrees, then regenerated; null when the type is unknown.
    Handle Create(std::string_view typeName, const WorldPt& position, double degrees);
    // A new object along a path (and a profile group); both become the object's.
    Handle CreateAlongPath(std::string_view typeName, Handle path, Handle profile);
    void Reset(Handle object);
    void SetCallBackInval(bool on);
    bool CallBackInval() const { return mCallBackInval; }
    // The objects regenerated so far, in order.
    const std::vector<Handle>& Regenerations() const { return mRegenerations; }

    // ---- Palette, path and profile ----
    const PaletteState* Palette(Handle object) const;
    // Records one entry of the palette; false for an object that is not
    // parametric or a number below 1.
    bool SetPalette(Handle object, PaletteEntries PaletteState::*entries, int32_t number, bool on);
    Handle Path(Handle object) const;
    bool SetPath(Handle object, Handle path);
    Handle Profile(Handle object) const;
    bool SetProfile(Handle object, Handle profile);

    // ---- The types' resources ----
    // A resource in the type's own file (tests, scenarios); false for an unknown type.
    bool DefineTypeResource(std::string_view typeName, ResType type, int16_t id, std::string bytes);
    // "Prm#" 128 and one "Chc#" per choice list (from 128 on), made from the
    // type's parameter tables and put in its file.
    bool BuildParamResources(std::string_view typeName);
    // The first file holding (type, id): the running types' innermost first, then
    // every type's in the order they were registered.
    std::optional<std::string> PluginResource(ResType type, int16_t id) const;

    void Install(RoutineTable& routines);

private:
    using FieldVisitor =
        std::function<void(const std::string& name, int32_t style, char* slot, const std::string& text)>;
    bool WalkFields(Handle object, const FieldVisitor& visit) const;
    // Writes `size` bytes over the value slot of the first field `name` whose slot
    // is `slotSize` bytes and holds no text; false when there is none.
    bool SetValueSlot(Handle object, std::string_view name, int32_t slotSize, const void* bytes,
                      std::size_t size);
    // The object's record of its type's format; null when it has none.
    Handle RecordOf(Handle object) const;

    class ExtendedProps final : public HostObject<Quadrix::Extension::IExtendedProps>
    {
    public:
        explicit ExtendedProps(ParametricService& service) : mService(service) {}
        bool GetObjectProviderType(TQObjectHandle h, int32_t& providerType) override;
        bool GetProviderID(int32_t providerType, int16_t& providerID) override;
        Quadrix::Extension::IExtension* GetProviderExtension(int16_t providerID) override;

    private:
        ParametricService& mService;
    };

    struct ObjectState
    {
        std::size_t type = 0;
        PaletteState palette;
    };

    ParametricType* MutableType(std::string_view name);
    ObjectState* StateOf(Handle object);
    const ObjectState* StateOf(Handle object) const;
    Handle NewObject(ParametricType& type);
    bool Adopt(Handle object, Handle part, const char* role);
    Handle Part(Handle object, const char* role) const;
    bool Alive(const ExtensionHost::Extension* extension) const;
    void Run(Handle object);
    void Regenerate(Handle object);
    void RunQueued();

    Drawing& mDrawing;
    ExtensionHost& mExtensions;
    Registry& mRegistry;
    Resources& mResources;
    ExtendedProps mProps{*this};
    std::deque<ParametricType> mTypes; // stable: types are handed out by address
    bool mCallBackInval = true;
    int mDepth = 0;                    // regenerations under way
    std::vector<std::size_t> mRunning; // their types, innermost last
    std::deque<Handle> mQueued;
    std::vector<Handle> mDeferred;
    // What the two lists hold, asked before each is added to (an import defers every control).
    std::unordered_set<Handle> mQueuedSet;
    std::unordered_set<Handle> mDeferredSet;
    std::vector<Handle> mRegenerations;
};
} // namespace StandIn
