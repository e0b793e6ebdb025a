// The host-call layer: every numbered host routine is reached through one HX_
// function, generated from the host-call table. Each looks its routine up in
// the callback block on every call, answers its fixed default when there is no
// block or the host has no such routine (writing no out-argument), and puts
// gCBP back after the routine returns, since the host may call into the module
// meanwhile.
#pragma once

#include "Framework/HostAccess/ModuleGlobals.h"
#include "HostCalls/HostCallRows.h"

#include <cstddef>
#include <type_traits>

namespace hx
{
// A word argument: an integer, enumeration or pointer, carried pointer-wide.
// Numbers are sign- or zero-extended as their own type is.
class Word
{
public:
    constexpr Word(std::nullptr_t) : value(0) {}
    template <class T>
    requires std::is_integral_v<T> || std::is_enum_v<T>
    constexpr Word(T v) : value(static_cast<intptr_t>(v)) {}
    template <class T> Word(T* p) : value(reinterpret_cast<intptr_t>(p)) {}

    intptr_t value;
};

// The type a caller passes for each argument kind.
template <class Kind> struct ParamOf;
// clang-format off
template <> struct ParamOf<hxk::w> { using type = Word; };
template <> struct ParamOf<hxk::s16> { using type = short; };
template <> struct ParamOf<hxk::u16> { using type = unsigned short; };
template <> struct ParamOf<hxk::s8> { using type = signed char; };
template <> struct ParamOf<hxk::u8> { using type = unsigned char; };
template <> struct ParamOf<hxk::d> { using type = double; };
template <> struct ParamOf<hxk::rd> { using type = double; };
template <> struct ParamOf<hxk::border> { using type = const HXBorderRecord&; };
template <> struct ParamOf<hxk::pb> { using type = Boolean*; };
template <> struct ParamOf<hxk::p16> { using type = int16_t*; };
template <> struct ParamOf<hxk::p32> { using type = int32_t*; };
template <> struct ParamOf<hxk::pu32> { using type = uint32_t*; };
template <> struct ParamOf<hxk::pd> { using type = double*; };
template <> struct ParamOf<hxk::ppt> { using type = WorldPt*; };
template <> struct ParamOf<hxk::ppt3> { using type = WorldPt3*; };
template <> struct ParamOf<hxk::prect> { using type = WorldRect*; };
template <> struct ParamOf<hxk::cpt> { using type = const WorldPt*; };
template <> struct ParamOf<hxk::cpt3> { using type = const WorldPt3*; };
template <> struct ParamOf<hxk::crect> { using type = const WorldRect*; };
template <> struct ParamOf<hxk::prgb> { using type = RGBColor*; };
template <> struct ParamOf<hxk::crgb> { using type = const RGBColor*; };
template <> struct ParamOf<hxk::str> { using type = const unsigned char*; };
template <> struct ParamOf<hxk::pstr> { using type = unsigned char*; };
template <> struct ParamOf<hxk::obj> { using type = TQObjectHandle; };
template <> struct ParamOf<hxk::hnd> { using type = Handle; };
template <> struct ParamOf<hxk::phnd> { using type = Handle*; };
template <> struct ParamOf<hxk::pu8> { using type = unsigned char*; };
template <> struct ParamOf<hxk::pu16> { using type = uint16_t*; };
template <> struct ParamOf<hxk::cz> { using type = const char*; };
template <> struct ParamOf<hxk::cvpt> { using type = const ViewPt*; };
template <> struct ParamOf<hxk::pclr> { using type = HXColorRecord*; };
template <> struct ParamOf<hxk::pmat> { using type = TransformMatrix*; };
template <> struct ParamOf<hxk::cmat> { using type = const TransformMatrix*; };
template <> struct ParamOf<hxk::plib> { using type = PluginLibraryArgTable*; };
template <> struct ParamOf<hxk::ctl> { using type = CustomControlHandlerProc; };
template <> struct ParamOf<hxk::pv> { using type = void*; };
template <> struct ParamOf<hxk::cpv> { using type = const void*; };
// clang-format on
template <class Kind> using Param = typename ParamOf<Kind>::type;

// Widens a caller's argument to what the host routine receives.
template <class Kind> constexpr typename Raw<Kind>::type Pass(Param<Kind> v)
{
    if constexpr (std::is_same_v<Kind, hxk::w>)
        return v.value;
    else if constexpr (std::is_same_v<Param<Kind>, typename Raw<Kind>::type>)
        return v; // typed pointers and handles go over as they are
    else
        return static_cast<typename Raw<Kind>::type>(v); // sign or zero extension by the source type
}

// Saves gCBP and puts it back on every way out, a throw included.
class CBPKeeper
{
public:
    CBPKeeper() : mSaved(gCBP) {}
    ~CBPKeeper() { gCBP = mSaved; }
    CBPKeeper(const CBPKeeper&) = delete;
    CBPKeeper& operator=(const CBPKeeper&) = delete;

private:
    CallBackBlock* mSaved;
};

template <class Row, class ResultKind, class Default, class... RawArgs>
typename RawResult<ResultKind>::type Invoke(CallBackBlock* cbp, Default def, RawArgs... args)
{
    void* routine = cbp != nullptr ? cbp->lookup(Row::kSelector) : nullptr;
    if constexpr (std::is_void_v<typename RawResult<ResultKind>::type>)
    {
        (void)def;
        if (routine == nullptr) return;
        CBPKeeper keep;
        reinterpret_cast<typename Row::Routine>(routine)(args...);
    }
    else
    {
        if (routine == nullptr) return static_cast<typename RawResult<ResultKind>::type>(def);
        CBPKeeper keep;
        return reinterpret_cast<typename Row::Routine>(routine)(args...);
    }
}
} // namespace hx

