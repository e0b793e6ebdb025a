// What the Kestrin engine's generated sources use of the engine, declared just
// enough for g++ -fsyntax-only to read them: each dispatch macro takes exactly
// as many modes as its number says, and every mode is one of the engine's.
#pragma once

#include "QXTypes.h"
#include "RGBColor.h"
#include "WorldGeometry.h"

#include <initializer_list>
#include <type_traits>

// The modes a generated dispatch case or registration may name. The check macros hand their modes
// to a std::initializer_list<EKXMode>, and the registration template demands EKXMode exactly.
// Because of that, a misspelt mode, a bare number or an enumerator of another enum fails to
// compile. The enumerators take values from 0 upward in the order listed, and nothing declared
// here relies on those values.
enum EKXMode
{
    angleMode,
    arrayMode,
    boolMode,
    boolVarMode,
    charMode,
    colorMode,
    criteriaMode,
    d3PtMode,
    d3PtVarMode,
    distanceMode,
    distanceVarMode,
    eCharDynarrayMode,
    eCharDynarrayVarMode,
    ePointMode,
    ePointVarMode,
    globPtMode,
    globPtVarMode,
    handleMode,
    handleVarMode,
    intMode,
    intVarMode,
    longMode,
    lngVarMode,
    realMode,
    rVarMode,
    stringMode,
    strVarMode,
    styleMode,
    tdPtMode,
    userProcMode,
    vecMode,
    vecVarMode,
    ePoint3DMode,
    eRGBcolorMode,
    nullMode,
};
// The obsolescence level is the second argument of both AddPredefined overloads; an int or another
// enum's value does not convert to it implicitly, so such a call finds no match.
enum EKXObsolescence
{
    eKXModern,
    eKXArchaic,
    eKXArchaic_AsWarning,
    eKXArchaic_AsError,
};
// Only the routine overload of AddPredefined takes this kind, placed just before the ID and the
// modes.
enum EKXDefKind
{
    pProcDef,
    pFuncDef,
};

using double_param = double;
using double_hx = double;
using WorldCoord = double;
using BlankHandle = char**;
using ColorRef = short;
using Style = unsigned char;
using Str255 = unsigned char[256];
using ConstStr255Param = const unsigned char*;
using _WorldPt3 = WorldPt3;
using KXRGBColor = RGBColor;
using Vector = WorldPt3;
// The conversion lets generated code pass a PString wherever a const char* is wanted; a
// declaration is enough because a syntax-only check links nothing.
struct PString
{
    operator const char*() const;
};
// A pile of values an array parameter points into.
struct TPile
{
    // The size parameter defaults to sizeof(short), so a call with just an entry pointer compiles.
    void PushEntry(const void* entry, unsigned long size = sizeof(short));
    // Being const, it can be called through a pointer to a const pile; the offset is a long and
    // the text goes into a buffer of unsigned char.
    void GetString(long offset, unsigned char* text) const;
};
// An array parameter as generated code sees it: an offset, the nested ad block of bounds and
// element mode, and the pile of values.
struct KXParamEntryArrayDef
{
    long offset;
    // The struct has no type name and is reached only as the member ad, so generated code writes
    // forms such as entry.ad.startRow.
    struct
    {
        short startRow, endRow, startCol, endCol;
        // Held as EKXMode, so an assignment from a bare number does not compile.
        EKXMode mode;
        short twodim;
    } ad;
    // A plain pointer, so PushEntry and GetString are reached through ->.
    TPile* values;
};
// A dynamic text buffer for generated code: text goes in with PutText and is read back through
// TextPtr and TextSize.
struct DynarrayDesc
{
    // A member template with no body, so text of any type together with a size is accepted by this
    // check.
    template <class Text> void PutText(const Text& text, unsigned long size);
    char* TextPtr() const;
    // The size is unsigned long, the same type PutText takes.
    unsigned long TextSize() const;
};
// One dispatched parameter, holding its mode and a pointer to a dynamic text buffer.
struct KXParamEntry
{
    EKXMode mode;
    DynarrayDesc* dad;
};
// Only the symbols pointer is declared, so generated code that touches any other member of the
// table fails to compile.
struct TSymTable
{
    void* symbols;
};
// Both globals are declared extern with no definition, which is all a syntax-only check needs.
extern int kPelwin;
extern TSymTable* predefinedGlobals;
// Each argument is cast to void inside one comma expression, so each must still be a valid
// expression while nothing is done with it. The casts also avoid unused-value warnings, which a
// compile with -Wall -Werror would turn into errors.
#define ASSERTPOINTER(kind, pointer, size) ((void)(kind), (void)(pointer), (void)(size))

