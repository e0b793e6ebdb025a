// An owner-drawn, scrollable list of rows that may have child rows, painted
// off-screen row by row by the rows themselves; clicks and the wheel are
// handled here. A row type R (the element of V) offers: `shown` (false hides
// the row and its subtree), GetChildCount() and GetChildAt(i) (its children in
// order), OnPaint(QXCustomCtrl&, QXCustomCtrlDC&, const ViewPt& origin) giving
// the width it used, and OnMouseClick(QXCustomCtrl&, const
// SCustomCtrlMouseEvent&, bool doubleClick).
#pragma once

#include "Framework/UI/QXCustomCtrl.h"
#include "Framework/UI/QXCustomCtrlDC.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace QXFC::QXUI
{
template <class V> class QXListCustomCtrl : public QXCustomCtrl
{
public:
    using Row = typename V::value_type;

    QXListCustomCtrl(int32_t id, V& rows) : QXCustomCtrl(id, false), fRows(&rows) {}

    // While set, painting scrolls the row into view when it becomes selected.
    void SetSelectedRow(Row* row)
    {
        if (row != fSelected) fSelectionChanged = true;
        fSelected = row;
    }
    Row* GetSelectedRow() const { return fSelected; }
    // Replaces the scroll position at the next paint only.
    void ForceScroll(long x, long y)
    {
        fForcedX = x;
        fForcedY = y;
    }
    short GetRowHeight() const { return fRowHeight; }

    // The shown rows; the selected row's bottom edge in `selectedY` (-1 when not met).
    long GetItemsCount(long& selectedY) const
    {
        long count = 0;
        selectedY = -1;
        Walk(
            [&](Row& row, long bottom)
            {
                ++count;
                if (&row == fSelected) selectedY = bottom;
                return true;
            });
        return count;
    }

    // The shown row at the control-local vertical coordinate; null for none.
    Row* FindItem(short v, int scrollY) const
    {
        Row* hit = nullptr;
        if (fRowHeight <= 0) return nullptr;
        Walk(
            [&](Row& row, long y)
            {
                if (y < scrollY) return true;
                if (y - scrollY > fHeight) return false;
                if (y - scrollY - fRowHeight <= v && v < y - scrollY)
                {
                    hit = &row;
                    return false;
                }
                return true;
            });
        return hit;
    }

protected:
    void OnPaint(QXCustomCtrlDC& dc) override
    {
        fWidth = GetControlWidth();
        fHeight = GetControlHeight();
        QXCustomCtrlDC offscreen(fWidth, fHeight);
        offscreen.SelectFont(fFont);
        offscreen.SelectPen(fPen);
        if (fRowHeight == 0) fRowHeight = static_cast<short>(2 * dc.GetStringWidth(TXString("W")));

        int scrollX = 0, scrollY = 0;
        GetScrollArea(scrollX, scrollY);
        long selectedY = -1;
        const long total = GetItemsCount(selectedY);
        // A forced position serves one paint only.
        if (fForcedY != -1) scrollY = static_cast<int>(fForcedY);
        if (fForcedX != -1) scrollX = static_cast<int>(fForcedX);
        fForcedX = fForcedY = -1;
        // Only a new selection moves the view; otherwise the user may scroll away from it.
        if (fSelected != nullptr && fSelectionChanged && selectedY != -1 &&
            (selectedY < scrollY || selectedY > scrollY + fHeight))
            scrollY = static_cast<int>(selectedY - fHeight / 2);
        fSelectionChanged = false;
        const long contentHeight = static_cast<long>(fRowHeight) * total;
        if (scrollY > 0 && contentHeight < fHeight) scrollY = 0;

        long widest = 0;
        Walk(
            [&](Row& row, long y)
            {
                if (y < scrollY) return true;
                if (y - scrollY > fHeight) return false;
                const ViewPt origin{static_cast<int16_t>(y - scrollY), static_cast<int16_t>(-scrollX)};
                widest = std::max<long>(widest, row.OnPaint(*this, offscreen, origin));
                return true;
            });
        dc.BitBlt({0, 0, fHeight, fWidth}, offscreen, ViewPt{0, 0}, Quadrix::eDrawPadTransferCopy);
        UpdateScrollArea(static_cast<int>(widest + fWidth / 4), static_cast<int>(contentHeight), scrollX,
                         scrollY, fRowHeight, true, false, true);
    }

    void OnMouseClick(const SCustomCtrlMouseEvent& e) override
    {
        QXCustomCtrl::OnMouseClick(e);
        Click(e, false);
    }
    void OnMouseDblClick(const SCustomCtrlMouseEvent& e) override
    {
        QXCustomCtrl::OnMouseDblClick(e);
        Click(e, true);
    }
    void OnMouseWheel(const SCustomCtrlMouseEvent& e, short axis, short delta) override
    {
        QXCustomCtrl::OnMouseWheel(e, axis, delta);
        if (fRowHeight <= 0) return;
        int scrollX = 0, scrollY = 0;
        GetScrollArea(scrollX, scrollY);
        fForcedY = std::max<long>(0, scrollY - static_cast<long>(fRowHeight) * delta);
        Refresh();
    }

private:
    void Click(const SCustomCtrlMouseEvent& e, bool doubleClick)
    {
        int scrollX = 0, scrollY = 0;
        GetScrollArea(scrollX, scrollY);
        if (Row* row = FindItem(e.y, scrollY)) row->OnMouseClick(*this, e, doubleClick);
    }

    // Visits the shown rows depth first with each row's bottom edge; stops when
    // the visit says so. The walk keeps its own stack: trees may be deeper than
    // the program's stack allows.
    template <class Visit> void Walk(Visit visit) const
    {
        using Index = decltype(std::declval<Row&>().GetChildCount());
        std::vector<std::pair<Row*, Index>> open; // each open row and its next child
        long y = 0;
        for (Row& top : *fRows)
        {
            if (!top.shown) continue;
            y += fRowHeight;
            if (!visit(top, y)) return;
            open.emplace_back(&top, 0);
            while (!open.empty())
            {
                auto& [row, next] = open.back();
                if (next >= row->GetChildCount())
                {
                    open.pop_back();
                    continue;
                }
                Row& child = row->GetChildAt(next++);
                if (!child.shown) continue;
                y += fRowHeight;
                if (!visit(child, y)) return;
                open.emplace_back(&child, 0);
            }
        }
    }

    QXCustomCtrlFont fFont{TXString("Arial"), 12};
    QXCustomCtrlPen fPen{0, 0, 0};
    short fRowHeight = 0;
    short fWidth = 0;
    short fHeight = 0;
    V* fRows;
    Row* fSelected = nullptr;
    bool fSelectionChanged = false;
    long fForcedY = -1;
    long fForcedX = -1;
};
} // namespace QXFC::QXUI
