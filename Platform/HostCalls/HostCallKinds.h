// The argument and result kinds of the host-call table, and the routine type
// that each row gives the host. Both the module's wrappers and the stand-in
// host are generated from the same rows, so the two sides cannot disagree.
#pragma once

#include "../CallBackBlock.h"
#include "../CustomControlRecords.h"
#include "../PluginLibraryArgTable.h"
#include "../QXTypes.h"
#include "../RGBColor.h"
#include "../ViewGeometry.h"
#include "../WorldGeometry.h"
#include "HostCallRecords.h"

#include <cstdint>

// Argument kinds, as the table writes them:
//   w    a word: integer, handle, pointer or reference (pointer-wide)
//   s16  u16  a 16-bit integer, widened with sign / zero extension
//   s8   u8   a one-byte value (Boolean or character), widened likewise
//   d    an 8-byte value by value
//   rd   an 8-byte value taken by value and handed over as the address of the wrapper's copy
//   border  a worksheet border record (HXBorderRecord), copied by value
// Typed pointers and handles, pointer-wide like w, so the host receives the same
// bits; only the C++ types are strict, and a wrong width fails to compile:
//   pb   Boolean*      p16  int16_t*     p32  int32_t*     pu32  uint32_t*   pd  double*
//   ppt  WorldPt*      ppt3 WorldPt3*    prect  WorldRect*
//   cpt  const WorldPt*  cpt3 const WorldPt3*  crect  const WorldRect*: what the host only reads
//   prgb RGBColor*     crgb const RGBColor*
//   str  const unsigned char*: a length-prefixed text the host reads
//   pstr unsigned char*: a 256-byte buffer the host writes a length-prefixed text into
//   obj  TQObjectHandle: a drawing object
//   hnd  Handle: a block of host memory
//   phnd Handle*: a handle the host reads or writes in place
//   pu8  unsigned char*: a byte the host writes   pu16 uint16_t*
//   cz   const char*: a C text the host reads
//   cvpt const ViewPt*: a worksheet cell (row, column)
//   pclr HXColorRecord*: the four palette indexes of a class's colours
//   pmat TransformMatrix*   cmat const TransformMatrix*
//   plib PluginLibraryArgTable*: the arguments and result of a plug-in library routine
//   ctl  CustomControlHandlerProc: the routine the host calls with a custom item's messages
//   pv   void*, cpv const void*: a block whose type another argument names (a variable,
//        an escape call's data, the caller's data handed back to a routine)
//   one  not an argument: a constant 32-bit 1 appended after the caller's arguments
//   cbp  not an argument: the call's own callback block, handed over last
namespace hxk
{
struct w;
struct s16;
struct u16;
struct s8;
struct u8;
struct d;
struct rd;
struct border;
struct pb;
struct p16;
struct p32;
struct pu32;
struct pd;
struct ppt;
struct ppt3;
struct prect;
struct cpt;
struct cpt3;
struct crect;
struct prgb;
struct crgb;
struct str;
struct pstr;
struct obj;
struct hnd;
struct phnd;
struct pu8;
struct pu16;
struct cz;
struct cvpt;
struct pclr;
struct pmat;
struct cmat;
struct plib;
struct ctl;
struct pv;
struct cpv;
struct one;
struct cbp;
} // namespace hxk

// Result kinds: none, Boolean, s8, s16, i32 (integer, handle or pointer; pointer-wide), f64.
namespace hxr
{
struct none;
struct Boolean;
struct s8;
struct s16;
struct i32;
struct f64;
} // namespace hxr