// Registration: a constant, or a routine with its ID and its modes.
void AddPredefined(const char* name, EKXObsolescence mode, int major, int minor, short id, EKXMode type);
// Each extra argument's type is deduced on its own and must be exactly EKXMode, so a bare int or
// another enum's enumerator fails the constraint instead of being converted. With no extra
// arguments the fold over && is empty and therefore true, so one declaration covers routines of
// every mode count.
template <class... M>
requires(std::is_same_v<M, EKXMode>&&...) void AddPredefined(const char* name, EKXObsolescence mode,
                                                             int major, int minor, EKXDefKind kind, short id,
                                                             M... modes);

// The dispatch switch's cases; SPECIALCASE stands for a hand-written one.
#define SPECIALCASE(id)                                                                                      \
    case id:                                                                                                 \
        break
// fn is taken by address, so a name that is not declared fails here; F is deduced from that
// pointer.
template <class F> void KXCall(F* function, std::initializer_list<EKXMode> modes);
// Used by the F forms, which pass their result mode apart from the braced list of parameter modes.
template <class F> void KXCallF(F* function, EKXMode result, std::initializer_list<EKXMode> modes);
// The CRIT forms name no function, so the case ID itself becomes the first argument.
void KXCrit(short id, std::initializer_list<EKXMode> modes);
// The CRIT form with a result mode placed before the list.
void KXCritF(short id, EKXMode result, std::initializer_list<EKXMode> modes);
// Each check macro expands to one complete case of the dispatch switch ending in break;, so a
// semicolon after a use only adds an empty statement. The digit in the name is the number of
// parameter modes, and a function-like macro called with the wrong number of arguments is a
// preprocessor error. With no modes the list is empty.
#define CHECK0(id, fn)                                                                                       \
    case id:                                                                                                 \
        KXCall(&fn, {});                                                                                     \
        break;
// The F forms put the result mode third, after the function, and it is not counted in the digit.
#define CHECK0F(id, fn, result)                                                                              \
    case id:                                                                                                 \
        KXCallF(&fn, result, {});                                                                            \
        break;
// With no function and no modes, the case passes only its ID on.
#define CHECKCRIT0(id)                                                                                       \
    case id:                                                                                                 \
        KXCrit(id, {});                                                                                      \
        break;
// A result mode followed by an empty list of parameter modes.
#define CHECKCRIT0F(id, result)                                                                              \
    case id:                                                                                                 \
        KXCritF(id, result, {});                                                                             \
        break;
// For example, CHECK1(12, Foo, intMode) becomes case 12: KXCall(&Foo, {intMode}); break;, which
// fails if Foo is undeclared or the mode is not listed in EKXMode.
#define CHECK1(id, fn, m1)                                                                                   \
    case id:                                                                                                 \
        KXCall(&fn, {m1});                                                                                   \
        break;
// CHECK1F(12, Foo, realMode, intMode) becomes KXCallF(&Foo, realMode, {intMode}) under case 12,
// and both modes must be EKXMode enumerators.
#define CHECK1F(id, fn, result, m1)                                                                          \
    case id:                                                                                                 \
        KXCallF(&fn, result, {m1});                                                                          \
        break;
// The ID is both the case label and an argument, so it must be a constant expression, and two
// cases with the same ID in one switch do not compile.
#define CHECKCRIT1(id, m1)                                                                                   \
    case id:                                                                                                 \
        KXCrit(id, {m1});                                                                                    \
        break;
// Takes four arguments: the ID, the result mode and one parameter mode.
#define CHECKCRIT1F(id, result, m1)                                                                          \
    case id:                                                                                                 \
        KXCritF(id, result, {m1});                                                                           \
        break;
// Two modes in parameter order; a braced list does not convert an int to EKXMode, so a number in
// either place is rejected.
#define CHECK2(id, fn, m1, m2)                                                                               \
    case id:                                                                                                 \
        KXCall(&fn, {m1, m2});                                                                               \
        break;
// CHECK2F(3, Bar, boolMode, handleMode, realMode) passes boolMode as the result and {handleMode,
// realMode} as the list.
#define CHECK2F(id, fn, result, m1, m2)                                                                      \
    case id:                                                                                                 \
        KXCallF(&fn, result, {m1, m2});                                                                      \
        break;
