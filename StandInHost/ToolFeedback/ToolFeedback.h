// What a tool asks the host while it runs: its drawing (lines, rectangles,
// arcs, objects, pen settings), its status questions, its mode bar and its
// tool properties. Every such call is kept in one log, in the order the module
// made it, with its arguments as the host received them (mode groups and their
// values in the host's 1-based numbering), so that tests can read exactly what
// a tool asked for. The mode bar is kept as the host would show it, and the
// answers of the status, mode-value and property calls can be set.
#pragma once

#include "QXTypes.h"
#include "WorldGeometry.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace StandIn
{
class RoutineTable;
class ProgramVariables;

// One call: the host call's or SDK operation's name, its number arguments and
// its text arguments, each in order.
struct ToolCall
{
    std::string name;
    std::vector<double> numbers;
    std::vector<std::string> texts;

    // "Name(n1, n2, "t1")": numbers first, then the texts in quotes.
    std::string ToText() const;
};

// An arc as the host draws it: the box may come in either orientation.
struct DrawnArc
{
    double centreX, centreY, radiusX, radiusY, startAngle, sweepAngle;
};

enum class ModeGroupKind
{
    kButton,
    kCheck,
    kRadio,
    kPullDown,
    kTextButton,
};

struct ModeGroup
{
    ModeGroup(ModeGroupKind kind, int16_t value, std::string label = {})
        : kind(kind), value(value), label(std::move(label))
    {
    }

    ModeGroupKind kind;
    int16_t value; // 1-based, as the host counts
    bool enabled = true;
    std::vector<std::string> images; // icons or image specifications
    std::vector<std::string> items;  // of a pull-down menu
    std::string label;
};

class ToolFeedback
{
public:
    // Program variables of the pen, 16-bit values.
    static constexpr short kPenPatternVariable = 250;
    static constexpr short kPenSizeVariable = 251;

    // Declares the pen variables among the document's.
    void Install(RoutineTable& routines, ProgramVariables& variables);

    // ---- The log ----
    void Record(std::string name, std::vector<double> numbers, std::vector<std::string> texts = {});
    const std::vector<ToolCall>& Calls() const { return mCalls; }
    // Every call as ToText() gives it.
    std::vector<std::string> Lines() const;
    void ClearCalls() { mCalls.clear(); }
    const std::vector<DrawnArc>& Arcs() const { return mArcs; }
    void AddArc(const DrawnArc& arc) { mArcs.push_back(arc); }
    void ClearArcs() { mArcs.clear(); }

    // ---- The mode bar, groups numbered from 1 ----
    const std::vector<ModeGroup>& ModeBar() const { return mModeBar; }
    // Appends a group; its number.
    int16_t AddModeGroup(ModeGroup group);
    // Null for a number that names no group.
    ModeGroup* Group(int32_t number);
    // A tool's set-up builds its mode bar afresh.
    void ClearModeBar() { mModeBar.clear(); }
    std::string helpText;
    std::string highlightedHelpText;
    // The help text of the whole mode bar, as the SDK was last given it.
    std::string modeBarHelpText;
    std::vector<std::string> buttonsHelpTexts;

    // ---- Answers ----
    // What each status call answers, by its host call's name; 0 for a name not set.
    std::map<std::string, int32_t> statusAnswers;
    Boolean propertyAnswer = 1;

    // ---- The click in hand and the object palette (ObjectRoutines.cpp) ----
    // The points of the current click, the first one first.
    std::vector<WorldPt3> toolPoints;
    // Points the tool dropped (HX_PopLastToolPt) that the host has yet to report
    // back to it as removals of the last point.
    int pointsToReport = 0;
    // Where the cursor is when no click is in hand: what HX_TrackTool looks under.
    WorldPt3 cursor{};
    // The status call the tool made last (its host call's name), empty before any.
    std::string lastStatus;
    // Object properties the host refuses, by number; all others are accepted.
    std::vector<int32_t> refusedObjectProperties;
    // The page's bounds, as the host answers them.
    WorldRect pageBounds{};

private:
    std::vector<ToolCall> mCalls;
    std::vector<DrawnArc> mArcs;
    std::vector<ModeGroup> mModeBar;
};
} // namespace StandIn