// Argument lists of the wrappers: `one` and `cbp` are supplied by the wrapper itself.
#define HX_PARAM_w(i) , hx::Param<hxk::w> a##i
#define HX_PARAM_s16(i) , hx::Param<hxk::s16> a##i
#define HX_PARAM_u16(i) , hx::Param<hxk::u16> a##i
#define HX_PARAM_s8(i) , hx::Param<hxk::s8> a##i
#define HX_PARAM_u8(i) , hx::Param<hxk::u8> a##i
#define HX_PARAM_d(i) , hx::Param<hxk::d> a##i
#define HX_PARAM_rd(i) , hx::Param<hxk::rd> a##i
#define HX_PARAM_border(i) , hx::Param<hxk::border> a##i
#define HX_PARAM_pb(i) , hx::Param<hxk::pb> a##i
#define HX_PARAM_p16(i) , hx::Param<hxk::p16> a##i
#define HX_PARAM_p32(i) , hx::Param<hxk::p32> a##i
#define HX_PARAM_pu32(i) , hx::Param<hxk::pu32> a##i
#define HX_PARAM_pd(i) , hx::Param<hxk::pd> a##i
#define HX_PARAM_ppt(i) , hx::Param<hxk::ppt> a##i
#define HX_PARAM_ppt3(i) , hx::Param<hxk::ppt3> a##i
#define HX_PARAM_prect(i) , hx::Param<hxk::prect> a##i
#define HX_PARAM_cpt(i) , hx::Param<hxk::cpt> a##i
#define HX_PARAM_cpt3(i) , hx::Param<hxk::cpt3> a##i
#define HX_PARAM_crect(i) , hx::Param<hxk::crect> a##i
#define HX_PARAM_prgb(i) , hx::Param<hxk::prgb> a##i
#define HX_PARAM_crgb(i) , hx::Param<hxk::crgb> a##i
#define HX_PARAM_str(i) , hx::Param<hxk::str> a##i
#define HX_PARAM_pstr(i) , hx::Param<hxk::pstr> a##i
#define HX_PARAM_obj(i) , hx::Param<hxk::obj> a##i
#define HX_PARAM_hnd(i) , hx::Param<hxk::hnd> a##i
#define HX_PARAM_phnd(i) , hx::Param<hxk::phnd> a##i
#define HX_PARAM_pu8(i) , hx::Param<hxk::pu8> a##i
#define HX_PARAM_pu16(i) , hx::Param<hxk::pu16> a##i
#define HX_PARAM_cz(i) , hx::Param<hxk::cz> a##i
#define HX_PARAM_cvpt(i) , hx::Param<hxk::cvpt> a##i
#define HX_PARAM_pclr(i) , hx::Param<hxk::pclr> a##i
#define HX_PARAM_pmat(i) , hx::Param<hxk::pmat> a##i
#define HX_PARAM_cmat(i) , hx::Param<hxk::cmat> a##i
#define HX_PARAM_plib(i) , hx::Param<hxk::plib> a##i
#define HX_PARAM_ctl(i) , hx::Param<hxk::ctl> a##i
#define HX_PARAM_pv(i) , hx::Param<hxk::pv> a##i
#define HX_PARAM_cpv(i) , hx::Param<hxk::cpv> a##i
#define HX_PARAM_one(i)
#define HX_PARAM_cbp(i)
#define HX_PARAM(kind, i) HX_PARAM_##kind(i)

#define HX_CALL(name, sel, res, def, ...)                                                                    \
    hx::RawResult<hxr::res>::type HX_##name(CallBackBlock* cbp HX_EACH(HX_PARAM, __VA_ARGS__));
#include "HostCalls/HostCallTable.def"

// Host calls answer objects as words (i32 results); this gives one back its
// handle type for the rows that take an object.
inline TQObjectHandle AsObject(intptr_t word)
{
    return reinterpret_cast<TQObjectHandle>(word);
}

// Convenience overloads over the rows above.
double HX_CoordLengthToPageLengthN(CallBackBlock* cbp, double length);
double HX_CoordLengthToUnitsLengthN(CallBackBlock* cbp, double length);
void HX_HLock(CallBackBlock* cbp, Handle handle);
void HX_HUnlock(CallBackBlock* cbp, Handle handle);
short HX_GetApplicationFolder(CallBackBlock* cbp, short& vRefNum, int32_t& dirID);
short HX_GetExternalsFolder(CallBackBlock* cbp, short& vRefNum, int32_t& dirID);
short HX_GetOverlaysFolder(CallBackBlock* cbp, short& vRefNum, int32_t& dirID);
// The colour record goes to the host as the bytes of its one 8-byte argument.
void HX_SetClColor(CallBackBlock* cbp, hx::Word classIndex, const HXColorRecord& colors);