// Takes three arguments: the ID and two modes.
#define CHECKCRIT2(id, m1, m2)                                                                               \
    case id:                                                                                                 \
        KXCrit(id, {m1, m2});                                                                                \
        break;
// Takes four arguments: the ID, the result mode and two parameter modes.
#define CHECKCRIT2F(id, result, m1, m2)                                                                      \
    case id:                                                                                                 \
        KXCritF(id, result, {m1, m2});                                                                       \
        break;
// Takes five arguments: the ID, the function and three modes.
#define CHECK3(id, fn, m1, m2, m3)                                                                           \
    case id:                                                                                                 \
        KXCall(&fn, {m1, m2, m3});                                                                           \
        break;
// Takes six arguments: the ID, the function, the result mode and three parameter modes.
#define CHECK3F(id, fn, result, m1, m2, m3)                                                                  \
    case id:                                                                                                 \
        KXCallF(&fn, result, {m1, m2, m3});                                                                  \
        break;
// Takes four arguments: the ID and three modes.
#define CHECKCRIT3(id, m1, m2, m3)                                                                           \
    case id:                                                                                                 \
        KXCrit(id, {m1, m2, m3});                                                                            \
        break;
// Takes five arguments: the ID, the result mode and three parameter modes.
#define CHECKCRIT3F(id, result, m1, m2, m3)                                                                  \
    case id:                                                                                                 \
        KXCritF(id, result, {m1, m2, m3});                                                                   \
        break;
// Takes six arguments: the ID, the function and four modes; the macro arguments are split at
// top-level commas, so each mode must be written without one.
#define CHECK4(id, fn, m1, m2, m3, m4)                                                                       \
    case id:                                                                                                 \
        KXCall(&fn, {m1, m2, m3, m4});                                                                       \
        break;
// Takes seven arguments, with the result mode counted apart from the four parameter modes.
#define CHECK4F(id, fn, result, m1, m2, m3, m4)                                                              \
    case id:                                                                                                 \
        KXCallF(&fn, result, {m1, m2, m3, m4});                                                              \
        break;
// Takes five arguments: the ID and four modes.
#define CHECKCRIT4(id, m1, m2, m3, m4)                                                                       \
    case id:                                                                                                 \
        KXCrit(id, {m1, m2, m3, m4});                                                                        \
        break;
#define CHECKCRIT4F(id, result, m1, m2, m3, m4)                                                              \
    case id:                                                                                                 \
        KXCritF(id, result, {m1, m2, m3, m4});                                                               \
        break;
// Five modes, so eight arguments counting the ID and the function.
#define CHECK5(id, fn, m1, m2, m3, m4, m5)                                                                   \
    case id:                                                                                                 \
        KXCall(&fn, {m1, m2, m3, m4, m5});                                                                   \
        break;
// Eight arguments, with the result mode third and then five parameter modes.
#define CHECK5F(id, fn, result, m1, m2, m3, m4, m5)                                                          \
    case id:                                                                                                 \
        KXCallF(&fn, result, {m1, m2, m3, m4, m5});                                                          \
        break;
// Six arguments: the ID and five modes.
#define CHECKCRIT5(id, m1, m2, m3, m4, m5)                                                                   \
    case id:                                                                                                 \
        KXCrit(id, {m1, m2, m3, m4, m5});                                                                    \
        break;
#define CHECKCRIT5F(id, result, m1, m2, m3, m4, m5)                                                          \
    case id:                                                                                                 \
        KXCritF(id, result, {m1, m2, m3, m4, m5});                                                           \
        break;
// Six modes in parameter order after the ID and the function.
#define CHECK6(id, fn, m1, m2, m3, m4, m5, m6)                                                               \
    case id:                                                                                                 \
        KXCall(&fn, {m1, m2, m3, m4, m5, m6});                                                               \
        break;
#define CHECK6F(id, fn, result, m1, m2, m3, m4, m5, m6)                                                      \
    case id:                                                                                                 \
        KXCallF(&fn, result, {m1, m2, m3, m4, m5, m6});                                                      \
        break;
// Seven arguments: the ID and six modes.
#define CHECKCRIT6(id, m1, m2, m3, m4, m5, m6)                                                               \
    case id:                                                                                                 \
        KXCrit(id, {m1, m2, m3, m4, m5, m6});                                                                \
        break;
