/*
 * Selection, hit-testing, menu, version, resource-file and alert calls of the SDK interface. Every
 * call first records itself through `Log` with its numeric and text arguments. Selecting and
 * deselecting run the numbered calls' routines from the session's routine table, and do nothing
 * when a routine is absent. Tracking hit-tests the last tool point against the current layer's
 * members. Alerts go to the session's dialog service.
 */
#include "SDK/StandInSDK.h"
#include "SDKArgs.h"

#include "Core/CurrentSession.h"
#include "Core/RoutineTable.h"
#include "Dialogs/DialogService.h"
#include "Drawing/Drawing.h"
#include "ToolFeedback/ToolFeedback.h"

namespace StandIn
{
using SDKArgs::Text;

namespace
{
// Turns a handle into an integer so it can be logged among the numeric arguments.
intptr_t AsNumber(const void* p)
{
    return reinterpret_cast<intptr_t>(p);
}

// All edges are inclusive, and y grows upward, so `top` is at least `bottom`. In a box from 0 to
// 10 in x and 0 to 5 in y, the point (10, 5) lies inside.
bool Holds(const WorldRect& box, const WorldPt3& p)
{
    return p.x >= box.left && p.x <= box.right && p.y <= box.top && p.y >= box.bottom;
}
} // namespace

void StandInSDK::DeselectAll()
{
    Log(SDKOp::DeselectAll, {});
    if (auto routine = reinterpret_cast<HXRow_DeselectAll::Routine>(
            CurrentRoutines().Find(HXRow_DeselectAll::kSelector)))
        routine();
}

void StandInSDK::TrackObject(TQObjectHandle& object, int16_t& part, int32_t& code)
{
    Log(SDKOp::TrackObject, {AsNumber(object), part, code});
    const auto& points = CurrentTools().toolPoints;
    // With no tool points, `object` is left as the caller passed it.
    if (points.empty()) return;
    const WorldPt3 point = points.back();
    Drawing& drawing = CurrentDrawing();
    Handle topmost = nullptr;
    // The list as it stands: a list naming an object twice would send the
    // next-object step back.
    if (const DrawingObject* layer = drawing.Find(drawing.CurrentLayer()))
        for (Handle h : layer->members)
        {
            WorldRect box{};
            // Later members overwrite earlier hits, so the last member whose bounds hold the point
            // wins. If none does, `object` becomes null. `part` and `code` are only logged.
            if (drawing.Bounds(h, box) && Holds(box, point)) topmost = h;
        }
    object = topmost;
}

void StandInSDK::SelectObject(TQObjectHandle h, bool select)
{
    Log(SDKOp::SelectObject, {AsNumber(h), select ? 1 : 0});
    if (auto routine = reinterpret_cast<HXRow_SelectObject::Routine>(
            CurrentRoutines().Find(HXRow_SelectObject::kSelector)))
        routine(h, select ? 1 : 0);
}

void StandInSDK::DoMenuName(const char* name, int16_t chunkIndex)
{
    // The menu command is only logged; nothing is run.
    Log(SDKOp::DoMenuName, {chunkIndex}, {Text(name)});
}

void StandInSDK::GetVersion(int16_t& platform, int16_t& major, int16_t& minor, int16_t& maintenance)
{
    Log(SDKOp::GetVersion, {});
    platform = mVersion.platform;
    major = mVersion.major;
    minor = mVersion.minor;
    maintenance = mVersion.maintenance;
}

int16_t StandInSDK::GetCurrentResourceFile()
{
    Log(SDKOp::GetCurrentResourceFile, {});
    // Only the number kept by `UseResourceFile` is returned; no file is opened.
    return mResourceFile;
}

void StandInSDK::UseResourceFile(int16_t file)
{
    Log(SDKOp::UseResourceFile, {file});
    mResourceFile = file;
}

void StandInSDK::AlertCritical(const char* text, const char* advice)
{
    Log(SDKOp::AlertCritical, {}, {Text(text), Text(advice)});
    CurrentDialogs().Alert(AlertRecord::Kind::Critical, Text(text), Text(advice));
}

void StandInSDK::AlertInform(const char* text, const char* advice, bool minorAlert, const char* category,
                             const char* item, const char* checkboxText)
{
    Log(SDKOp::AlertInform, {minorAlert ? 1 : 0},
        {Text(text), Text(advice), Text(category), Text(item), Text(checkboxText)});
    // Only the text and advice reach the alert. The flag, category, item and checkbox text are
    // logged only.
    CurrentDialogs().Alert(AlertRecord::Kind::Inform, Text(text), Text(advice));
}

int16_t StandInSDK::AlertQuestion(const char* question, const char* advice, int16_t defaultButton,
                                  const char* okText, const char* cancelText, const char* customButtonA,
                                  const char* customButtonB, const char* category, const char* item,
                                  const char* checkboxText)
{
    Log(SDKOp::AlertQuestion, {defaultButton},
        {Text(question), Text(advice), Text(okText), Text(cancelText), Text(customButtonA),
         Text(customButtonB), Text(category), Text(item), Text(checkboxText)});
    // The button number comes from the dialog service's answer to the alert.
    return CurrentDialogs().Alert(AlertRecord::Kind::Question, Text(question), Text(advice), defaultButton);
}
} // namespace StandIn
