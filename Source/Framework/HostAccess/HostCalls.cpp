/*
 * Defines the module's host-call wrappers. The HX_PASS_ macros decide how each parameter kind's
 * argument aN reaches hx::Invoke: most kinds go through hx::Pass for that kind, rd goes by
 * address, one goes as a constant, and cbp goes as the callback block itself. HX_CALL turns each
 * row of HostCallTable.def into a function HX_name that takes the callback block plus the row's
 * parameters and forwards them, with the row's tag, result kind and def value, to hx::Invoke. The
 * functions after the table are overloads and helpers built on those generated calls.
 */
#include "HostCalls.h"

#include <cstring>

#define HX_PASS_w(i) , hx::Pass<hxk::w>(a##i)
#define HX_PASS_s16(i) , hx::Pass<hxk::s16>(a##i)
#define HX_PASS_u16(i) , hx::Pass<hxk::u16>(a##i)
#define HX_PASS_s8(i) , hx::Pass<hxk::s8>(a##i)
#define HX_PASS_u8(i) , hx::Pass<hxk::u8>(a##i)
#define HX_PASS_d(i) , hx::Pass<hxk::d>(a##i)
#define HX_PASS_border(i) , hx::Pass<hxk::border>(a##i)
#define HX_PASS_pb(i) , hx::Pass<hxk::pb>(a##i)
#define HX_PASS_p16(i) , hx::Pass<hxk::p16>(a##i)
#define HX_PASS_p32(i) , hx::Pass<hxk::p32>(a##i)
#define HX_PASS_pu32(i) , hx::Pass<hxk::pu32>(a##i)
#define HX_PASS_pd(i) , hx::Pass<hxk::pd>(a##i)
#define HX_PASS_ppt(i) , hx::Pass<hxk::ppt>(a##i)
#define HX_PASS_ppt3(i) , hx::Pass<hxk::ppt3>(a##i)
#define HX_PASS_prect(i) , hx::Pass<hxk::prect>(a##i)
#define HX_PASS_cpt(i) , hx::Pass<hxk::cpt>(a##i)
#define HX_PASS_cpt3(i) , hx::Pass<hxk::cpt3>(a##i)
#define HX_PASS_crect(i) , hx::Pass<hxk::crect>(a##i)
#define HX_PASS_prgb(i) , hx::Pass<hxk::prgb>(a##i)
#define HX_PASS_crgb(i) , hx::Pass<hxk::crgb>(a##i)
#define HX_PASS_str(i) , hx::Pass<hxk::str>(a##i)
#define HX_PASS_pstr(i) , hx::Pass<hxk::pstr>(a##i)
#define HX_PASS_obj(i) , hx::Pass<hxk::obj>(a##i)
#define HX_PASS_hnd(i) , hx::Pass<hxk::hnd>(a##i)
#define HX_PASS_phnd(i) , hx::Pass<hxk::phnd>(a##i)
#define HX_PASS_pu8(i) , hx::Pass<hxk::pu8>(a##i)
#define HX_PASS_pu16(i) , hx::Pass<hxk::pu16>(a##i)
#define HX_PASS_cz(i) , hx::Pass<hxk::cz>(a##i)
#define HX_PASS_cvpt(i) , hx::Pass<hxk::cvpt>(a##i)
#define HX_PASS_pclr(i) , hx::Pass<hxk::pclr>(a##i)
#define HX_PASS_pmat(i) , hx::Pass<hxk::pmat>(a##i)
#define HX_PASS_cmat(i) , hx::Pass<hxk::cmat>(a##i)
#define HX_PASS_plib(i) , hx::Pass<hxk::plib>(a##i)
#define HX_PASS_ctl(i) , hx::Pass<hxk::ctl>(a##i)
#define HX_PASS_pv(i) , hx::Pass<hxk::pv>(a##i)
#define HX_PASS_cpv(i) , hx::Pass<hxk::cpv>(a##i)
// The argument's address is passed, cast to the kind's raw type, so the host writes straight into
// the caller's variable.
#define HX_PASS_rd(i) , static_cast<hx::Raw<hxk::rd>::type>(&a##i)
// This kind ignores its argument and always passes the int32_t value 1.
#define HX_PASS_one(i)                                                                                       \
    , int32_t                                                                                                \
    {                                                                                                        \
        1                                                                                                    \
    }
#define HX_PASS_cbp(i) , cbp
// Token pasting picks the macro for a kind, so every kind named in the table needs a matching
// HX_PASS_ macro above.
#define HX_PASS(kind, i) HX_PASS_##kind(i)

// HX_EACH applies HX_PARAM to build the parameter list and HX_PASS to build the forwarded
// arguments, one pair per listed kind.
#define HX_CALL(name, sel, res, def, ...)                                                                    \
    hx::RawResult<hxr::res>::type HX_##name(CallBackBlock* cbp HX_EACH(HX_PARAM, __VA_ARGS__))               \
    {                                                                                                        \
        return hx::Invoke<HXRow_##name, hxr::res>(cbp, def HX_EACH(HX_PASS, __VA_ARGS__));                   \
    }
#include "HostCalls/HostCallTable.def"

// This overload returns the length that the table's three-argument form writes through its
// pointer.
double HX_CoordLengthToPageLengthN(CallBackBlock* cbp, double length)
{
    double result = 0.0; // a host without the routine writes nothing
    HX_CoordLengthToPageLengthN(cbp, length, &result);
    return result;
}

double HX_CoordLengthToUnitsLengthN(CallBackBlock* cbp, double length)
{
    double result = 0.0;
    HX_CoordLengthToUnitsLengthN(cbp, length, &result);
    return result;
}

void HX_HLock(CallBackBlock* cbp, Handle handle)
{
    // Locking and unlocking are the same table call, with state 1 to lock and 0 to unlock.
    HX_SetHandleState(cbp, handle, 1);
}

void HX_HUnlock(CallBackBlock* cbp, Handle handle)
{
    HX_SetHandleState(cbp, handle, 0);
}

namespace
{
// These are the selectors passed to HX_GetFolder, one for each folder helper below.
enum EFolder : int32_t
{
    kApplicationFolder = 1,
    kExternalsFolder = 2,
    kOverlaysFolder = 4,
};
}

short HX_GetApplicationFolder(CallBackBlock* cbp, short& vRefNum, int32_t& dirID)
{
    return HX_GetFolder(cbp, kApplicationFolder, &vRefNum, &dirID, false);
}

short HX_GetExternalsFolder(CallBackBlock* cbp, short& vRefNum, int32_t& dirID)
{
    return HX_GetFolder(cbp, kExternalsFolder, &vRefNum, &dirID, false);
}

short HX_GetOverlaysFolder(CallBackBlock* cbp, short& vRefNum, int32_t& dirID)
{
    return HX_GetFolder(cbp, kOverlaysFolder, &vRefNum, &dirID, false);
}

void HX_SetClColor(CallBackBlock* cbp, hx::Word classIndex, const HXColorRecord& colors)
{
    // The table's call takes the color record packed into a double. memcpy copies its bytes, and
    // the static_assert ensures that the two sizes match.
    static_assert(sizeof(double) == sizeof(HXColorRecord));
    double bits;
    std::memcpy(&bits, &colors, sizeof bits);
    HX_SetClColor(cbp, classIndex, bits);
}