#define CHECKCRIT6F(id, result, m1, m2, m3, m4, m5, m6)                                                      \
    case id:                                                                                                 \
        KXCritF(id, result, {m1, m2, m3, m4, m5, m6});                                                       \
        break;
// Seven modes, so nine arguments counting the ID and the function.
#define CHECK7(id, fn, m1, m2, m3, m4, m5, m6, m7)                                                           \
    case id:                                                                                                 \
        KXCall(&fn, {m1, m2, m3, m4, m5, m6, m7});                                                           \
        break;
#define CHECK7F(id, fn, result, m1, m2, m3, m4, m5, m6, m7)                                                  \
    case id:                                                                                                 \
        KXCallF(&fn, result, {m1, m2, m3, m4, m5, m6, m7});                                                  \
        break;
// Eight arguments: the ID and seven modes.
#define CHECKCRIT7(id, m1, m2, m3, m4, m5, m6, m7)                                                           \
    case id:                                                                                                 \
        KXCrit(id, {m1, m2, m3, m4, m5, m6, m7});                                                            \
        break;
#define CHECKCRIT7F(id, result, m1, m2, m3, m4, m5, m6, m7)                                                  \
    case id:                                                                                                 \
        KXCritF(id, result, {m1, m2, m3, m4, m5, m6, m7});                                                   \
        break;
// Eight modes in one braced list, which the compiler checks element by element against EKXMode.
#define CHECK8(id, fn, m1, m2, m3, m4, m5, m6, m7, m8)                                                       \
    case id:                                                                                                 \
        KXCall(&fn, {m1, m2, m3, m4, m5, m6, m7, m8});                                                       \
        break;
#define CHECK8F(id, fn, result, m1, m2, m3, m4, m5, m6, m7, m8)                                              \
    case id:                                                                                                 \
        KXCallF(&fn, result, {m1, m2, m3, m4, m5, m6, m7, m8});                                              \
        break;
#define CHECKCRIT8(id, m1, m2, m3, m4, m5, m6, m7, m8)                                                       \
    case id:                                                                                                 \
        KXCrit(id, {m1, m2, m3, m4, m5, m6, m7, m8});                                                        \
        break;
// Ten arguments: the ID, the result mode and eight parameter modes.
#define CHECKCRIT8F(id, result, m1, m2, m3, m4, m5, m6, m7, m8)                                              \
    case id:                                                                                                 \
        KXCritF(id, result, {m1, m2, m3, m4, m5, m6, m7, m8});                                               \
        break;
// Nine modes, so eleven arguments counting the ID and the function.
#define CHECK9(id, fn, m1, m2, m3, m4, m5, m6, m7, m8, m9)                                                   \
    case id:                                                                                                 \
        KXCall(&fn, {m1, m2, m3, m4, m5, m6, m7, m8, m9});                                                   \
        break;
#define CHECK9F(id, fn, result, m1, m2, m3, m4, m5, m6, m7, m8, m9)                                          \
    case id:                                                                                                 \
        KXCallF(&fn, result, {m1, m2, m3, m4, m5, m6, m7, m8, m9});                                          \
        break;
#define CHECKCRIT9(id, m1, m2, m3, m4, m5, m6, m7, m8, m9)                                                   \
    case id:                                                                                                 \
        KXCrit(id, {m1, m2, m3, m4, m5, m6, m7, m8, m9});                                                    \
        break;
// Eleven arguments: the ID, the result mode and nine parameter modes.
#define CHECKCRIT9F(id, result, m1, m2, m3, m4, m5, m6, m7, m8, m9)                                          \
    case id:                                                                                                 \
        KXCritF(id, result, {m1, m2, m3, m4, m5, m6, m7, m8, m9});                                           \
        break;
// Ten modes; a routine with ten parameters needs exactly this form, since CHECK9 and CHECK11 take
// other argument counts.
#define CHECK10(id, fn, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10)                                             \
    case id:                                                                                                 \
        KXCall(&fn, {m1, m2, m3, m4, m5, m6, m7, m8, m9, m10});                                              \
        break;
#define CHECK10F(id, fn, result, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10)                                    \
    case id:                                                                                                 \
        KXCallF(&fn, result, {m1, m2, m3, m4, m5, m6, m7, m8, m9, m10});                                     \
        break;
#define CHECKCRIT10(id, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10)                                             \
    case id:                                                                                                 \
        KXCrit(id, {m1, m2, m3, m4, m5, m6, m7, m8, m9, m10});                                               \
        break;