namespace hx
{
// What the host routine receives for each argument kind.
template <class Kind> struct Raw;
// clang-format off
template <> struct Raw<hxk::w> { using type = intptr_t; };
template <> struct Raw<hxk::s16> { using type = int32_t; };
template <> struct Raw<hxk::u16> { using type = int32_t; };
template <> struct Raw<hxk::s8> { using type = int32_t; };
template <> struct Raw<hxk::u8> { using type = int32_t; };
template <> struct Raw<hxk::d> { using type = double; };
template <> struct Raw<hxk::rd> { using type = const double*; };
template <> struct Raw<hxk::border> { using type = HXBorderRecord; };
template <> struct Raw<hxk::pb> { using type = Boolean*; };
template <> struct Raw<hxk::p16> { using type = int16_t*; };
template <> struct Raw<hxk::p32> { using type = int32_t*; };
template <> struct Raw<hxk::pu32> { using type = uint32_t*; };
template <> struct Raw<hxk::pd> { using type = double*; };
template <> struct Raw<hxk::ppt> { using type = WorldPt*; };
template <> struct Raw<hxk::ppt3> { using type = WorldPt3*; };
template <> struct Raw<hxk::prect> { using type = WorldRect*; };
template <> struct Raw<hxk::cpt> { using type = const WorldPt*; };
template <> struct Raw<hxk::cpt3> { using type = const WorldPt3*; };
template <> struct Raw<hxk::crect> { using type = const WorldRect*; };
template <> struct Raw<hxk::prgb> { using type = RGBColor*; };
template <> struct Raw<hxk::crgb> { using type = const RGBColor*; };
template <> struct Raw<hxk::str> { using type = const unsigned char*; };
template <> struct Raw<hxk::pstr> { using type = unsigned char*; };
template <> struct Raw<hxk::obj> { using type = TQObjectHandle; };
template <> struct Raw<hxk::hnd> { using type = Handle; };
template <> struct Raw<hxk::phnd> { using type = Handle*; };
template <> struct Raw<hxk::pu8> { using type = unsigned char*; };
template <> struct Raw<hxk::pu16> { using type = uint16_t*; };
template <> struct Raw<hxk::cz> { using type = const char*; };
template <> struct Raw<hxk::cvpt> { using type = const ViewPt*; };
template <> struct Raw<hxk::pclr> { using type = HXColorRecord*; };
template <> struct Raw<hxk::pmat> { using type = TransformMatrix*; };
template <> struct Raw<hxk::cmat> { using type = const TransformMatrix*; };
template <> struct Raw<hxk::plib> { using type = PluginLibraryArgTable*; };
template <> struct Raw<hxk::ctl> { using type = CustomControlHandlerProc; };
template <> struct Raw<hxk::pv> { using type = void*; };
template <> struct Raw<hxk::cpv> { using type = const void*; };
template <> struct Raw<hxk::one> { using type = int32_t; };
template <> struct Raw<hxk::cbp> { using type = CallBackBlock*; };
// clang-format on

// What the host routine returns, and what the wrapper returns, for each result kind.
// clang-format off
template <class Kind> struct RawResult;
template <> struct RawResult<hxr::none> { using type = void; };
template <> struct RawResult<hxr::Boolean> { using type = Boolean; };
template <> struct RawResult<hxr::s8> { using type = signed char; };
template <> struct RawResult<hxr::s16> { using type = short; };
template <> struct RawResult<hxr::i32> { using type = intptr_t; };
template <> struct RawResult<hxr::f64> { using type = double; };
// clang-format on

template <class Result, class... Kinds>
using RoutineOf = typename RawResult<Result>::type (*)(typename Raw<Kinds>::type...);
} // namespace hx

// HX_EACH(M, a, b, c) expands to M(a, 1) M(b, 2) M(c, 3); nothing for no arguments.
#define HX_EACH_1(M, a) M(a, 1)
#define HX_EACH_2(M, a, ...) M(a, 2) HX_EACH_1(M, __VA_ARGS__)
#define HX_EACH_3(M, a, ...) M(a, 3) HX_EACH_2(M, __VA_ARGS__)
#define HX_EACH_4(M, a, ...) M(a, 4) HX_EACH_3(M, __VA_ARGS__)
#define HX_EACH_5(M, a, ...) M(a, 5) HX_EACH_4(M, __VA_ARGS__)
#define HX_EACH_6(M, a, ...) M(a, 6) HX_EACH_5(M, __VA_ARGS__)
#define HX_EACH_7(M, a, ...) M(a, 7) HX_EACH_6(M, __VA_ARGS__)
#define HX_EACH_8(M, a, ...) M(a, 8) HX_EACH_7(M, __VA_ARGS__)
#define HX_EACH_9(M, a, ...) M(a, 9) HX_EACH_8(M, __VA_ARGS__)
#define HX_EACH_10(M, a, ...) M(a, 10) HX_EACH_9(M, __VA_ARGS__)
#define HX_EACH_11(M, a, ...) M(a, 11) HX_EACH_10(M, __VA_ARGS__)
#define HX_EACH_12(M, a, ...) M(a, 12) HX_EACH_11(M, __VA_ARGS__)
#define HX_EACH_13(M, a, ...) M(a, 13) HX_EACH_12(M, __VA_ARGS__)
#define HX_EACH_14(M, a, ...) M(a, 14) HX_EACH_13(M, __VA_ARGS__)
#define HX_EACH_15(M, a, ...) M(a, 15) HX_EACH_14(M, __VA_ARGS__)
#define HX_EACH_16(M, a, ...) M(a, 16) HX_EACH_15(M, __VA_ARGS__)
#define HX_EACH_17(M, a, ...) M(a, 17) HX_EACH_16(M, __VA_ARGS__)
#define HX_EACH_18(M, a, ...) M(a, 18) HX_EACH_17(M, __VA_ARGS__)
#define HX_EACH_19(M, a, ...) M(a, 19) HX_EACH_18(M, __VA_ARGS__)
#define HX_EACH_20(M, a, ...) M(a, 20) HX_EACH_19(M, __VA_ARGS__)
#define HX_NARGS_(_1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, _13, _14, _15, _16, _17, _18, _19, _20, \
                  N, ...)                                                                                    \
    N
#define HX_NARGS(...)                                                                                        \
    HX_NARGS_(__VA_ARGS__, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0)
#define HX_CAT_(a, b) a##b
#define HX_CAT(a, b) HX_CAT_(a, b)
#define HX_EACH(M, ...) __VA_OPT__(HX_CAT(HX_EACH_, HX_NARGS(__VA_ARGS__))(M, __VA_ARGS__))
