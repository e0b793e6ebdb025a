/*
 * Installs the host routines a tool calls while it draws, answers its status questions, builds its
 * mode bar and sets tool properties. Each routine first records itself, with its arguments turned
 * into numbers and texts, in whatever CurrentTools answers at the moment of the call, and only
 * then does any further work. Install defines the two pen program variables before any routine
 * goes in, then adds the object routines kept elsewhere. Tests read the log back through Lines,
 * where ToolCall::ToText prints each call with its numbers at 15 significant digits. Mode groups
 * sit in one vector and are reached by 1-based number through Group, so a routine given a number
 * that names no group logs the call and changes nothing.
 */
#include "ToolFeedback/ToolFeedback.h"

#include "Core/CurrentSession.h"
#include "Core/RoutineTable.h"
#include "Core/PascalText.h"
#include "Drawing/ProgramVariables.h"
#include "WorldGeometry.h"

#include <cmath>
#include <cstring>
#include <sstream>

namespace StandIn
{
namespace
{
// The lambdas capture nothing, so every call looks the feedback up again here instead of holding
// one from the time of installing.
ToolFeedback& F()
{
    return CurrentTools();
}

// Reads the box through ReadIn and gives its sides as top, left, bottom, right, the order every
// rectangle takes in the log.
std::vector<double> RectNumbers(const WorldRect* box)
{
    const auto r = ReadIn<WorldRect>(box);
    return {r.top, r.left, r.bottom, r.right};
}

// A ToolCall holds only doubles. A pointer-wide value above 2^53 loses its lowest bits in this
// conversion.
double Number(intptr_t w)
{
    return static_cast<double>(w);
}

void InstallDrawing(RoutineTable& routines)
{
    // The default draw calls take no arguments, so each logs only its name.
    routines.Install<HXRow_BoxToolDraw>([] { F().Record("BoxToolDraw", {}); });
    routines.Install<HXRow_Default2DToolDraw>([] { F().Record("Default2DToolDraw", {}); });
    routines.Install<HXRow_Default3DToolDraw>([] { F().Record("Default3DToolDraw", {}); });
    routines.Install<HXRow_DrawCoordLine>(
        [](const WorldPt* p1, const WorldPt* p2)
        {
            const auto a = ReadIn<WorldPt>(p1);
            const auto b = ReadIn<WorldPt>(p2);
            F().Record("DrawCoordLine", {a.x, a.y, b.x, b.y});
        });
    routines.Install<HXRow_DrawCoordLine3D>(
        [](const WorldPt3* p1, const WorldPt3* p2, int32_t)
        {
            const auto a = ReadIn<WorldPt3>(p1);
            const auto b = ReadIn<WorldPt3>(p2);
            F().Record("DrawCoordLine3D", {a.x, a.y, a.z, b.x, b.y, b.z});
        });
    routines.Install<HXRow_DrawCoordRect>([](const WorldRect* r)
                                          { F().Record("DrawCoordRect", RectNumbers(r)); });
    routines.Install<HXRow_DrawCoordEllipse>([](const WorldRect* r)
                                             { F().Record("DrawCoordEllipse", RectNumbers(r)); });
    routines.Install<HXRow_DrawCoordArcN>(
        [](const WorldRect* r, const double* start, const double* sweep)
        {
            std::vector<double> numbers = RectNumbers(r);
            // A null start or sweep pointer is logged and drawn as 0 rather than read.
            const double s = start != nullptr ? *start : 0.0;
            const double w = sweep != nullptr ? *sweep : 0.0;
            F().Record("DrawCoordArcN", {numbers[0], numbers[1], numbers[2], numbers[3], s, w});
            // The box counts in either orientation: only its extent matters.
            const double top = numbers[0], left = numbers[1], bottom = numbers[2], right = numbers[3];
            // The box becomes a centre and two half-extents. For example, top 10, left 0, bottom
            // 0, right 20 gives centre (10, 5) and radii 10 and 5, and fabs keeps both radii
            // positive when the box comes bottom-up.
            F().AddArc({(left + right) * 0.5, (top + bottom) * 0.5, std::fabs(right - left) * 0.5,
                        std::fabs(top - bottom) * 0.5, s, w});
        });
    routines.Install<HXRow_DrawObject>(
        [](TQObjectHandle h, int32_t flag) {
            F().Record("DrawObject", {Number(AsWord(h)), Number(flag)});
        });
    routines.Install<HXRow_DrawNurbsObject>([](TQObjectHandle h)
                                            { F().Record("DrawNurbsObject", {Number(AsWord(h))}); });
    routines.Install<HXRow_DrawDataDisplayBar>([](int32_t flag)
                                               { F().Record("DrawDataDisplayBar", {Number(flag)}); });
    routines.Install<HXRow_SetProgramVariable>(
        [](int32_t variable, const void* in, int32_t) -> Boolean
        {
            // Only the two pen variables are logged, each read as the 16-bit value Install defined
            // it with. Every variable, logged or not, is passed on to CurrentVariables, and its
            // answer is returned.
            if (variable == ToolFeedback::kPenPatternVariable || variable == ToolFeedback::kPenSizeVariable)
                F().Record("SetProgramVariable",
                           {Number(variable), Number(ReadIn<int16_t>(static_cast<const int16_t*>(in)))});
            return CurrentVariables().Set(static_cast<short>(variable), in);
        });
    // The class and line-weight defaults a pen size of 0 falls back on are the drawing's own.
}

// Each status call records itself and answers what the test set for it.
#define QX_STATUS_CALL(Name)                                                                                 \
    routines.Install<HXRow_##Name>(                                                                          \
        []() -> intptr_t                                                                                     \
        {                                                                                                    \
            F().Record(#Name, {});                                                                           \
            F().lastStatus = #Name;                                                                          \
            return F().statusAnswers[#Name];                                                                 \
        });

void InstallStatus(RoutineTable& routines)
{
    // operator[] on statusAnswers inserts 0 for a name the test never set. An unset status
    // therefore answers 0 and adds its name to the map.
    QX_STATUS_CALL(OnePointToolStatus)
    QX_STATUS_CALL(TwoPointToolStatus)
    QX_STATUS_CALL(ThreePointToolStatus)
    QX_STATUS_CALL(PolyToolStatus)
    QX_STATUS_CALL(ClickDragToolStatus)
}
#undef QX_STATUS_CALL

void InstallModeBar(RoutineTable& routines)
{
    routines.Install<HXRow_AddTxtBtnMode>(
        [](const unsigned char* text)
        {
            const std::string label = FromPascal(text);
            F().Record("AddTxtBtnMode", {}, {label});
            // A text-button group starts with value 0, while a pull-down below starts at 1, its
            // first item in the host's count. The number AddModeGroup returns is not used here.
            F().AddModeGroup(ModeGroup(ModeGroupKind::kTextButton, 0, label));
        });
    routines.Install<HXRow_AddPullDownMenuMode>(
        [](const unsigned char* text)
        {
            const std::string label = FromPascal(text);
            F().Record("AddPullDownMenuMode", {}, {label});
            F().AddModeGroup(ModeGroup(ModeGroupKind::kPullDown, 1, label));
        });
    routines.Install<HXRow_AddPullDownMenuItem>(
        [](int32_t number, const unsigned char* text)
        {
            const std::string item = FromPascal(text);
            F().Record("AddPullDownMenuItem", {Number(number)}, {item});
            // An item for a number that names no group is logged but kept nowhere.
            if (ModeGroup* group = F().Group(number)) group->items.push_back(item);
        });
    routines.Install<HXRow_SetPullDownMenuSelection>(
        [](int32_t number, int32_t item)
        {
            F().Record("SetPullDownMenuSelection", {Number(number), Number(item)});
            // The selection is narrowed to 16 bits and stored without being checked against the
            // group's item count.
            if (ModeGroup* group = F().Group(number)) group->value = static_cast<int16_t>(item);
        });
    routines.Install<HXRow_EnableMode>(
        [](int32_t number, int32_t enable)
        {
            F().Record("EnableMode", {Number(number), Number(enable)});
            if (ModeGroup* group = F().Group(number)) group->enabled = enable != 0;
        });
    routines.Install<HXRow_GetModeValue>(
        [](int32_t number) -> short
        {
            F().Record("GetModeValue", {Number(number)});
            const ModeGroup* group = F().Group(number);
            // An unknown group answers 0, the same as a text-button group that has never been set.
            return group != nullptr ? group->value : short{0};
        });
    routines.Install<HXRow_SetModeValue>(
        [](int32_t number, int32_t value)
        {
            F().Record("SetModeValue", {Number(number), Number(value)});
            if (ModeGroup* group = F().Group(number)) group->value = static_cast<int16_t>(value);
        });
    routines.Install<HXRow_SetHelpString>(
        [](const unsigned char* text)
        {
            // The text is stored before it is logged, so the log entry shows exactly what was
            // kept.
            F().helpText = FromPascal(text);
            F().Record("SetHelpString", {}, {F().helpText});
        });
}

void InstallProperties(RoutineTable& routines)
{
    routines.Install<HXRow_SetToolProperty>(
        [](intptr_t reference, intptr_t property, int32_t value) -> Boolean
        {
            F().Record("SetToolProperty", {Number(reference), Number(property), Number(value)});
            // Both tool-property routines give the one propertyAnswer whatever the property.
            // Object properties, by contrast, are refused one by one by number.
            return F().propertyAnswer;
        });
    routines.Install<HXRow_SetToolPropertyChar>(
        [](intptr_t reference, intptr_t property, int32_t value) -> Boolean
        {
            F().Record("SetToolPropertyChar", {Number(reference), Number(property), Number(value)});
            return F().propertyAnswer;
        });
}

std::string FormatNumber(double v)
{
    // Prints with 15 significant digits in default notation: 2.5 prints "2.5", 1.0 prints "1" and
    // 1e20 prints "1e+20".
    std::ostringstream out;
    out.precision(15);
    out << v;
    return out.str();
}
} // namespace

std::string ToolCall::ToText() const
{
    // For example, name "AddPullDownMenuItem", numbers {2} and texts {"Wide"} give
    // AddPullDownMenuItem(2, "Wide"), and a call with no arguments gives "BoxToolDraw()". Quotes
    // inside a text are written as they are.
    std::string text = name + "(";
    // The separator is shared by both loops, so the first text follows the last number with ", ",
    // and nothing comes before the first argument.
    const char* separator = "";
    for (double v : numbers)
    {
        text += separator + FormatNumber(v);
        separator = ", ";
    }
    for (const std::string& t : texts)
    {
        text += separator + ("\"" + t + "\"");
        separator = ", ";
    }
    return text + ")";
}

void InstallObjectRoutines(RoutineTable& routines); // ObjectRoutines.cpp

void ToolFeedback::Install(RoutineTable& routines, ProgramVariables& variables)
{
    // The pen variables must be defined before SetProgramVariable can store them through
    // CurrentVariables.
    variables.Define(kPenPatternVariable, sizeof(int16_t));
    variables.Define(kPenSizeVariable, sizeof(int16_t));
    InstallDrawing(routines);
    InstallStatus(routines);
    InstallModeBar(routines);
    InstallProperties(routines);
    InstallObjectRoutines(routines);
}

void ToolFeedback::Record(std::string name, std::vector<double> numbers, std::vector<std::string> texts)
{
    // The log has no limit. It grows until ClearCalls empties it.
    mCalls.push_back({std::move(name), std::move(numbers), std::move(texts)});
}

std::vector<std::string> ToolFeedback::Lines() const
{
    std::vector<std::string> lines;
    lines.reserve(mCalls.size());
    for (const ToolCall& call : mCalls)
        lines.push_back(call.ToText());
    return lines;
}

int16_t ToolFeedback::AddModeGroup(ModeGroup group)
{
    mModeBar.push_back(std::move(group));
    // The size after the push is the new group's 1-based number, so the first group added answers
    // 1.
    return static_cast<int16_t>(mModeBar.size());
}

ModeGroup* ToolFeedback::Group(int32_t number)
{
    // Valid numbers run from 1 to the size. 0, negative numbers and numbers past the end give
    // null, and a valid number indexes the vector at number - 1.
    if (number < 1 || static_cast<std::size_t>(number) > mModeBar.size()) return nullptr;
    return &mModeBar[static_cast<std::size_t>(number - 1)];
}
} // namespace StandIn