// Twelve arguments: the ID, the result mode and ten parameter modes.
#define CHECKCRIT10F(id, result, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10)                                    \
    case id:                                                                                                 \
        KXCritF(id, result, {m1, m2, m3, m4, m5, m6, m7, m8, m9, m10});                                      \
        break;
// Eleven modes, so thirteen arguments counting the ID and the function.
#define CHECK11(id, fn, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11)                                        \
    case id:                                                                                                 \
        KXCall(&fn, {m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11});                                         \
        break;
#define CHECK11F(id, fn, result, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11)                               \
    case id:                                                                                                 \
        KXCallF(&fn, result, {m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11});                                \
        break;
#define CHECKCRIT11(id, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11)                                        \
    case id:                                                                                                 \
        KXCrit(id, {m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11});                                          \
        break;
#define CHECKCRIT11F(id, result, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11)                               \
    case id:                                                                                                 \
        KXCritF(id, result, {m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11});                                 \
        break;
// Twelve modes after the ID and the function.
#define CHECK12(id, fn, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12)                                   \
    case id:                                                                                                 \
        KXCall(&fn, {m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12});                                    \
        break;
#define CHECK12F(id, fn, result, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12)                          \
    case id:                                                                                                 \
        KXCallF(&fn, result, {m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12});                           \
        break;
#define CHECKCRIT12(id, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12)                                   \
    case id:                                                                                                 \
        KXCrit(id, {m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12});                                     \
        break;
#define CHECKCRIT12F(id, result, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12)                          \
    case id:                                                                                                 \
        KXCritF(id, result, {m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12});                            \
        break;
// Thirteen modes, so fifteen arguments counting the ID and the function.
#define CHECK13(id, fn, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13)                              \
    case id:                                                                                                 \
        KXCall(&fn, {m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13});                               \
        break;
#define CHECK13F(id, fn, result, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13)                     \
    case id:                                                                                                 \
        KXCallF(&fn, result, {m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13});                      \
        break;
#define CHECKCRIT13(id, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13)                              \
    case id:                                                                                                 \
        KXCrit(id, {m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13});                                \
        break;
#define CHECKCRIT13F(id, result, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13)                     \
    case id:                                                                                                 \
        KXCritF(id, result, {m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13});                       \
        break;
// Fourteen modes after the ID and the function.
#define CHECK14(id, fn, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14)                         \
    case id:                                                                                                 \
        KXCall(&fn, {m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14});                          \
        break;
#define CHECK14F(id, fn, result, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14)                \
    case id:                                                                                                 \
        KXCallF(&fn, result, {m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14});                 \
        break;
#define CHECKCRIT14(id, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14)                         \
    case id:                                                                                                 \
        KXCrit(id, {m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14});                           \
        break;
#define CHECKCRIT14F(id, result, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14)                \
    case id:                                                                                                 \
        KXCritF(id, result, {m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14});                  \
        break;
// Fifteen modes, so seventeen arguments counting the ID and the function.
#define CHECK15(id, fn, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15)                    \
    case id:                                                                                                 \
        KXCall(&fn, {m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15});                     \
        break;
#define CHECK15F(id, fn, result, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15)           \
    case id:                                                                                                 \
        KXCallF(&fn, result, {m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15});            \
        break;
#define CHECKCRIT15(id, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15)                    \
    case id:                                                                                                 \
        KXCrit(id, {m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15});                      \
        break;
#define CHECKCRIT15F(id, result, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15)           \
    case id:                                                                                                 \
        KXCritF(id, result, {m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15});             \
        break;
// Sixteen modes is the largest count defined, so a generated case naming a higher count is not
// expanded as a macro and fails to compile.
#define CHECK16(id, fn, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16)               \
    case id:                                                                                                 \
        KXCall(&fn, {m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16});                \
        break;
// Nineteen arguments: the ID, the function, the result mode and sixteen parameter modes.
#define CHECK16F(id, fn, result, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16)      \
    case id:                                                                                                 \
        KXCallF(&fn, result, {m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16});       \
        break;
// Seventeen arguments: the ID and sixteen modes.
#define CHECKCRIT16(id, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16)               \
    case id:                                                                                                 \
        KXCrit(id, {m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16});                 \
        break;
// The largest CRIT form with a result: eighteen arguments, the ID, the result mode and sixteen
// parameter modes.
#define CHECKCRIT16F(id, result, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16)      \
    case id:                                                                                                 \
        KXCritF(id, result, {m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16});        \
        break;
