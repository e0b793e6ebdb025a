// The graphic attributes of one host object, or of the document's defaults
// (which objects created afterwards take) when the accessor has no handle.
// Colours are palette indexes at the host and CRGBColor here; patterns cross
// as QXPattern.
#pragma once

#include "Framework/HostAccess/SDKAccess.h"
#include "Framework/Math/QXPoint2D.h"
#include "Framework/Objects/QXPattern.h"
#include "Framework/Tools/CRGBColor.h"
#include "HostCalls/HostCallRecords.h"

#include <utility>

namespace QXFC::QXObjects
{
class QXObjectAttr
{
public:
    explicit QXObjectAttr(TQObjectHandle h = nullptr) : mHandle(h) {}
    QXObjectAttr(const QXObjectAttr&) = default;
    QXObjectAttr& operator=(const QXObjectAttr&) = default;
    virtual ~QXObjectAttr() = default;

    TQObjectHandle GetHandle() const { return mHandle; }
    void SetHandle(TQObjectHandle h) { mHandle = h; }

    Tools::CRGBColor GetPenForeColor() const;
    Tools::CRGBColor GetPenBackColor() const;
    Tools::CRGBColor GetFillForeColor() const;
    Tools::CRGBColor GetFillBackColor() const;
    // Each replaces one palette index and keeps the other three.
    bool SetPenForeColor(const Tools::CRGBColor& color);
    bool SetPenBackColor(const Tools::CRGBColor& color);
    bool SetFillForeColor(const Tools::CRGBColor& color);
    bool SetFillBackColor(const Tools::CRGBColor& color);
    bool GetPenColorByClass() const;
    bool SetPenColorByClass();
    bool GetFillColorByClass() const;
    bool SetFillColorByClass();

    QXPattern GetPenPattern() const;
    bool SetPenPattern(const QXPattern& pattern);
    bool GetPenPatternByClass() const;
    bool SetPenPatternByClass();
    QXPattern GetFillPattern() const;
    bool SetFillPattern(const QXPattern& pattern);
    bool GetFillPatternByClass() const;
    bool SetFillPatternByClass();

    short GetLineWeightInMils() const;
    bool SetLineWeightInMils(short mils);
    bool GetLineWeightByClass() const;
    bool SetLineWeightByClass();
    uint8_t GetOpacity() const;
    bool SetOpacity(uint8_t opacity);

    // The style; the size in the host's units, or in millimetres (the host keeps inches).
    int32_t GetArrowHeads(bool& atStart, bool& atEnd, short& size) const;
    int32_t GetArrowHeads(bool& atStart, bool& atEnd, double& size) const;
    bool SetArrowHeads(int32_t style, bool atStart, bool atEnd, short size);
    bool SetArrowHeads(int32_t style, bool atStart, bool atEnd, double size);
    bool GetArrowByClass() const;
    bool SetArrowByClass();

    // Objects only. Every output starts at 0 or false; without a handle the
    // host is not asked and the style is 0.
    short GetMarker(short& value1, short& value2, bool& atStart, bool& atEnd) const;
    bool SetMarker(unsigned short style, short value1, short value2, bool atStart, bool atEnd);
    // Objects only: (1e100, 1e100) when the host does not answer.
    Math::QXPoint2D GetFillOriginPoint() const;
    Math::QXPoint2D GetFillIAxisEndPoint() const;
    Math::QXPoint2D GetFillJAxisEndPoint() const;
    bool SetFillOriginPoint(const Math::QXPoint2D& point);
    bool SetFillIAxisEndPoint(const Math::QXPoint2D& point);
    bool SetFillJAxisEndPoint(const Math::QXPoint2D& point);
    void GetFillPoints(Math::QXPoint2D& origin, Math::QXPoint2D& iAxisEnd, Math::QXPoint2D& jAxisEnd) const;

    // Pen none is pattern 0, pen solid 2, fill none 0, fill solid 1. On a group
    // they reach every member at every depth; no other setter does.
    bool SetPenNone();
    bool SetPenSolid();
    bool SetFillNone();
    bool SetFillSolid();

    // Copies colours, patterns, line weight, opacity and the by-class flags
    // that are set here onto `target` (the document's defaults for null).
    bool ApplyToObject(TQObjectHandle target) const;

private:
    using ISDK = Quadrix::ISDK;

    // The object form with the handle, else the document form; the type's
    // default without the SDK.
    template <class R, class... P, class... A>
    R Either(R (ISDK::*objectForm)(TQObjectHandle, P...), R (ISDK::*documentForm)(P...), A&&... args) const
    {
        return mHandle != nullptr ? (QXFC::SDK().*objectForm)(mHandle, std::forward<A>(args)...)
                                  : (QXFC::SDK().*documentForm)(std::forward<A>(args)...);
    }

    template <class Size>
    int32_t GetArrows(void (ISDK::*objectForm)(TQObjectHandle, Boolean&, Boolean&, int32_t&, Size&),
                      void (ISDK::*documentForm)(Boolean&, Boolean&, int32_t&, Size&), bool& atStart,
                      bool& atEnd, Size& size) const;
    HXColorRecord GetColors() const;
    Tools::CRGBColor GetColor(int16_t HXColorRecord::*slot) const;
    bool SetColor(int16_t HXColorRecord::*slot, const Tools::CRGBColor& color);
    Math::QXPoint2D GetFillPoint(bool (ISDK::*get)(TQObjectHandle, WorldPt&)) const;
    bool SetFillPoint(bool (ISDK::*set)(TQObjectHandle, const WorldPt&), const Math::QXPoint2D& point);
    // Sets a pen or fill pattern here and, on a group, on every member below.
    bool SetPatternDeep(bool fill, int32_t pattern);

    TQObjectHandle mHandle;
};
} // namespace QXFC::QXObjects
